/*
 * Checks the table of absorption edges at two levels: parsing and lookup on text held in memory,
 * then the search for the table on disk and the dialogs that go with it. The parsing tests drop
 * the first line themselves, because EdgeTable::parse starts at the entry count. The source tests
 * run against a temporary folder and a scripted prompter, so both the outcome and the questions
 * asked on the way are checked. A missing table leads to a question that can be repeated, while a
 * table that is present but unusable ends the reading at once.
 */
#include "exafs/EdgeTable.h"
#include "exafs/EdgeTableSource.h"

#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Must stay above kSmallTable, which is built from it when the program starts: objects in one
// source file are initialised in the order they are written.
const QByteArray kSignatureLine = "Absorption Edge Energy/eV in Energy Sequence for K and L edges (test)\r\n";

// Four entries 1000 eV apart, a one-letter element among them.
const QByteArray kSmallTable = kSignatureLine + "4\r\n"
                                                "\"Ni\",\"L1\",1009\r\n"
                                                "O, K, 2000\r\n"
                                                "\"Cu\",\"K\",3000\r\n"
                                                "Zn,L3\r\n4001\r\n";

// A failed parse is recorded without stopping the test; the caller then gets an empty table, so
// its own count check fails instead of an empty optional being read.
EdgeTable Parse(const QByteArray& body)
{
    TextReader in(body);
    in.readLine();
    std::optional<EdgeTable> table = EdgeTable::parse(in);
    EXPECT_TRUE(table.has_value());
    return table.value_or(EdgeTable());
}

// The first folder is never created, so each search has to go on to the second, the test folder
// itself. The callback keeps the bare pointer: the vector must outlive the context.
ParamFileContext ContextFor(const TestDir& dir, std::vector<QString>* edited = nullptr)
{
    ParamFileContext context;
    context.dirs = {dir.path("none"), dir.path("")};
    if (edited) context.openInEditor = [edited](const QString& path) { edited->push_back(path); };
    return context;
}

}  // namespace

TEST(EdgeTable, EntriesAreTwoCharacterFieldsAndLinesShowThem)
{
    const EdgeTable table = Parse(kSmallTable);
    ASSERT_EQ(table.count(), 4);
    EXPECT_EQ(table.element(2), "O ");
    EXPECT_EQ(table.edge(3), "K ");
    EXPECT_EQ(table.energy(0), 0);  // "(other)"
    EXPECT_EQ(table.energy(4), 4001);
    EXPECT_EQ(table.lineTexts(), QStringList({"(other)", "Ni, L1", "O , K ", "Cu, K ", "Zn, L3"}));
    // The element is matched whatever its case and "K" finds the padded "K ". No match gives 0,
    // which is also the "(other)" line.
    EXPECT_EQ(table.find("cu", "K"), 3);
    EXPECT_EQ(table.find("Fe", "K"), 0);
}

TEST(EdgeTable, PreselectsTheNearestEntryByTheIntegerMidpoint)
{
    const EdgeTable table = Parse(kSmallTable);
    struct Case {
        float edgeEnergy;
        int line;
    };
    const Case cases[] = {
        {500.0f, 1},                 // below every entry
        {1503.0f, 1},                // below 1504, the midpoint of 1009 and 2000 in whole eV
        {1504.0f, 2},                // on the midpoint: the upper entry
        {1503.5f, 2},                // rounds half to even, to 1504
        {1502.5f, 1},                // rounds half to even, to 1502
        {2000.0f, 2},                // exactly an entry
        {3500.0f, 4},                // the midpoint of 3000 and 4001 is 3500
        {3499.0f, 3}, {9999.0f, 4},  // above the last entry
    };
    for (const Case& c : cases) EXPECT_EQ(table.preselect(c.edgeEnergy), c.line) << c.edgeEnergy;
    EXPECT_EQ(EdgeTable::topLineFor(3), 0);
    EXPECT_EQ(EdgeTable::topLineFor(12), 7);
    EXPECT_EQ(EdgeTable().preselect(8979.0f), 0);
}

