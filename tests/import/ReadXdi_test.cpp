/*
 * Checks the reading of XDI files by the route an opened file takes: the bytes go to disk, the
 * format is detected, and the dispatcher calls the reader. Small files are put together from
 * header fields and data rows, so a test states only what it is about. Questions and messages are
 * scripted on the prompter before the load that should raise them. The tests cover a complete
 * example, the ways to get mu x, the units of the abscissa, refusals that name a line, and a round
 * trip through the program's own export. Those that check an edge energy first point the program
 * at the shipped edge table.
 */
#include "base/NumberText.h"
#include "files/XdiFile.h"
#include "import/Detect.h"
#include "import/FormatCode.h"
#include "import/LoadRawFile.h"
#include "import/ReadXdi.h"
#include "synth/AnsweringPrompter.h"

#include "support/ReaderTesting.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QString SourceDir()
{
    // This source sits two levels below the root that holds tests/ and samples/. A relative
    // __FILE__ is resolved against the current directory, so the tests depend on where they are
    // run in that case.
    return QFileInfo(QString::fromUtf8(__FILE__)).absoluteDir().absoluteFilePath(QStringLiteral("../.."));
}

// The edge table shipped with the program, where the build puts it beside the tests.
void UseShippedEdgeTable()
{
    // The path starts from the directory the tests run in. The variable stays set for the rest of
    // the process, so later tests see it as well.
    qputenv("MIRAVEL_PARAMETER_DIR", QDir::current().filePath("Parmeter").toLocal8Bit());
}

// Builds a whole file around the given fields. Each field line must bring its own "# " and line
// end, since the text is joined as it stands.
QByteArray Xdi(const QByteArray& fields,
               const QByteArray& data = "8900 1000 500\n8910 1000 400\n8920 1000 300\n")
{
    return "# XDI/1.0 Test/1.0\n" + fields + "# ///\n# a comment\n#----\n# energy i0 itrans\n" + data;
}
const QByteArray kFields = "# Column.1: energy eV\n# Column.2: i0\n# Column.3: itrans\n# Element.symbol: Cu\n"
                           "# Element.edge: K\n";

// The file under the dispatcher, as the open command reads it.
struct Loaded {
    bool ok = false;
    Spectrum spectrum;
};
// Takes the bytes through detection and loading. Every early return leaves ok false, so a caller
// sees one flag for a file that could not be opened, was taken for another format or was refused.
Loaded Load(const QByteArray& bytes, Prompter& prompter, const QString& name = QStringLiteral("scan.xdi"))
{
    // Declared before the file, so the file is closed before the directory object is destroyed.
    TestDir dir;
    QFile file(dir.write(name, bytes));
    Loaded r;
    if (!file.open(QIODevice::ReadOnly)) return r;
    const int code = DetectFileFormat(file, prompter);
    // ASSERT_EQ cannot be used in a function that returns a value, so the mismatch is recorded
    // here and the next line leaves.
    EXPECT_EQ(code, FormatXdi);
    if (code != FormatXdi) return r;
    LoadResult result;
    r.ok = LoadRawFile(code, file, r.spectrum, prompter, result);
    return r;
}

}  // namespace

