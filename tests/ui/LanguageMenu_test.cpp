// 表示 → 言語: the open windows speak the chosen language at once, and the choice is the one the
// next start reads.
#include "MainWindowFixture.h"

#include "base/Language.h"
#include "ui/ExafsWindow.h"
#include "ui/KeyTable.h"
#include "ui/RangePanel.h"
#include "ui/UsageWindow.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTextBrowser>

namespace {
struct LanguageMenuTest : MainWindowTest {
    TestDir settings;  // the person's settings stay as they are

    LanguageMenuTest()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path(QString()));
    }
    ~LanguageMenuTest() override
    {
        // The tests after this one expect the source texts, and the settings where they were.
        ApplyLanguage(*QCoreApplication::instance(), Language::Japanese);
        QCoreApplication::processEvents();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    // The item of the language menu, as a person picks it; the windows hear of it through
    // their event queues.
    void choose(Language language)
    {
        const MainMenus& m = w().menus();
        (language == Language::English ? m.viewEnglish : m.viewJapanese)->trigger();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();  // what the windows queued for after the change
    }
    QString menuTitle(int index) const { return window->menuBar()->actions().at(index)->text(); }
    // The language the next start takes from the stored choice alone.
    static Language nextStart() { return ChooseLanguage({{}, {}, StoredLanguage(), {"C"}}); }
};
}  // namespace

TEST_F(LanguageMenuTest, TheMenusCaptionAndKeyTextsSwitchAtOnceAndBack)
{
    ASSERT_EQ(menuTitle(0), QStringLiteral("ファイル(&F)"));
    EXPECT_TRUE(w().menus().viewJapanese->isChecked());
    EXPECT_EQ(w().menus().viewEnglish->text(), QStringLiteral("English"));
    EXPECT_EQ(w().menus().viewJapanese->text(), QStringLiteral("日本語"));

    struct Case {
        Language language;
        QString file, position, edit, caption, stepText, languageMenu;
    };
    const Case cases[] = {
        {Language::English, "&File", "E&dge and Ranges", "&Edit", "X-ray Absorption Spectrum Check",
         "Cursor 10 points to the right", "&Language"},
        {Language::Japanese, "ファイル(&F)", "位置設定(&D)", "編集(&E)", "Ｘ線吸収スペクトル確認",
         "カーソルを10点右へ", "言語(&L)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        choose(c.language);
        EXPECT_EQ(CurrentLanguage(), c.language);
        EXPECT_EQ(menuTitle(0), c.file);
        EXPECT_EQ(menuTitle(1), c.edit);
        EXPECT_EQ(menuTitle(2), c.position);
        EXPECT_EQ(w().windowTitle(), c.caption);
        EXPECT_EQ(w().menus().viewEnglish->isChecked(), c.language == Language::English);
        EXPECT_EQ(w().menus().viewJapanese->isChecked(), c.language == Language::Japanese);
        // The language names stay as they are; the menu that holds them is translated.
        EXPECT_EQ(w().menus().viewEnglish->text(), QStringLiteral("English"));
        EXPECT_EQ(qobject_cast<QMenu*>(w().menus().viewEnglish->parent())->title(), c.languageMenu);
        EXPECT_EQ(KeyActionText({KeyCommand::MoveBy, 10}), c.stepText);
        EXPECT_EQ(StoredLanguage(), LanguageCode(c.language));
        EXPECT_EQ(nextStart(), c.language);
    }
}

TEST_F(LanguageMenuTest, TheFileTitleStaysAndTheOpenWindowsFollow)
{
    open(writeXas("lang.XAS", 60));
    ASSERT_EQ(w().windowTitle(), QStringLiteral("lang.XAS - Ｘ線吸収スペクトル確認"));
    w().menus().viewExafs->trigger();
    ASSERT_NE(w().exafsWindow(), nullptr);
    UsageWindow* usage = UsageWindow::showFor(&w(), w().menuBar());
    ASSERT_TRUE(usage->text()->toPlainText().contains(QStringLiteral("スペクトル表示のキー")));
    RangePanel* panel = w().rangePanel();
    ASSERT_NE(panel, nullptr);
    panel->ShowMarker(RangeLabel::ChiStart, 9000.5f, QStringLiteral("eV"));
    const QString chiStart = panel->label(RangeLabel::ChiStart)->text();

    choose(Language::English);
    // The file's name is data; the program's name around it follows.
    EXPECT_EQ(w().windowTitle(), QStringLiteral("lang.XAS - X-ray Absorption Spectrum Check"));
    EXPECT_EQ(w().exafsWindow()->windowTitle(), QStringLiteral("EXAFS Region Close-up"));
    EXPECT_EQ(usage->windowTitle(), QStringLiteral("Usage - Miravel"));
    const QString shown = usage->text()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Keys of the Spectrum View")));
    EXPECT_TRUE(shown.contains(QStringLiteral("File → Open")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Keypad 3")));
    EXPECT_FALSE(shown.contains(QStringLiteral("ファイル")));
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Marks"));
    // The mark stays shown, in the interface face of English.
    EXPECT_TRUE(panel->label(RangeLabel::ChiStart)->isVisible());
    EXPECT_TRUE(panel->label(RangeLabel::ChiStart)->text().endsWith(QStringLiteral("9000.5 eV")));
    EXPECT_EQ(panel->label(RangeLabel::ChiStart)->font().family(), QStringLiteral("Arial"));

    choose(Language::Japanese);
    EXPECT_EQ(w().windowTitle(), QStringLiteral("lang.XAS - Ｘ線吸収スペクトル確認"));
    EXPECT_EQ(w().exafsWindow()->windowTitle(), QStringLiteral("EXAFS領域拡大"));
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("設定"));
    EXPECT_EQ(panel->label(RangeLabel::ChiStart)->text(), chiStart);
    EXPECT_EQ(panel->label(RangeLabel::ChiStart)->font().family(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_TRUE(usage->text()->toPlainText().contains(QStringLiteral("ファイル → 開く")));
    usage->close();
}
