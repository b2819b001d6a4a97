/*
 * Checks how tables of numbers in free layout are read once the user has said which column is
 * which. Small tables are written inline, the scripted prompter answers the column question with a
 * ColumnChoice, and the spectrum, the proposal shown in the question or the refusal message is
 * compared. Further tests cover the step before, where the format is detected, and the written
 * form of a choice, which is parsed first and then resolved against the labels. Columns are
 * numbered from 1 throughout.
 */
#include "import/Detect.h"
#include "import/FormatCode.h"
#include "import/LoadRawFile.h"
#include "import/ReadColumns.h"

#include "support/ReaderTesting.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The i columns are summed when there are several. An i0 of 0 stands for "no Io column" in the
// tables below and has to be reset before the choice is used, because the field is optional and 0
// would count as a given column.
ColumnChoice Choose(int energy, int i0, QVector<int> i, ColumnKind kind, EnergyUnit unit = EnergyUnit::Ev)
{
    ColumnChoice c;
    c.energy = energy;
    c.unit = unit;
    c.i0 = i0;
    c.i = std::move(i);
    c.kind = kind;
    return c;
}

// A row of `n` columns: energy, then Io 1000, then I values that grow with the column.
QByteArray WideRow(double energy, int n, char separator = ' ')
{
    // From column 3 on the value equals the column number, so a sum of columns tells which ones
    // were taken: 8, 9 and 10 give 27, and 27 / 1000 is a mu of 0.027.
    QByteArray row = QByteArray::number(energy) + separator + "1000";
    for (int k = 3; k <= n; ++k) row += separator + QByteArray::number(k);
    return row + '\n';
}

}  // namespace