TEST(EdgeTable, RefusesATableThatIsNotWhatItClaims)
{
    // Each body starts with a line that is no signature, yet that is not why it is refused: the
    // loop skips it before parsing.
    const QByteArray bad[] = {
        "x\r\nfour\r\nCu,K,8979\r\n",            // a count that is not a number
        "x\r\n2\r\nCu,K,8979\r\nZn,K,high\r\n",  // an energy that is not a number
        "x\r\n3\r\nCu,K,8979\r\nZn,K,9659\r\n",  // ends an entry early
        "x\r\n2\r\nCu,K,8979\r\nZn,K\r\n",       // ends within the last entry
        "x\r\n-1\r\n",
        "x\r\n2.5\r\nCu,K,8979\r\nZn,K,9659\r\n",
        "x\r\n2\r\nXx,K,-5\r\nCu,K,8979\r\n",    // a negative energy
        "x\r\n2\r\nZn,K,9659\r\nCu,K,8979\r\n",  // out of order: the preselection would go wrong
    };
    for (const QByteArray& body : bad) {
        TextReader in(body);
        in.readLine();
        EXPECT_FALSE(EdgeTable::parse(in).has_value()) << body.constData();
    }
}

TEST(EdgeTable, ReadsTheShippedTableInAscendingOrder)
{
    // The tests run in the build folder, where the table is copied beside the programs.
    TextReader in(ReadAll(QStringLiteral("Parmeter/AbsEdges.PAR")));
    ASSERT_TRUE(in.readTextLine().contains(kEdgeTableSignature));
    const std::optional<EdgeTable> table = EdgeTable::parse(in);
    ASSERT_TRUE(table.has_value());
    ASSERT_GT(table->count(), 100);
    // Equal neighbours are allowed, only a falling energy is an error. The loop starts at 2
    // because entry 0 is not part of the order.
    for (int i = 2; i <= table->count(); ++i) EXPECT_LE(table->energy(i - 1), table->energy(i)) << i;
    const int cuK = table->find("Cu", "K");
    ASSERT_GT(cuK, 0);
    EXPECT_EQ(table->energy(cuK), 8979);
    EXPECT_EQ(table->preselect(8979.4f), cuK);
}

TEST(EdgeTableSource, ReadsTheTableFromTheFirstFolderThatHoldsItOnce)
{
    TestDir dir;
    dir.write("AbsEdges.PAR", kSmallTable);
    ScriptedPrompter prompter;
    EdgeTableSource source(ContextFor(dir));
    const EdgeTable* table = source.table(prompter);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->count(), 4);
    QFile::remove(dir.path("AbsEdges.PAR"));  // read once: a later use needs no file
    // The same pointer, not just an equal table: the source keeps the table it read and hands it
    // out again.
    EXPECT_EQ(source.table(prompter), table);
    EXPECT_TRUE(prompter.done());
}

TEST(EdgeTableSource, AsksWhileTheTableIsMissingAndEndsOnAbort)
{
    TestDir dir;
    const ParamFileContext context = ContextFor(dir);
    // The question names the file in the first folder searched, though that folder does not exist,
    // and lists both folders below it.
    const QString path = QDir::toNativeSeparators(QDir(dir.path("none")).filePath("AbsEdges.PAR"));
    const QString text =
        QStringLiteral("パラメータファイル ") + path +
        QStringLiteral(" がありません。\r\nパラメータファイルの入ったディスクをセットして下さい。\r\n") +
        QStringLiteral("探したフォルダ:\r\n  ") + QDir::toNativeSeparators(dir.path("none")) +
        QStringLiteral("\r\n  ") + QDir::toNativeSeparators(dir.path("")) +
        QStringLiteral("\r\n環境変数 MIRAVEL_PARAMETER_DIR で探すフォルダを加えられます。");
    ScriptedPrompter prompter;
    // Retry and Ignore both lead to another search and the same question; only Abort ends the
    // loop, with no table.
    prompter.expectAsk(text, "パラメータファイル読み込みエラー", MsgButton::Retry)
        .expectAsk(text, "パラメータファイル読み込みエラー", MsgButton::Ignore)
        .expectAsk(text, "パラメータファイル読み込みエラー", MsgButton::Abort);
    EXPECT_FALSE(ReadEdgeTable(prompter, context).has_value());
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(prompter.seen().front().icon, MsgIcon::Critical);
    EXPECT_EQ(prompter.seen().front().buttons, MsgButtons::AbortRetryIgnore);
}