TEST(ReadXdi, TheStandardsExampleReadsWithItsEnergiesMuAndEdge)
{
    UseShippedEdgeTable();
    const QByteArray bytes = ReadAll(SourceDir() + QStringLiteral("/tests/import/fixtures/xdi_example.xdi"));
    ASSERT_FALSE(bytes.isEmpty());
    ScriptedPrompter prompter;
    const Loaded r = Load(bytes, prompter);
    ASSERT_TRUE(r.ok);
    const Spectrum& s = r.spectrum;
    const MeasHeader& h = s.DataHeader;
    // Asserted because the count serves below as the index of the last point; the arrays count
    // from 1.
    ASSERT_EQ(h.NumPoints, 408);
    // The first and last data lines of the example.
    EXPECT_FLOAT_EQ(s.Energy[1], 8779.0f);
    EXPECT_FLOAT_EQ(s.Mue[1], -1.3070486f) << "the file's own mutrans column";
    EXPECT_FLOAT_EQ(s.Energy[h.NumPoints], 10145.86f);
    EXPECT_FLOAT_EQ(s.Mue[h.NumPoints], 0.24890911f);
    ASSERT_TRUE(s.HasIntensity) << "its i0 and itrans beside mutrans";
    // The intensities agree with the mu column: ln(149013.7 / 550643.1) is about -1.307.
    EXPECT_FLOAT_EQ(s.IoRate[1], 149013.7f);
    EXPECT_FLOAT_EQ(s.IRate[1], 550643.089065f);
    EXPECT_EQ(h.EdgeElement, QStringLiteral("Cu"));
    // Header texts have a fixed width, so the trailing blanks here and in the crystal and station
    // names are part of the value.
    EXPECT_EQ(h.EdgeShell, QStringLiteral("K "));
    EXPECT_FLOAT_EQ(h.EdgeEnergy, 8979.0f) << "the table's energy, not the file's 8980";
    EXPECT_FLOAT_EQ(h.Dspacing, 3.13553f);
    EXPECT_EQ(h.CrystalName, QStringLiteral("Si 111    "));
    EXPECT_EQ(h.StationName, QStringLiteral("APS 13ID    "));
    EXPECT_FLOAT_EQ(h.RingEnergy, 7.0f);
    EXPECT_EQ(h.MeasDate, QStringLiteral("01-06-26"));
    EXPECT_EQ(h.MeasTime, QStringLiteral("22:27:31"));
    // The header date has only two digits for the year; the century is put back here, 01 becoming
    // 2001.
    EXPECT_EQ(XdiStartTime(h), QStringLiteral("2001-06-26T22:27:31"));
    EXPECT_TRUE(h.SampleText.startsWith(QStringLiteral("Cu; Cu metal foil; Cu foil Room Temperature")))
        << h.SampleText.toStdString();
    EXPECT_EQ(h.SpectrumTitle.trimmed(), QStringLiteral("XDI(Photon Energy/eV)"));
}