TEST(ReadColumns, BeamlineStylesReadWithTheChosenColumns)
{
    QByteArray wideLabels = "# energy i0";
    // Two names and ch3 to ch34 make 34 labels, one for each column of the rows.
    for (int k = 3; k <= 34; ++k) wideLabels += " ch" + QByteArray::number(k);
    const QByteArray wide = "# 34 channel fluorescence detector\n" + wideLabels + '\n' + WideRow(8900, 34) +
                            WideRow(8910, 34) + WideRow(8920, 34);
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList labels;  // the first three the question shows
        ColumnChoice answer;
        float energy1;
        double mue2;
    };
    const Case cases[] = {
        {"blanks, labels in the last comment line",
         "# Cu foil, BL-7\n# scan 12 of 20\n#  E  I0  I1\n8900.0  1000  500\n8910.0  1000  400\n8920.0  1000 "
         " 300\n",
         {"E", "I0", "I1"},
         Choose(1, 2, {3}, ColumnKind::Transmission),
         8900.0f,
         std::log(1000.0 / 400.0)},
        {"tabs, labels on a bare line",
         "Sample: Fe2O3 pellet\nEnergy\tIo\tIf\n7100\t2000\t10\n7110\t2000\t20\n7120\t2000\t30\n",
         {"Energy", "Io", "If"},
         Choose(1, 2, {3}, ColumnKind::Fluorescence),
         7100.0f,
         0.01},
        {"commas with a trailing comma, no labels",
         "! laboratory spectrometer\n! 3 columns\n9000.5,800,100,\n9001.5,800,200,\n9002.5,800,400,\n",
         {"", "", ""},
         Choose(1, 3, {2}, ColumnKind::Fluorescence),
         9000.5f,
         800.0 / 200.0},
        {"more than thirty columns, three of them summed",
         wide,
         {"energy", "i0", "ch3"},
         Choose(1, 2, {8, 9, 10}, ColumnKind::Fluorescence),
         8900.0f,
         (8 + 9 + 10) / 1000.0},
        {"header lines that start with digits",
         "3000 x 806 pixels detector\n4 layers\n2024 07 15 run\nenergy mu\n8900 0.1\n8910 0.2\n8920 0.3\n",
         {"energy", "mu"},
         Choose(1, 0, {2}, ColumnKind::MuGiven),
         8900.0f,
         0.2},
        {"energies in keV",
         "; energy/keV I0 It\n8.9000 1000 500\n8.9100 1000 400\n8.9200 1000 300\n",
         {"energy/keV", "I0", "It"},
         Choose(1, 2, {3}, ColumnKind::Transmission, EnergyUnit::Kev),
         8900.0f,
         std::log(1000.0 / 400.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter prompter;
        ColumnChoice answer = c.answer;
        // Mu is read straight from its column here, so the 0 passed to Choose is turned into an
        // absent Io.
        if (answer.kind == ColumnKind::MuGiven) answer.i0.reset();
        prompter.expectChooseColumns(answer);
        const ReadResult r =
            ReadBytesWith(ReadColumnsFile, c.bytes, prompter, Spectrum(), QStringLiteral("scan.txt"));
        ASSERT_TRUE(r.ok);
        // The setup exists once the question has been put, so it is looked at after the read has
        // succeeded.
        const ColumnSetup& setup = *prompter.lastColumnSetup();
        EXPECT_EQ(setup.labels.mid(0, c.labels.size()), c.labels);
        EXPECT_FALSE(setup.proposalTrusted);
        EXPECT_EQ(r.spectrum.numPoints(), 3);
        EXPECT_FLOAT_EQ(r.spectrum.Energy[1], c.energy1);
        EXPECT_NEAR(r.spectrum.Mue[2], c.mue2, 1e-6);
        // A column that already holds mu brings no counts, so the spectrum must not claim to have
        // intensities.
        EXPECT_EQ(r.spectrum.HasIntensity, c.answer.kind != ColumnKind::MuGiven);
    }
}

TEST(ReadColumns, LabelsGuessTheProposal)
{
    ScriptedPrompter prompter;
    // Answering with no choice cancels the read, yet the prompter keeps the setup it was shown,
    // and the proposal can be examined from there.
    prompter.expectChooseColumns(std::nullopt)
        .expectMessage(QStringLiteral("エネルギー、Io、I の列が選ばれなかったため、読み込みを中止します。"),
                       kColumnsReadTitle, MsgIcon::Exclamation);
    // The energy stands in column 2 behind a time column, so a proposal that simply took the first
    // column would fail.
    const QByteArray bytes = "# time energy i0 itrans\n1 8.9 1000 500\n2 8.91 1000 400\n";
    EXPECT_FALSE(ReadBytesWith(ReadColumnsFile, bytes, prompter, Spectrum(), QStringLiteral("a.txt")).ok);
    const ColumnChoice& p = prompter.lastColumnSetup()->proposed;
    EXPECT_EQ(p.energy, 2);
    EXPECT_EQ(p.unit, EnergyUnit::Kev) << "energies below 100 are keV";
    EXPECT_EQ(p.i0, 3);
    EXPECT_EQ(p.i, QVector<int>{4});
}

TEST(ReadColumns, TablesThatCannotBeReadAreRefused)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<ColumnChoice> answer;  // the question comes
        QString message;
    };
    const Case cases[] = {
        {"no rows of numbers", "# only words\nenergy i0 i\n", {}, QStringLiteral("数値の行がありません。")},
        {"a row with a column missing",
         "# e i0 i\n8900 1 2\n8910 1\n",
         {},
         QStringLiteral("3 行目: 列の数が 3 から 2 に変わっています。")},
        {"a gap between two commas",
         "# e i0 i\n8900,1,2\n8910,,2\n8920,1,2\n",
         {},
         QStringLiteral("3 行目: 値のない列があります (「,,」)。")},
        {"a column the file does not have", "# e i0 i\n8900 1 2\n8910 1 2\n",
         Choose(1, 2, {4}, ColumnKind::Fluorescence),
         QStringLiteral("I の列 4 がありません (列は 1 から 3 まで)。")},
        {"Io chosen as I too", "# e i0 i\n8900 1 2\n8910 1 2\n", Choose(1, 2, {2}, ColumnKind::Fluorescence),
         QStringLiteral("Io と I に同じ列 2 が選ばれています。")},
        {"angles without a crystal", "# e i0 i\n12 1 2\n12.1 1 2\n",
         Choose(1, 2, {3}, ColumnKind::Transmission, EnergyUnit::Degrees),
         QStringLiteral("角度の列には分光結晶 (Si(111), Si(311), Si(220) のどれか) を指定してください。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter prompter;
        // A question is scripted just for the cases that get that far.
        if (c.answer) prompter.expectChooseColumns(c.answer);
        prompter.expectMessage(c.message, kColumnsReadTitle, MsgIcon::Critical);
        ExpectRefusedUnderDispatcher(FormatColumns, ReadColumnsFile, c.bytes, Spectrum(), prompter);
    }
}

TEST(ReadColumns, AnglesWithACrystal)
{
    ColumnChoice c = Choose(1, 2, {3}, ColumnKind::Transmission, EnergyUnit::Degrees);
    // The crystal's name is accepted in small letters, and the header gets the usual spelling,
    // padded to 10 characters.
    c.crystal = QStringLiteral("si(111)");
    ScriptedPrompter prompter;
    prompter.expectChooseColumns(c);
    const ReadResult r = ReadBytesWith(ReadColumnsFile, "# th i0 i\n12.5 1000 500\n12.4 1000 400\n", prompter,
                                       Spectrum(), "a.txt");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.spectrum.DataHeader.CrystalName, QStringLiteral("Si(111)   "));
    // The expected energy uses the spacing that the reader put into the header, so the two must
    // agree. For 12.5 degrees it is about 9130 eV.
    EXPECT_NEAR(r.spectrum.Energy[1],
                6199.21363779003 / double(r.spectrum.DataHeader.Dspacing) / std::sin(12.5 * M_PI / 180),
                0.01);
    // angleAxis is optional, and an unset value counts as a failure here.
    EXPECT_TRUE(r.outcome.angleAxis.value_or(false));
}