TEST(EdgeTableSource, RetryFindsATablePutInPlaceMeanwhile)
{
    TestDir dir;
    const ParamFileContext context = ContextFor(dir);
    // Writes the table while the question is open, before Retry is returned, so the search that
    // follows finds it. The folder pointer has to be set before the table is read, as ask() uses
    // it unchecked.
    struct PutTableOnRetry : ScriptedPrompter {
        const TestDir* dir = nullptr;
        MsgButton ask(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                      MsgButton defaultButton) override
        {
            dir->write("AbsEdges.PAR", kSmallTable);
            return ScriptedPrompter::ask(text, title, icon, buttons, defaultButton);
        }
    } prompter;
    prompter.dir = &dir;
    prompter.expectAsk(QString(), "パラメータファイル読み込みエラー", MsgButton::Retry);
    const std::optional<EdgeTable> table = ReadEdgeTable(prompter, context);
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->count(), 4);
}

TEST(EdgeTableSource, ABrokenTableIsShownInTheEditorAndRefused)
{
    struct Case {
        const char* why;
        QByteArray content;
    };
    const Case cases[] = {
        {"no signature", QByteArray("Edge energies\r\n1\r\nCu,K,8979\r\n")},
        {"an energy that is not a number", kSignatureLine + "1\r\nCu,K,?\r\n"},
        {"ends early", kSignatureLine + "5\r\nCu,K,8979\r\n"},
        {"energies that fall", kSignatureLine + "2\r\nZn,K,9659\r\nCu,K,8979\r\n"},
        // there but no file to read: looking again would find the same, so it is no missing table
        {"a folder of its name", QByteArray()},
    };
    for (const Case& c : cases) {
        TestDir dir;
        const QString path = QDir::toNativeSeparators(dir.write("AbsEdges.PAR", c.content));
        // Only a default-built QByteArray is null, which marks the folder case. The file was
        // written first merely to obtain the path, and has to go before a folder can take its
        // name.
        if (c.content.isNull()) {  // not a file at all
            QFile::remove(path);
            QDir(dir.path("")).mkdir("AbsEdges.PAR");
        }
        std::vector<QString> edited;
        ScriptedPrompter prompter;
        prompter.expectMessage(path + QStringLiteral(" が異常です。\rプログラムを終了します。"),
                               "パラメータファイル読み込み", MsgIcon::Critical);
        // One message and no question: the broken file is opened in the editor exactly once, under
        // the same native path the message shows.
        EXPECT_FALSE(ReadEdgeTable(prompter, ContextFor(dir, &edited)).has_value()) << c.why;
        EXPECT_EQ(edited, std::vector<QString>{path}) << c.why;
        EXPECT_TRUE(prompter.done()) << c.why;
    }
}

TEST(EdgeTableSource, TheEnvironmentNamesTheLastFolderToLookIn)
{
    qputenv("MIRAVEL_PARAMETER_DIR", "/opt/edges");
    const QStringList dirs = DefaultParamFileContext().dirs;
    // Cleared before the first assertion, since a failing ASSERT returns at once and would leave
    // the variable set for later tests. The last check shows that the folders are worked out anew
    // on each call.
    qunsetenv("MIRAVEL_PARAMETER_DIR");
    ASSERT_GE(dirs.size(), 2);
    EXPECT_EQ(dirs.back(), "/opt/edges");
    EXPECT_TRUE(dirs[dirs.size() - 2].endsWith("share/miravel/Parmeter")) << dirs.join(' ').toStdString();
    EXPECT_FALSE(DefaultParamFileContext().dirs.contains("/opt/edges"));
}