TEST(ReadXdi, MuFromTheIntensitiesOrTheChosenColumns)
{
    struct Case {
        const char* name;
        QByteArray fields;
        std::optional<ColumnChoice> asked;  // the column question comes, answered so
        double mue3;                        // mu x of the third point
        const char* prefix;
    };
    ColumnChoice fluor;
    fluor.kind = ColumnKind::Fluorescence;
    fluor.i0 = 2;
    fluor.i = QVector<int>{4};
    // Worked on the third row: transmission gives ln(1000 / 300), about 1.204, and fluorescence
    // 300 / 1000 = 0.3. In the last case the chosen column 4 gives 30 / 1000 = 0.03, so taking
    // itrans by mistake would show at once.
    const Case cases[] = {
        {"i0 and itrans", kFields, {}, std::log(1000.0 / 300.0), ""},
        {"i0 and ifluor", "# Column.1: energy eV\n# Column.2: i0\n# Column.3: ifluor\n", {}, 0.3, "F-"},
        {"both: the person chooses",
         "# Column.1: energy eV\n# Column.2: i0\n# Column.3: itrans\n# Column.4: ifluor\n", fluor, 0.03,
         "F-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows need a fourth value when a fourth column is declared.
        const bool four = c.fields.contains("Column.4");
        const QByteArray data = four ? "8900 1000 500 10\n8910 1000 400 20\n8920 1000 300 30\n"
                                     : "8900 1000 500\n8910 1000 400\n8920 1000 300\n";
        ScriptedPrompter prompter;
        // Nothing is scripted for the first two cases: one usable intensity beside i0 must settle
        // the matter without a question.
        if (c.asked) prompter.expectChooseColumns(*c.asked);
        const Loaded r = Load(Xdi(c.fields, data), prompter);
        ASSERT_TRUE(r.ok);
        EXPECT_NEAR(r.spectrum.Mue[3], c.mue3, 1e-6);
        EXPECT_TRUE(r.spectrum.HasIntensity);
        EXPECT_FLOAT_EQ(r.spectrum.IoRate[3], 1000.0f);
        // With the empty prefix the title has to begin with XDI( itself, so a stray F- on a
        // transmission file fails too.
        EXPECT_TRUE(
            r.spectrum.DataHeader.SpectrumTitle.startsWith(QLatin1String(c.prefix) + QStringLiteral("XDI(")));
        // There is a column setup to look at only where the question was asked.
        if (c.asked) { EXPECT_TRUE(prompter.lastColumnSetup()->proposalTrusted); }
    }
}

TEST(ReadXdi, AbscissaInKeVOrDegrees)
{
    ScriptedPrompter prompter;
    const Loaded kev = Load(Xdi("# Column.1: energy keV\n# Column.2: i0\n# Column.3: itrans\n",
                                "8.900 1000 500\n8.910 1000 400\n8.920 1000 300\n"),
                            prompter);
    ASSERT_TRUE(kev.ok);
    // 8.900 keV is stored as 8900 eV.
    EXPECT_FLOAT_EQ(kev.spectrum.Energy[1], 8900.0f);

    const QByteArray angles = "12.5 1000 500\n12.4 1000 400\n12.3 1000 300\n";
    const Loaded deg = Load(Xdi("# Column.1: angle degrees\n# Column.2: i0\n# Column.3: itrans\n"
                                "# Mono.d_spacing: 3.13553\n",
                                angles),
                            prompter);
    ASSERT_TRUE(deg.ok);
    const Spectrum& s = deg.spectrum;
    EXPECT_TRUE(s.DataHeader.isAngleAxis());
    // Falling angles are rising energies: stored as they came.
    EXPECT_FLOAT_EQ(s.Angle[1], 12.5f);
    // Bragg's relation: the energy is a constant over d times the sine of the angle, here about
    // 9134.6 eV at 12.5 degrees.
    EXPECT_NEAR(s.Energy[1], 6199.21363779003 / 3.13553 / std::sin(12.5 * M_PI / 180), 0.01);
    EXPECT_LT(s.Energy[1], s.Energy[3]);

    // Scripted only now, because the two loads above share this prompter and must raise no
    // message. The reader tells the cause first, then comes the box for the failed read.
    prompter
        .expectMessage(QStringLiteral("角度のデータですが、分光結晶の面間隔 (Mono.d_spacing) がありません。"),
                       kXdiReadTitle, MsgIcon::Critical)
        .expectMessage({}, kReadTitle, MsgIcon::Critical);  // the read failed, naming the file
    // The same angles without Mono.d_spacing, so no energy can be worked out from them.
    EXPECT_FALSE(
        Load(Xdi("# Column.1: angle degrees\n# Column.2: i0\n# Column.3: itrans\n", angles), prompter).ok);
}

TEST(ReadXdi, BrokenFilesAreRefusedNamingTheLine)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    // Each message is given in full, with the line counted from 1 and the offending text quoted.
    // In the row with 4OO the last two characters are the letter O, not zeros.
    const Case cases[] = {
        {"no version line", "# Column.1: energy eV\n# Column.2: mutrans\n#----\n8900 1\n8910 2\n",
         "XDIファイルの 1 行目: バージョン行 (# XDI/1.0) がありません。"},
        {"a field not Family.Key: Value", Xdi("# Column.1: energy eV\n# Cu foil at room temperature\n"),
         "XDIファイルの 3 行目: 「Cu foil at room temperature」は「族.名前: 値」の形の項目ではありません。"},
        {"a family starting with a digit", Xdi("# 13ID.name: x\n"),
         "XDIファイルの 2 行目: 項目名「13ID.name」が正しくありません (族は英字で始まる英数字と "
         "_、名前は英数字と _ と -、間に「.」)。"},
        {"a key with a bad character", Xdi("# Mono.na!me: x\n"),
         "XDIファイルの 2 行目: 項目名「Mono.na!me」が正しくありません (族は英字で始まる英数字と "
         "_、名前は英数字と _ と -、間に「.」)。"},
        {"a name without its family", Xdi("# name: x\n"),
         "XDIファイルの 2 行目: 項目名「name」が正しくありません (族は英字で始まる英数字と _、名前は英数字と "
         "_ と -、間に「.」)。"},
        {"nan in the data", Xdi(kFields, "8900 1000 500\n8910 nan 400\n"),
         "XDIファイルの 12 行目: 数値でない値「nan」があります。"},
        {"a word in the data", Xdi(kFields, "8900 1000 500\n8910 1000 4OO\n"),
         "XDIファイルの 12 行目: 数値でない値「4OO」があります。"},
        {"the column count changes", Xdi(kFields, "8900 1000 500\n8910 1000\n"),
         "XDIファイルの 12 行目: 列の数が 3 から 2 に変わっています。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter prompter;
        // The texts are not ASCII, so they have to be decoded as UTF-8 to compare equal.
        prompter.expectMessage(QString::fromUtf8(c.message), kXdiReadTitle, MsgIcon::Critical);
        Spectrum loaded;
        ExpectRefusedUnderDispatcher(FormatXdi, ReadXdiFile, c.bytes, loaded, prompter);
    }
}

TEST(ReadXdi, LaterMinorVersionsAreAccepted)
{
    QByteArray bytes = Xdi(kFields);
    // Two digits in the minor version, so a reader that expects a single one would fail here.
    bytes.replace("XDI/1.0", "XDI/1.12");
    ScriptedPrompter prompter;
    EXPECT_TRUE(Load(bytes, prompter).ok);
}

// What this program writes as XDI, it reads back: energies and mu x to the digits written.
TEST(ReadXdi, OurExportOfEverySampleReadsBack)
{
    UseShippedEdgeTable();
    const QFileInfoList samples = QDir(SourceDir() + QStringLiteral("/samples")).entryInfoList(QDir::Files);
    // An empty or missing folder would let the loop below pass without testing a single file.
    ASSERT_FALSE(samples.isEmpty());
    for (const QFileInfo& sample : samples) {
        SCOPED_TRACE(sample.fileName().toStdString());
        // Samples may raise questions when first read, and this prompter answers them. The export
        // is read back below with nothing scripted, so it has to carry all that the reader needs.
        AnsweringPrompter answering;
        QFile file(sample.absoluteFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        Spectrum original;
        LoadResult result;
        ASSERT_TRUE(LoadRawFile(DetectFileFormat(file, answering), file, original, answering, result));
        original.resetAfterOpen();
        // Every sample gets the same edge whatever it holds itself, so that one known energy can
        // be expected at the end.
        MeasHeader::setText(original.DataHeader.EdgeElement, QStringLiteral("Cu"));
        MeasHeader::setText(original.DataHeader.EdgeShell, QStringLiteral("K"));
        const XdiFile exported = XdiFileBytes(original);
        // The export hands back either bytes or a refusal, which is printed when there are none.
        ASSERT_TRUE(exported.bytes) << exported.refusal.toStdString();

        ScriptedPrompter prompter;
        const Loaded back = Load(*exported.bytes, prompter);
        ASSERT_TRUE(back.ok);
        // Must hold before the loop, which indexes both spectra up to the original's count.
        ASSERT_EQ(back.spectrum.numPoints(), original.numPoints());
        for (int k = 1; k <= original.numPoints(); ++k) {
            // Both sides are compared as short text, since a float written with limited digits
            // need not come back bit for bit.
            ASSERT_EQ(ShortForm(back.spectrum.Energy[k]), ShortForm(original.Energy[k])) << "point " << k;
            ASSERT_EQ(ShortForm(back.spectrum.Mue[k]), ShortForm(original.Mue[k])) << "point " << k;
        }
        // The intensities written beside mu x come back with it.
        ASSERT_EQ(back.spectrum.HasIntensity, original.HasIntensity);
        if (original.HasIntensity) {
            EXPECT_EQ(ShortForm(back.spectrum.IoRate[original.numPoints()]),
                      ShortForm(original.IoRate[original.numPoints()]));
            EXPECT_EQ(ShortForm(back.spectrum.IRate[1]), ShortForm(original.IRate[1]));
        }
        // The file names only the element and shell as set above; the energy matches the table's
        // value for Cu K.
        EXPECT_FLOAT_EQ(back.spectrum.DataHeader.EdgeEnergy, 8979.0f);
    }
}
