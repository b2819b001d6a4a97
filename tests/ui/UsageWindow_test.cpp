#include "MainWindowFixture.h"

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
    EXPECT_FALSE(shown.contains(QStringLiteral("まだできてません")));
    usage->close();
}
