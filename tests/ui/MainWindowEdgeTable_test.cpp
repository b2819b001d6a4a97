/*
 * Checks what the main window does when the edge table is asked for and is missing, broken or
 * present. The fixture points the window at a folder inside the test directory and replaces ending
 * the program and opening the editor with recorders. The expected questions are queued on the
 * prompter before EdgeTableOrEnd runs, and the tests then look at the returned pointer, the
 * recorders and the spectrum.
 */
#include "MainWindowFixture.h"

#include <QDir>

namespace {

struct EdgeTableTest : MainWindowTest {
    std::vector<QString> edited;
    int ended = 0;

    EdgeTableTest()
    {
        // Counting instead of quitting keeps the test process alive, so EdgeTableOrEnd returns
        // here even after it has ended the program.
        w().endProgramNow = [this] { ++ended; };
        // The folder is named but not created, so the table is missing until a test writes it.
        w().setParamFileContext({{dir.path("Parmeter")}, [this](const QString& p) { edited.push_back(p); }});
    }
    QString tablePath() const
    {
        // Native separators are needed because the path is compared as text with the message and
        // with what the editor was given.
        return QDir::toNativeSeparators(QDir(dir.path("Parmeter")).filePath("AbsEdges.PAR"));
    }
    void changedSpectrum()
    {
        open(writeXas("cu.XAS", 80));
        doc.setChanged(true);
    }
    void expectSaveQuestion(MsgButton answer)
    {
        prompter.expectAsk(w().spectrum().LoadedFileName +
                               QStringLiteral("は変更されています。\r\n保存しますか。"),
                           QString(), answer);
    }
};

}  // namespace

TEST_F(EdgeTableTest, AbortOnAMissingTableEndsTheProgramAfterTheSaveQuestion)
{
    changedSpectrum();
    prompter.expectAsk(QString(), "パラメータファイル読み込みエラー", MsgButton::Abort);
    expectSaveQuestion(MsgButton::No);
    EXPECT_EQ(w().EdgeTableOrEnd(), nullptr);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(prompter.done());
}

TEST_F(EdgeTableTest, CancellingTheSaveQuestionKeepsTheProgramAndItsData)
{
    changedSpectrum();
    prompter.expectAsk(QString(), "パラメータファイル読み込みエラー", MsgButton::Abort);
    expectSaveQuestion(MsgButton::Cancel);
    // Null comes back although the program goes on, so a caller must test the pointer in this case
    // too.
    EXPECT_EQ(w().EdgeTableOrEnd(), nullptr);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(w().spectrum().IsChanged);
    EXPECT_TRUE(prompter.done());
}

TEST_F(EdgeTableTest, ABrokenTableIsShownInTheEditorThenToldThenTheProgramEnds)
{
    QDir().mkpath(dir.path("Parmeter"));
    dir.write("Parmeter/AbsEdges.PAR", "Edge energies\r\n1\r\nCu,K,8979\r\n");
    prompter.expectMessage(tablePath() + QStringLiteral(" が異常です。\rプログラムを終了します。"),
                           "パラメータファイル読み込み", MsgIcon::Critical);
    EXPECT_EQ(w().EdgeTableOrEnd(), nullptr);
    EXPECT_EQ(edited, std::vector<QString>{tablePath()});
    EXPECT_EQ(ended, 1);  // nothing unsaved: no question
    EXPECT_TRUE(prompter.done());
}

TEST_F(EdgeTableTest, TheShippedTableIsFoundInTheFolderTheEnvironmentNames)
{
    // The tests run in the build folder, which holds the table; the test program does not.
    qputenv("MIRAVEL_PARAMETER_DIR", QDir::current().filePath("Parmeter").toLocal8Bit());
    // The context takes the folder from the environment when it is made; the variable is already
    // gone when the table is read below.
    w().setParamFileContext(DesktopParamFileContext());
    qunsetenv("MIRAVEL_PARAMETER_DIR");
    const EdgeTable* table = w().EdgeTableOrEnd();
    ASSERT_NE(table, nullptr);
    EXPECT_GT(table->find("Cu", "K"), 0);
    EXPECT_TRUE(edited.empty());
}
