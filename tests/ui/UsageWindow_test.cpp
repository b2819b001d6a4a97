#include "MainWindowFixture.h"

#include "ui/ExafsKeys.h"
#include "ui/KeyTable.h"
#include "ui/UsageWindow.h"

#include <QMenuBar>
#include <QTextBrowser>

namespace {
const UsageRow* RowFor(const std::vector<UsageRow>& rows, const QString& left)
{
    for (const UsageRow& r : rows)
        if (r.keys == left) return &r;
    return nullptr;
}
}  // namespace

// Every key that acts is listed with what it does, and the texts come from the same table the
// view looks keys up in.
TEST(UsageRows, EveryActingKeyOfTheTableIsListed)
{
    const std::vector<UsageRow> rows = KeyUsageRows();
    ASSERT_NE(RowFor(rows, QStringLiteral("4、テンキー1、←")), nullptr);
    EXPECT_EQ(RowFor(rows, QStringLiteral("4、テンキー1、←"))->action, QStringLiteral("カーソルを1点左へ"));
    ASSERT_NE(RowFor(rows, QStringLiteral("Shift+,")), nullptr);  // once, though "<" arrives too
    EXPECT_EQ(RowFor(rows, QStringLiteral("Shift+,"))->action,
              QStringLiteral("EXAFS領域の最初をカーソルの点に"));
    EXPECT_EQ(RowFor(rows, QStringLiteral("R、Enter"))->action,
              QStringLiteral("カーソルの点を前後の点から修正"));
    for (const KeyEntry& e : KeyEntries()) {
        if (e.action.command == KeyCommand::Nothing) continue;
        const QString name = KeyName(e);
        const bool listed = std::any_of(rows.begin(), rows.end(), [&](const UsageRow& r) {
            return r.keys.split(QStringLiteral("、")).contains(name) && r.action == KeyActionText(e.action);
        });
        EXPECT_TRUE(listed) << name.toStdString();
    }
}

// The EXAFS view's keys are listed too, each as it acts there: a key of the spectrum view only
// where the EXAFS view does the same with it, the range commands and the menu letters by what
// the EXAFS view's own look-up gives for them.
TEST(UsageRows, TheExafsViewsKeysAreListedAsTheyAct)
{
    const std::vector<UsageRow> rows = ExafsKeyUsageRows();
    struct Case {
        const char* keys;
        const char* action;
    };
    const Case cases[] = {
        {"4、テンキー1、←", "カーソルを1点左へ"},      {"E", "使用範囲の最後をカーソルの点に"},
        {"Ctrl+H", "拡大の始めの印をカーソルの点に"},  {"Page Up", "EXAFS領域全体を表示"},
        {"Ctrl+↑", "カーソルの点のk^3χを1画素上げる"},
    };
    for (const Case& c : cases) {
        const UsageRow* row = RowFor(rows, QString::fromUtf8(c.keys));
        ASSERT_NE(row, nullptr) << c.keys;
        EXPECT_EQ(row->action, QString::fromUtf8(c.action)) << c.keys;
    }
    // Keys of the spectrum view that mean something else here are not listed with their meaning
    // there: H is no longer "to the first point shown" alone, Shift+, sets no EXAFS region.
    for (const UsageRow& r : rows) {
        EXPECT_NE(r.action, QStringLiteral("EXAFS領域の最初をカーソルの点に")) << r.keys.toStdString();
        EXPECT_NE(r.action, QStringLiteral("吸収端をカーソルの点に")) << r.keys.toStdString();
    }
    for (const ChiCommandEntry& e : ChiCommandEntries()) {
        const Qt::KeyboardModifiers held =
            e.key.held == KeyHeld::Control ? Qt::ControlModifier : Qt::NoModifier;
        EXPECT_EQ(LookUpChiKey(e.key.key, held), (ChiKeyAction{ChiKey::Command, {}, e.code}))
            << KeyName(e.key).toStdString();
    }
    for (int letter : MainMenuLetters())
        EXPECT_EQ(LookUpChiKey(letter, Qt::ControlModifier).kind, ChiKey::ToMain) << letter;
    const QString html = UsageHtml(KeyUsageRows(), rows, {});
    EXPECT_TRUE(html.contains(QStringLiteral("EXAFS領域拡大のキー")));
}

TEST_F(MainWindowTest, TheUsageWindowListsTheKeysAndTheMenuCommands)
{
    open(writeXas("u.XAS", 50));
    const std::vector<UsageRow> menus = MenuUsageRows(w().menuBar());
    ASSERT_NE(RowFor(menus, QStringLiteral("ファイル → 開く")), nullptr);
    EXPECT_EQ(RowFor(menus, QStringLiteral("ファイル → 開く"))->action, QStringLiteral("Ctrl+O"));
    EXPECT_NE(RowFor(menus, QStringLiteral("ファイル → XDI保存...")), nullptr);
    EXPECT_NE(RowFor(menus, QStringLiteral("編集 → 角度修正 → マニュアル...")), nullptr);
    EXPECT_EQ(RowFor(menus, QStringLiteral("ヘルプ → 使い方"))->action, QStringLiteral("F1"));
    EXPECT_EQ(RowFor(menus, QStringLiteral("ファイル → 印刷"))->action,
              QStringLiteral("Ctrl+P (今は使えません)"));
    EXPECT_EQ(RowFor(menus, QStringLiteral("ファイル → I保存..."))->action,
              QStringLiteral("(今は使えません)"));
    // The steps of the edit history, on keys the view leaves free; nothing to take back yet.
    ASSERT_NE(RowFor(menus, QStringLiteral("編集 → 元に戻す")), nullptr);
    EXPECT_EQ(RowFor(menus, QStringLiteral("編集 → 元に戻す"))->action,
              QStringLiteral("Alt+Backspace (今は使えません)"));
    key(Qt::Key_Delete);
    const std::vector<UsageRow> afterAnEdit = MenuUsageRows(w().menuBar());
    EXPECT_EQ(RowFor(afterAnEdit, QStringLiteral("編集 → 元に戻す"))->action,
              QStringLiteral("Alt+Backspace"));
    EXPECT_EQ(RowFor(afterAnEdit, QStringLiteral("編集 → やり直し"))->action,
              QStringLiteral("Ctrl+Y、Ctrl+Shift+Z (今は使えません)"));

    w().menus().helpUsage->trigger();
    UsageWindow* usage = UsageWindow::showFor(&w(), w().menuBar());
    EXPECT_TRUE(usage->isVisible());
    EXPECT_EQ(usage->windowTitle(), QStringLiteral("使い方 - Miravel"));
    const QString shown = usage->text()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("カーソルを50点右へ")));
    EXPECT_TRUE(shown.contains(QStringLiteral("ファイル → アスキー保存")));
    EXPECT_TRUE(shown.contains(QStringLiteral("拡大の終わりの印をカーソルの点に")))
        << "the EXAFS view's keys";
    EXPECT_FALSE(shown.contains(QStringLiteral("まだできてません")));
    usage->close();
}
