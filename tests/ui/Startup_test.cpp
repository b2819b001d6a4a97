#include "MainWindowFixture.h"
#include "base/Language.h"
#include "import/Detect.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"
#include "ui/MiravelApp.h"
#include "ui/SplashWindow.h"

#include <QLabel>

namespace {
struct Startup : ::testing::Test {
    TestDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<MiravelApp> app;

    Startup()
    {
        prompter.allowReports();
        qputenv("DATADIR", dir.path("").toUtf8());
        app = std::make_unique<MiravelApp>(prompter);
    }
    ~Startup() override
    {
        app.reset();
        qunsetenv("DATADIR");
    }
    QString good() { return dir.write("good.XAS", SyntheticXasBytes(120)); }
    // DATADIR names a folder: the dialogs start in it.
    QString dataDir() const { return dir.path("") + u'/'; }
    bool splashShown() const { return app->splash() && app->splash()->isVisible(); }
};
} // namespace

TEST_F(Startup, CancellingTheFirstDialogEndsTheProgram)
{
    prompter.expectOpenFile(std::nullopt);
    EXPECT_FALSE(app->Start(QString()));
    EXPECT_EQ(prompter.seen().back().dialog.initialDir, dataDir());
    EXPECT_EQ(prompter.seen().back().dialog.title, QStringLiteral("入力ファイル"));
}

TEST_F(Startup, TheFileOnTheCommandLineIsReadWithoutTheDialog)
{
    const QString path = good();
    EXPECT_TRUE(app->Start(path));
    EXPECT_EQ(app->document().spectrum().LoadedFileName, path);
    EXPECT_TRUE(app->window().isVisible());
    EXPECT_FALSE(splashShown());
    EXPECT_EQ(app->dialogs().saveInitialDir, dataDir());
}

// The whole argument text is one name, quotes included: such a name is missing, and the dialog
// asks instead.
TEST_F(Startup, AMissingCommandLineFileIsReportedAndTheDialogAsks)
{
    const QString path = good();
    prompter.expectMessage(QStringLiteral("ファイルがありません"), QStringLiteral("データファイル読み込み"), MsgIcon::Critical)
        .expectOpenFile(path);
    EXPECT_TRUE(app->Start(u'"' + path + u'"'));
    EXPECT_EQ(app->document().spectrum().numPoints(), 120);
}

// A file that cannot be read brings the dialog back until one is read or the dialog is cancelled.
TEST_F(Startup, AnUnreadableFileBringsTheDialogBack)
{
    const QString junk = dir.write("junk.txt", "not a spectrum");
    prompter
        .expectMessage(QStringLiteral("データファイルの形式が不明です"),
                       QStringLiteral("データファイル読み込み"), MsgIcon::Critical)
        .expectOpenFile(junk)
        .expectMessage(QStringLiteral("データファイルの形式が不明です"),
                       QStringLiteral("データファイル読み込み"), MsgIcon::Critical)
        .expectOpenFile(std::nullopt);
    EXPECT_FALSE(app->Start(junk));
    EXPECT_FALSE(app->window().isVisible());
}

TEST(Splash, VersionTexts)
{
    EXPECT_EQ(VersionText(), QStringLiteral("Ｘ線吸収スペクトル確認  Miravel/Windows Ver. 0.6.9"));
    EXPECT_TRUE(ContactText().startsWith(QStringLiteral("連絡先: ")));
    SplashWindow splash;
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("Welcome to Orvane"));
    EXPECT_EQ(splash.size(), QSize(308, 98));
    EXPECT_EQ(splash.versionLabel()->text(), VersionText());
    EXPECT_EQ(splash.contactLabel()->text(), ContactText());
}

// The English description takes a third line: the version number at its end is not cut off, and
// the contact and the button move down below it.
TEST(Splash, TheWholeVersionTextShowsInEitherLanguage)
{
    for (const Language language : {Language::English, Language::Japanese}) {
        ApplyLanguage(*QCoreApplication::instance(), language);
        SplashWindow splash;
        SCOPED_TRACE(VersionText().toStdString());
        EXPECT_TRUE(VersionText().endsWith(QStringLiteral("Ver. 0.6.9")));
        const QLabel* version = splash.versionLabel();
        EXPECT_GE(version->height(), version->heightForWidth(version->width()));
        // The Mincho face was chosen for the Japanese text; English is in the interface face.
        EXPECT_EQ(version->font().family(),
                  language == Language::English ? QStringLiteral("Arial") : QStringLiteral("ＭＳ 明朝"));
        // Below it, as far as the design has it: the boxes overlap by two pixels of margin.
        EXPECT_GE(splash.contactLabel()->y(), version->y() + version->height() - 2);
        for (const QObject* child : splash.children()) {
            if (const auto* widget = qobject_cast<const QWidget*>(child)) {
                EXPECT_TRUE(splash.rect().contains(widget->geometry())) << widget->metaObject()->className();
            }
        }
    }
    EXPECT_EQ(CurrentLanguage(), Language::Japanese);  // as the tests after this one expect
}