// After every known format has declined, a table of numbers is a column file, whatever its line ends.
TEST(ReadColumns, DetectedAfterTheOtherFormats)
{
    const QByteArray body = "# energy  i0  itrans  (beamline scan, sample Cu foil, 10 um, room temperature)\n"
                            "8900 1000 500\n8910 1000 400\n8920 1000 300\n";
    {
        ScriptedPrompter prompter;  // no UNIX-text advice
        // The directory is declared before the file, so the file is closed before the directory
        // goes away.
        TestDir dir;
        QFile file(dir.write("lf.txt", body));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(DetectFileFormat(file, prompter), FormatColumns);
    }
    {
        QByteArray crlf = "E I0 I\r\n" + body;
        // The label line already ends in CR LF and becomes CR CR LF in the first replacement; the
        // second takes the doubled CR out again.
        crlf.replace("\n", "\r\n").replace("\r\r", "\r");
        ScriptedPrompter prompter;
        // Answering No lets the detection go on past this format to the column check.
        prompter.expectAsk(kTechnosQuestion, kReadTitle, MsgButton::No);
        TestDir dir;
        QFile file(dir.write("crlf.txt", crlf));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(DetectFileFormat(file, prompter), FormatColumns);
    }
    {
        // A file with LF ends and no numbers gets the UNIX-text advice first and the
        // unknown-format message after it. The column file with LF ends above must be recognised
        // without either.
        ScriptedPrompter prompter;
        prompter.expectMessage(kUnixTextText, kReadTitle, MsgIcon::Information)
            .expectMessage(kUnknownFormatText, kReadTitle, MsgIcon::Critical);
        TestDir dir;
        QFile file(dir.write("words.txt", QByteArray("only words on this line\n").repeated(8)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(DetectFileFormat(file, prompter), FormatUnknown);
    }
}

TEST(ColumnChoice, WrittenFormReadAgainstTheLabels)
{
    const QStringList labels = {"energy", "I0", "It", "Iref", "ch1", "ch2"};
    struct Case {
        const char* text;
        QString choiceText;  // the choice in numbers; empty: refused with `why`
        QString why;
    };
    // Labels match without regard to case, so i=it finds "It" in column 3, and ch1+ch2 becomes
    // 5+6. The text made from a choice has a fixed order of keys: a unit given after kind comes
    // out right after energy.
    const Case cases[] = {
        {"energy=1,i0=2,i=3,kind=trans", "energy=1,i0=2,i=3,kind=trans", {}},
        {"energy=energy,i0=i0,i=it,kind=trans,unit=keV,ref=iref",
         "energy=1,unit=keV,i0=2,i=3,kind=trans,ref=4",
         {}},
        {"energy=1,i0=2,i=ch1+ch2,kind=fluor", "energy=1,i0=2,i=5+6,kind=fluor", {}},
        {"energy=1,unit=deg,crystal=Si(111),i=3,kind=mu",
         "energy=1,unit=deg,crystal=Si(111),i=3,kind=mu",
         {}},
        {"energy=1,i0=2,i=3,kind=absorb", {}, QStringLiteral("kind=absorb: not trans, fluor, yield or mu")},
        {"energy=1,i0=2,i=Ifl", {}, QStringLiteral("i=Ifl: no column has that number or label")},
        {"energy=1,energy=2", {}, QStringLiteral("energy is given twice")},
        {"energy=1,column=2",
         {},
         QStringLiteral("unknown key \"column\" (energy, i0, i, kind, unit, ref, crystal)")},
        {"energy", {}, QStringLiteral("\"energy\" is not key=value")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Parsing and resolving each return either a result or the reason for refusal as a string.
        // Both reasons land in why, so a case need not say which step refuses it.
        const auto request = ParseColumnRequest(QString::fromLatin1(c.text));
        QString why;
        std::optional<ColumnChoice> choice;
        if (const QString* w = std::get_if<QString>(&request)) {
            why = *w;
        } else {
            const auto resolved = ResolveColumnRequest(std::get<ColumnRequest>(request), labels);
            if (const QString* w2 = std::get_if<QString>(&resolved)) why = *w2;
            else choice = std::get<ColumnChoice>(resolved);
        }
        EXPECT_EQ(why, c.why);
        // Without a choice there is nothing to print. A request refused by mistake has already
        // failed the comparison of why, since its expected reason is empty.
        if (choice) { EXPECT_EQ(ColumnChoiceText(*choice), c.choiceText); }
    }
}
