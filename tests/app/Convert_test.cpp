/*
 * Runs the converter as a command-line program on synthesised files and on the shipped samples,
 * and judges it by what it leaves behind: exit status, standard error, the text of --info and the
 * files written. Tests mostly write a file into a TestDir, hand its path and options to Convert,
 * and then read the output back through the small helpers here. The exit status follows one
 * scheme: 0 when the inputs went through, 1 when an input failed, 2 when the command line itself
 * could not be used. Questions that a dialog would ask are answered by options, so the tests pin
 * both the answer an option gives and what happens without it.
 */
#include "ConvertProcess.h"
#include "base/Paths.h"
#include "exafs/EdgeTableSource.h"
#include "import/Detect.h"
#include "import/OpenSpectrumFile.h"
#include "import/ReadPf9809.h"
#include "import/ReadTechnosPc.h"
#include "import/ReadTechnosWorkstation.h"
#include "import/Spring8Report.h"
#include "series/EdgePreselection.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"
#include "synth/Pf9809Synth.h"
#include "synth/PfColumnSynth.h"
#include "synth/Spring8Synth.h"
#include "synth/TechnosSynth.h"
#include "synth/XasSynth.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A suite spectrum file whose two padding bytes hold something: no reader looks at them, and the
// writer puts NULs there, so they are the only bytes a faithful copy may change.
QByteArray SuiteFile(bool angleAxis, const QString& title = QString())
{
    // The 60 points set here come back as "NumPoints: 60" and "Points: 60" in the --info test, so
    // a change here has to be carried over there.
    XasSynthRecipe recipe;
    recipe.scan.points = 60;
    recipe.angleAxis = angleAxis;
    recipe.title = title;
    QByteArray bytes = MakeXasFile(recipe);
    // Offsets 194 and 195 are the same two that ExpectCopy skips; the two places must stay in
    // step.
    bytes[194] = char(0xAB);
    bytes[195] = char(0xCD);
    return bytes;
}

// The sizes are compared first because the loop indexes both arrays by the length of the input. A
// fatal assertion leaves this helper but not the calling test, which then goes on with its next
// statement.
void ExpectCopy(const QByteArray& out, const QByteArray& in)
{
    ASSERT_EQ(out.size(), in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (i == 194 || i == 195) continue;
        ASSERT_EQ(out[i], in[i]) << "byte " << i;
    }
}

// A text file whose first line is short and that matches no format: the Technos question.
const QByteArray kShortLines = "TITLE\r\n  8900.0  9500.0  2.0\r\n" + QByteArray(200, ' ');

// A fluorescence file of channels 2 (Io), 3, 4 and 5 (I) and 6 (unused): the channel dialog.
// With `mixed`, channel 5 measures transmission instead.
QByteArray MultiChannelPf(bool mixed = false)
{
    Pf9809Data d = MakePf9809Data({.kind = PfMeasurement::Fluorescence, .iChannels = 3, .unusedChannels = 1});
    if (mixed) d.codes[3] = 2;
    return WritePf9809(d);
}

// The folder comes in as a string literal from the build, so the tests find the samples whatever
// the working directory is.
QString Sample(const QString& name) { return QDir(QStringLiteral(MIRAVEL_SAMPLES_DIR)).filePath(name); }
// The table the program ships, as the converter finds it beside itself.
QString ParameterDir()
{
    // "Parmeter" is the folder name as it stands on disk. The test with a broken edge table
    // creates a folder of the same spelling beside its copy of the converter, so a different
    // spelling here would miss the table.
    return QFileInfo(QStringLiteral(MIRAVEL_CONVERT_PATH)).dir().filePath(QStringLiteral("Parmeter"));
}

// The measurement header of a written XAS file.
MeasHeader HeaderOf(const QString& path)
{
    // Returns a value, so it cannot use the fatal ASSERT macros, which need a void function. A
    // file that is too short is recorded as a failure and answered with a default header, so
    // fromBytes is not given fewer than kDiskSize bytes.
    const QByteArray bytes = ReadAll(path);
    EXPECT_GE(bytes.size(), MeasHeader::kDiskSize) << path.toStdString();
    return bytes.size() >= MeasHeader::kDiskSize ? MeasHeader::fromBytes(bytes) : MeasHeader();
}

// The value --info prints for a header field, as text.
QString InfoField(const QString& out, const QString& name)
{
    // The line must begin with the name followed by a colon and a space, so asking for "Points"
    // does not pick up "NumPoints". For "DarkI: 57" the value starts at 5 + 2 = 7, which gives
    // "57".
    for (const QString& line : out.split(u'\n'))
        if (line.startsWith(name + QStringLiteral(": "))) return line.mid(name.size() + 2);
    // A missing field yields a text that names it, which tells it apart from a field printed
    // empty. Converted with toInt this text is 0, so a check for a positive number fails as well.
    return QStringLiteral("(no %1)").arg(name);
}

} // namespace

// The four files differ in axis and title, and the title is what marks a spectrum as fluorescence
// or normalised. The copy has to be faithful for each of them, not just for the plain transmission
// case.
TEST(MiravelConvert, SuiteSpectrumIsCopiedByteForByte)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"angle axis", SuiteFile(true)},
        {"energy axis", SuiteFile(false)},
        {"fluorescence", SuiteFile(true, QStringLiteral("F-X-ray Abs. Spectr.(Bragg Angle/degree)"))},
        {"normalized", SuiteFile(false, QStringLiteral("Normalized XAS(Photon Energy/eV)"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that an output written by one case is not what the next one
        // reads.
        TestDir dir;
        const QString in = dir.write(QStringLiteral("in.XAS"), c.bytes);
        const ConvertRun r = Convert({in, QStringLiteral("-o"), dir.path(QStringLiteral("out.XAS"))});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        ExpectCopy(dir.read(QStringLiteral("out.XAS")), c.bytes);
    }
}

TEST(MiravelConvert, SeveralInputsGoToAFolderUnderTheProposedNames)
{
    TestDir dir;
    // The proposed name keeps what stands before the first dot, so "cu foil.run1.xas" becomes "cu
    // foil.XAS". The extension follows the content: the normalised spectrum, which has no
    // extension at all, becomes "norm.ORV".
    const QString a = dir.write(QStringLiteral("cu foil.run1.xas"), SuiteFile(true));
    const QString b = dir.write(QStringLiteral("norm"), SuiteFile(false, QStringLiteral("Normalized XAS(Photon Energy/eV)")));
    // Neither "out" nor "converted" exists yet. With two inputs the -o path is taken as a folder,
    // and the converter has to create both levels.
    const QString out = dir.path(QStringLiteral("out/converted"));
    const ConvertRun r = Convert({a, b, QStringLiteral("-o"), out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Comparing the whole sorted listing also shows that nothing besides the two converted files
    // was left in the folder.
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name), (QStringList{"cu foil.XAS", "norm.ORV"}));
    ExpectCopy(ReadAll(out + "/cu foil.XAS"), SuiteFile(true));

    // With a single input, -o could just as well name a file. The folder has to exist before the
    // run, since that is what makes the converter put "norm.ORV" inside it.
    const QString folder = dir.path(QStringLiteral("single"));
    QDir().mkpath(folder);
    EXPECT_EQ(Convert({b, QStringLiteral("-o"), folder}).exitCode, 0);
    EXPECT_TRUE(QFileInfo::exists(folder + "/norm.ORV")) << "one input into an existing folder";
}

TEST(MiravelConvert, NeverWritesOverAnInput)
{
    TestDir dir;
    const QByteArray bytes = SuiteFile(true);
    const QString in = dir.write(QStringLiteral("cu.XAS"), bytes);
    // The folder is needed before sub/cu.dat can be written, and it also gives the spelling
    // "sub/../cu.XAS" a real folder to pass through on its way back to the input.
    QDir().mkpath(dir.path(QStringLiteral("sub")));
    const QString elsewhere = dir.write(QStringLiteral("sub/cu.dat"), bytes);
    // Alone, under another spelling, and as the proposed name of another input for that folder.
    for (const QStringList& args : {QStringList{in, "-o", in}, QStringList{in, "-o", dir.path("sub/../cu.XAS")},
                                    QStringList{elsewhere, in, "-o", dir.path(QString())}}) {
        // In the third argument list the collision is indirect: sub/cu.dat would be proposed as
        // cu.XAS in the output folder, which is the path of the other input. Checking each input
        // against its own output alone would not catch it.
        const ConvertRun r = Convert(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("not written over"))) << r.err.toStdString();
        EXPECT_EQ(ReadAll(in), bytes) << "the input is as it was";
    }
}

// Most of the expected texts end in a line break, so they pin the whole value and not just its
// beginning. The two block lines are left open because their numbers depend on the synthesised
// scan.
TEST(MiravelConvert, InfoPrintsTheHeaderBlocksAndPoints)
{
    TestDir dir;
    // The control characters of TextEndMark are expected as printed escapes, that is, as a
    // backslash followed by letters, not as the raw bytes held in the file.
    const QString in = dir.write(QStringLiteral("cu.XAS"), SuiteFile(true));
    const ConvertRun r = Convert({QStringLiteral("--info"), in});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (const char* line : {"SpectrumTitle: X-ray Abs. Spectr.(Bragg Angle/degree)\n", "SampleText: Cu foil\n",
                             "TextEndMark: \\r\\n\\x1a\n", "CrystalName: Si(111)\n", "Dspacing: 3.13551\n",
                             "EdgeEnergy: 8979\n", "NumBlocks: 3\n", "Block 1: StartValue ", "Block 3: ",
                             "NumPoints: 60\n", "Points: 60\n"})
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(line))) << line << "\n" << r.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("cu.XAS.XAS"))));
    // The one file counted is the input itself.
    EXPECT_EQ(QDir(dir.path(QString())).entryList(QDir::Files).size(), 1) << "--info writes nothing";
}

// Separates a failing input (1) from a command line that cannot be used (2). A well-formed command
// that names a missing file belongs to the first kind, which is why the missing.XAS run expects 1
// and not 2.
TEST(MiravelConvert, ExitStatusSaysWhetherEveryInputWasConverted)
{
    TestDir dir;
    const QString good = dir.write(QStringLiteral("good.XAS"), SuiteFile(true));
    // Fifty equal bytes without a line break match none of the formats, so the converter reports
    // an unknown one.
    const QString bad = dir.write(QStringLiteral("bad.dat"), QByteArray(50, 'x'));
    const QString out = dir.path(QStringLiteral("out"));

    // The bad input is placed first on purpose: good.XAS can only appear in the folder if the run
    // goes on after a failure.
    ConvertRun r = Convert({bad, good, QStringLiteral("-o"), out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("データファイル読み込み: データファイルの形式が不明です"))) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(out + "/good.XAS")) << "the other input is still converted";

    EXPECT_EQ(Convert({good}).exitCode, 2) << "no output";
    EXPECT_EQ(Convert({QStringLiteral("-o"), out}).exitCode, 2) << "no input";
    // --info and -o exclude each other, so giving both is an error of the command line even though
    // the input is good.
    EXPECT_EQ(Convert({good, QStringLiteral("--info"), QStringLiteral("-o"), out}).exitCode, 2);
    EXPECT_EQ(Convert({good, QStringLiteral("--bogus")}).exitCode, 2);
    EXPECT_EQ(Convert({dir.path(QStringLiteral("missing.XAS")), QStringLiteral("-o"), out}).exitCode, 1);
    r = Convert({QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("--technos"))) << r.out.toStdString();
}

// Three runs over the same file: no option, a usable answer and an unusable one. The question and
// the answer taken are echoed on standard error as "question -> answer", and that line is what the
// first two runs look for.
TEST(MiravelConvert, TechnosQuestionIsAnsweredFromItsOption)
{
    TestDir dir;
    const QString in = dir.write(QStringLiteral("short.dat"), kShortLines);
    const QString out = dir.path(QStringLiteral("short.XAS"));
    const QString question = QStringLiteral("データファイル読み込み: Technos EXAC800 シリーズのデータですか?");

    ConvertRun r = Convert({in, QStringLiteral("-o"), out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(question + " -> no")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("データファイルの形式が不明です"))) << "no is the default";

    // Answering yes only has to get past the recognition, so this run looks at the echoed answer
    // and at the absence of the unknown-format message, and makes no claim about the exit status.
    r = Convert({in, QStringLiteral("--technos"), QStringLiteral("yes"), QStringLiteral("-o"), out});
    EXPECT_TRUE(r.err.contains(question + " -> yes")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("データファイルの形式が不明です")));

    // The unusable word fails the input with 1, not the command line with 2, unlike a bad
    // --encoder value, which is refused with 2.
    r = Convert({in, QStringLiteral("--technos"), QStringLiteral("perhaps"), QStringLiteral("-o"), out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("has no answer"))) << r.err.toStdString();
}

TEST(MiravelConvert, MultiChannelFileIsReadWithTheChannelsNamed)
{
    TestDir dir;
    const QString in = dir.write(QStringLiteral("multi.dat"), MultiChannelPf());
    const QString out = dir.path(QStringLiteral("multi.XAS"));

    // Without --channels there is no default to fall back on: the input fails, nothing is written,
    // and the message names the option and lists the channels with their codes so that the user
    // can choose.
    ConvertRun r = Convert({in, QStringLiteral("-o"), out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(out));
    for (const char* listed : {"--channels", "Ch.2 Io (code 1)", "Ch.3 蛍光 (code 3)", "Ch.5 蛍光 (code 3)",
                               "Ch. 6 不明 (code 0)"})
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(listed))) << listed << "\n" << r.err.toStdString();

    // DarkI is the sum of the offsets of the summed channels (15.75, 19 and 22.25 for 3, 4, 5).
    struct Case {
        QStringList options;
        const char* darkI;
    };
    // The sums identify the channels that were really read: "5,3" gives 22.25 + 15.75 = 38,
    // whatever the order of the list, and adding 19 for channel 4 gives 57. "all" must give 57
    // too, which shows that neither the Io channel nor the unused one is counted in.
    const Case cases[] = {
        {{"--channels", "3"}, "15.75"},
        {{"--channels", "5,3"}, "38"},
        {{"--channels", "3,4,5"}, "57"},
        {{"--channels", "all"}, "57"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        // The channel options are accepted together with --info, so the reading can be checked
        // without writing a file.
        r = Convert(QStringList{QStringLiteral("--info"), in} + c.options);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(InfoField(r.out, QStringLiteral("DarkI")), QString::fromLatin1(c.darkI));
    }

    // "all" is the three I channels, and the encoder option changes the angles written.
    const QString listed = dir.path(QStringLiteral("listed.XAS"));
    const QString encoder = dir.path(QStringLiteral("encoder.XAS"));
    // These are fatal because the comparisons below say nothing unless all three files were
    // written.
    ASSERT_EQ(Convert({in, "--channels", "all", "-o", out}).exitCode, 0);
    ASSERT_EQ(Convert({in, "--channels", "3,4,5", "-o", listed}).exitCode, 0);
    ASSERT_EQ(Convert({in, "--channels", "all", "--encoder", "yes", "-o", encoder}).exitCode, 0);
    EXPECT_EQ(ReadAll(out), ReadAll(listed));
    EXPECT_NE(ReadAll(out), ReadAll(encoder));
}

// Two kinds of refusal are kept apart. A list that is well formed but does not suit the file's
// channels fails the input with 1 and an explanation; a list that cannot be parsed as channel
// numbers ends with 2.
TEST(MiravelConvert, ChannelListTheDialogWouldRefuseFailsTheInput)
{
    TestDir dir;
    const QString in = dir.write(QStringLiteral("multi.dat"), MultiChannelPf());
    const QString mixed = dir.write(QStringLiteral("mixed.dat"), MultiChannelPf(true));
    struct Case {
        QString input;
        const char* list;
        const char* why;
    };
    // In the mixed file channels 3 and 4 have code 3 and channel 5 has code 2. Summing 3 with 5
    // would mix fluorescence with transmission, and "all" fails for the same reason.
    const Case cases[] = {
        {in, "2", "channel 2 is the Io channel"},
        {in, "3,9", "the file has no channel 9"},
        {in, "6", "channel 6 is not an I channel: Ch. 6 不明 (code 0)"},
        {in, "3,3", "channel 3 is named twice"},
        {mixed, "3,5", "Ch.3 蛍光 (code 3) and Ch.5 透過 (code 2) measure different things"},
        {mixed, "all", "all cannot be chosen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const ConvertRun r = Convert({c.input, "--channels", c.list, "-o", dir.path(QStringLiteral("out.XAS"))});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.why))) << r.err.toStdString();
        // None of the lists names channel 4 and none of the expected reasons mentions it, so
        // finding it in the output shows that the listing itself was printed.
        EXPECT_TRUE(r.err.contains(QStringLiteral("Ch.4 蛍光 (code 3)"))) << "the channels are listed";
    }
    // Channels 3 and 4 measure the same thing, so the odd channel 5 does no harm as long as it is
    // not chosen.
    EXPECT_EQ(Convert({mixed, "--channels", "3,4", "-o", dir.path(QStringLiteral("out.XAS"))}).exitCode, 0);
    // A letter, an empty list, a zero and an empty item are refused before the file's own channels
    // matter, whereas channel 9 above is a valid number that this file happens not to have.
    for (const char* bad : {"3,x", "", "0", "3,,4"})
        EXPECT_EQ(Convert({in, "--channels", bad, "-o", dir.path(QStringLiteral("out.XAS"))}).exitCode, 2) << bad;
    EXPECT_EQ(Convert({in, "--channels", "3", "--encoder", "maybe", "-o", dir.path("out.XAS")}).exitCode, 2);
}

TEST(MiravelConvert, ReaderQuestionsAreAnsweredFromTheirOptions)
{
    TestDir dir;
    TechnosWsFile unknownCrystal = MakeTechnosWsFile();
    // A crystal name the reader does not settle by itself, which makes it ask. Without an option
    // the answer is Si(111), as the cases below show; --crystal replaces it.
    unknownCrystal.set("cry1", "'InSb(111)'");
    const QString ws = dir.write(QStringLiteral("ws.dat"), MakeTechnosWsFile().bytes());
    const QString wsCrystal = dir.write(QStringLiteral("wsx.dat"), unknownCrystal.bytes());
    const QString pc = dir.write(QStringLiteral("pc.dat"), MakeTechnosPcFile().bytes());
    Pf9809Data scaler = MakePf9809Data({});
    // This scaler type makes the reader ask whether to go on as if it were an Ortec 974. The
    // default answer is no, so the file is read only with --scaler yes.
    scaler.scalerType = 5;
    const QString pf = dir.write(QStringLiteral("pf.dat"), WritePf9809(scaler));
    struct Case {
        QStringList arguments;
        const char* field;  // of --info
        const char* value;
    };
    // Each question is seen through one header field that its answer changes. For the PC format
    // the tube voltage ends up in RingEnergy and the tube current in RingCurrent, so "30" and
    // "45.5" are looked for there; the default voltage shows as 20.
    const Case cases[] = {
        {{ws}, "StationName", "EXAC-800"},
        {{ws, "--instrument", "850"}, "StationName", "EXAC-850"},
        {{wsCrystal}, "CrystalName", "Si(111)"},
        {{wsCrystal, "--crystal", "InSb(111)"}, "CrystalName", "InSb(111)"},
        {{pc, "--technos", "yes"}, "RingEnergy", "20"},
        {{pc, "--technos", "yes", "--tube-voltage", "30", "--tube-current", "45.5"}, "RingEnergy", "30"},
        {{pc, "--technos", "yes", "--tube-voltage", "30", "--tube-current", "45.5"}, "RingCurrent", "45.5"},
        {{pf, "--scaler", "yes"}, "NumPoints", "60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ConvertRun r = Convert(QStringList{QStringLiteral("--info")} + c.arguments);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(InfoField(r.out, QString::fromLatin1(c.field)), QString::fromUtf8(c.value));
    }

    // An answer taken by default is announced along with the option that would change it, so that
    // the user learns of a guess made for them.
    ConvertRun r = Convert({QStringLiteral("--info"), ws});
    EXPECT_TRUE(r.err.contains(QStringLiteral("測定装置名: Technos EXAC- -> 800 "
                                              "(default; --instrument answers it)")))
        << r.err.toStdString();
    r = Convert({QStringLiteral("--info"), pf});
    EXPECT_EQ(r.exitCode, 1) << "the box proposes No";
    EXPECT_TRUE(r.err.contains(QStringLiteral("とりあえず Ortec 974 と仮定して読み込みますか? -> no"))) << r.err.toStdString();
    // A number with its unit attached is not cut down to 20: the input fails and the message
    // quotes the text together with its option.
    r = Convert({QStringLiteral("--info"), pc, "--technos", "yes", "--tube-voltage", "20kV"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("wants a number, not \"20kV\" (--tube-voltage)"))) << r.err.toStdString();
}

TEST(MiravelConvert, InfoPrintsTheConditionReportAfterTheHeader)
{
    TestDir dir;
    const QString in = dir.write(QStringLiteral("sp8.dat"), Spring8SampleFile());
    const ConvertRun r = Convert({QStringLiteral("--info"), in});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The leading line break keeps the search from matching inside "NumPoints: ", so this is the
    // position of the summary line itself.
    const qsizetype points = r.out.indexOf(QStringLiteral("\nPoints: "));
    const qsizetype report = r.out.indexOf(QStringLiteral("\nConditions: SPring-8 BL01B1 測定データ\n"));
    ASSERT_GE(points, 0) << r.out.toStdString();
    // indexOf gives -1 for a missing text. As the position of the points line is already known to
    // be 0 or more, a missing report fails here just like one printed too early.
    EXPECT_GT(report, points) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("\n  試料 : 銅箔 Cu foil 10um\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("\n  全データ数 : "))) << r.out.toStdString();
}

// Every sample shipped with the program converts, with the answers its questions need.
TEST(MiravelConvert, EverySampleConverts)
{
    const QDir samples(QStringLiteral(MIRAVEL_SAMPLES_DIR));
    const QStringList names = samples.entryList(QDir::Files, QDir::Name);
    // With an empty folder the loop below would run zero times and the test would pass without
    // checking anything.
    ASSERT_FALSE(names.isEmpty()) << MIRAVEL_SAMPLES_DIR;
    TestDir dir;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // The full sample name is kept in front of the new extension, so two samples that differ
        // only in their extension do not share an output.
        const QString out = dir.path(name + QStringLiteral(".XAS"));
        ConvertRun r =
            Convert(QStringList{samples.filePath(name), QStringLiteral("-o"), out} + SampleAnswers(name));
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        // Exit status 0 alone would not show that SampleAnswers covers the questions of this
        // sample; the marker for an unanswered one must be absent too.
        EXPECT_FALSE(r.err.contains(QStringLiteral("(no answer)"))) << r.err.toStdString();
        r = Convert({QStringLiteral("--info"), out});
        EXPECT_EQ(r.exitCode, 0) << "the written file reads back: " << r.err.toStdString();
        EXPECT_GT(InfoField(r.out, QStringLiteral("Points")).toInt(), 0) << r.out.toStdString();
    }
}

// The column layout carries no edge energy: without an edge option the file takes the table line
// the edge dialog preselects for the open flow's first guess, the edge found in the data, as a
// person who just presses the select button gets it.
TEST(MiravelConvert, RawFileWithoutAnEdgeTakesThePreselectedLine)
{
    const QString input = Sample(QStringLiteral("cu_pfcolumn.dat"));
    // Stands in for the person at the dialogs. It gives no edge when asked for one, but records
    // the guess the dialog was opened with, and that guess is needed below. OpenSpectrumFile must
    // therefore run before lastEdgeGuess is read.
    ScriptedPrompter asked;
    asked.allowReports().expectChooseEdge(std::nullopt);
    Spectrum opened;
    ASSERT_TRUE(OpenSpectrumFile(input, OpenKind::New, opened, asked).read());
    ScriptedPrompter quiet;
    const std::optional<EdgeTable> table = ReadEdgeTable(quiet, {{ParameterDir()}, {}});
    ASSERT_TRUE(table);
    // Works out the expected line with the functions of the program itself, the guess of the open
    // flow and the preselection in the table, so the test compares the converter with that path
    // and not with a number typed in here.
    const int line = PreselectFoundEdge(*table, *asked.lastEdgeGuess());
    // The line is used from here on to look up entries in the table, so a result below 1 stops the
    // test.
    ASSERT_GE(line, 1);

    TestDir dir;
    const QString out = dir.path(QStringLiteral("cu.XAS"));
    const ConvertRun r = Convert({input, QStringLiteral("-o"), out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral(", found in the data; --edge or --edge-energy answers it)")))
        << r.err.toStdString();
    // The shell is padded to two characters, "K " beside "L3", and the header comparisons below
    // depend on that space.
    EXPECT_EQ(table->lineText(line), QStringLiteral("Cu, K "));
    const MeasHeader h = HeaderOf(out);
    EXPECT_EQ(h.EdgeElement, table->element(line));
    EXPECT_EQ(h.EdgeShell, table->edge(line));
    EXPECT_FLOAT_EQ(h.EdgeEnergy, float(table->energy(line)));
}

TEST(MiravelConvert, EdgeOptionsPutTheEdgeIntoTheHeader)
{
    // A normalised spectrum carries its own E0, set here to 8981.5, which is near no Fe edge. If
    // --edge Fe:K replaced the energy along with the element and shell, the last case would show
    // it.
    TestDir dir;
    XasSynthRecipe normalised;
    normalised.scan.points = 60;
    normalised.angleAxis = false;
    normalised.title = QStringLiteral("Normalized XAS(Photon Energy/eV)");
    normalised.scan.edgeEnergy = 8981.5;
    const QString orv = dir.write(QStringLiteral("n.ORV"), MakeXasFile(normalised));
    struct Case {
        const char* name;
        QString input;
        QStringList options;
        QString element, shell;
        float energy;
    };
    // The symbol and shell are matched without regard to case but written as the table spells
    // them: "zn:l3" becomes "Zn" and "L3" with 1022. When both options are given, the entry
    // supplies the names and the typed 8990.5 takes the place of the table's 8979.
    const Case cases[] = {
        {"a table entry",
         Sample(QStringLiteral("cu_pf9809.dat")),
         {"--channels", "all", "--edge", "Cu:K"},
         "Cu",
         "K ",
         8979},
        {"an entry of another case",
         Sample(QStringLiteral("cu_pfcolumn.dat")),
         {"--edge", "zn:l3"},
         "Zn",
         "L3",
         1022},
        {"a typed energy for an entry",
         Sample(QStringLiteral("cu_pfcolumn.dat")),
         {"--edge", "Cu:K", "--edge-energy", "8990.5"},
         "Cu",
         "K ",
         8990.5f},
        {"a normalised spectrum keeps its E0", orv, {"--edge", "Fe:K"}, "Fe", "K ", 8981.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = dir.path(QStringLiteral("out.XAS"));
        const ConvertRun r = Convert(QStringList{c.input, QStringLiteral("-o"), out} + c.options);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const MeasHeader h = HeaderOf(out);
        EXPECT_EQ(h.EdgeElement, c.element);
        EXPECT_EQ(h.EdgeShell, c.shell);
        EXPECT_FLOAT_EQ(h.EdgeEnergy, c.energy);
        // The cases share one output path, so the file is removed to keep the next case from
        // reading the header of this one.
        QFile::remove(out);
    }
}

// An edge energy outside the scan is a warning and is still written. An entry the table does not
// have fails the input, and a malformed option ends with 2.
TEST(MiravelConvert, EdgeOutsideTheDataIsKeptWithTheWarningAndBadEdgeOptionsAreRefused)
{
    TestDir dir;
    const QString input = Sample(QStringLiteral("cu_pfcolumn.dat"));
    const QString out = dir.path(QStringLiteral("out.XAS"));
    ConvertRun r =
        Convert({input, QStringLiteral("-o"), out, QStringLiteral("--edge-energy"), QStringLiteral("20000")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("吸収端位置設定: 吸収端が測定範囲内にありません。")))
        << r.err.toStdString();
    EXPECT_FLOAT_EQ(HeaderOf(out).EdgeEnergy, 20000);

    // A name of its own, because out.XAS already exists from the run above and could not show that
    // nothing was written.
    r = Convert({input, QStringLiteral("-o"), dir.path(QStringLiteral("none.XAS")), QStringLiteral("--edge"),
                 QStringLiteral("Xx:K")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--edge Xx:K: the edge table has no such entry")))
        << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("none.XAS"))));
    // The malformed forms are an entry without a shell, one without a symbol, an energy with its
    // unit, a negative energy and one with a thousands separator.
    for (const QStringList& bad :
         {QStringList{"--edge", "Cu"}, QStringList{"--edge", ":K"}, QStringList{"--edge-energy", "8979eV"},
          QStringList{"--edge-energy", "-5"}, QStringList{"--edge-energy", "8,979"}}) {
        SCOPED_TRACE(bad.join(u' ').toStdString());
        EXPECT_EQ(Convert(QStringList{input, QStringLiteral("-o"), out} + bad).exitCode, 2);
    }
    r = Convert({QStringLiteral("--help")});
    EXPECT_TRUE(r.out.contains(QStringLiteral("--edge <SYMBOL:SHELL>"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("--edge-energy <EV>"))) << r.out.toStdString();
}

namespace {

// The point lines of a --chi file, each split into its numbers.
std::vector<std::vector<double>> ChiRows(const QByteArray& text)
{
    // Header lines start with # and are skipped, so what remains is one row per point in the order
    // of the file.
    std::vector<std::vector<double>> rows;
    for (const QString& line : QString::fromUtf8(text).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#')) continue;
        std::vector<double> row;
        for (const QString& item : line.split(u' ', Qt::SkipEmptyParts)) {
            bool ok = false;
            row.push_back(item.toDouble(&ok));
            if (!ok) row.back() = std::nan("");
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

// Converts all the samples in one run, so the options for the Technos question and the channels
// are given once for files that mostly do not need them. With several inputs the --chi path is a
// folder, and each result is named after its sample with "_chi.txt" added.
TEST(MiravelConvert, ChiOfEverySampleIsFiniteWithTheRegionInItsHeader)
{
    TestDir dir;
    const QDir samples(QStringLiteral(MIRAVEL_SAMPLES_DIR));
    QStringList arguments = {
        QStringLiteral("--chi"), dir.path("chi"), "--technos", "yes", "--channels", "all"};
    const QStringList names = samples.entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) arguments << samples.filePath(name);
    const ConvertRun r = Convert(arguments);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray text = ReadAll(QDir(dir.path("chi")).filePath(StripExtension(name) + "_chi.txt"));
        ASSERT_TRUE(text.startsWith("# ")) << text.left(200).constData();
        EXPECT_TRUE(text.contains("\n# E0 = ")) << text.left(400).constData();
        EXPECT_TRUE(text.contains("\n# EXAFS region: points ")) << text.left(400).constData();
        const std::vector<std::vector<double>> rows = ChiRows(text);
        // Fatal, because the last row is read after the loop.
        ASSERT_GT(rows.size(), 50u);
        // Below any real energy, so the first row passes and the later ones must rise strictly.
        // Two points at the same energy would fail.
        double lastEnergy = -1;
        for (const std::vector<double>& row : rows) {
            // The column count is checked before the columns are used: the first is the energy and
            // the second is k, which must not be negative because the region does not begin below
            // the edge.
            ASSERT_EQ(row.size(), 5u);
            for (double v : row) ASSERT_TRUE(std::isfinite(v));
            EXPECT_GT(row[0], lastEnergy);
            lastEnergy = row[0];
            EXPECT_GE(row[1], 0.0);
        }
        EXPECT_GT(rows.back()[1], 10.0);  // the region reaches high k
    }
}

// With the edge at the end of the scan nothing is left above it to extract. The input has to fail
// with a reason and leave no file, not produce an empty table.
TEST(MiravelConvert, ChiIsRefusedWhenTheEdgeLeavesNoRegion)
{
    TestDir dir;
    XasSynthRecipe recipe;
    recipe.angleAxis = false;
    recipe.scan.points = 60;
    recipe.scan.edgeEnergy = 9790.0;  // at the last point
    const QString input = dir.write("late.XAS", MakeXasFile(recipe));
    const ConvertRun r = Convert({input, "--chi", dir.path("late.txt")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("leaves no EXAFS region")) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.path("late.txt")));
}

// An angle correction moves the energies but keeps every point's index, so the edge point is the
// one opening set: the chi of the shifted spectrum starts at the same point, at its new energy.
TEST(MiravelConvert, ChiAfterAnAngleShiftKeepsTheEdgePointOfTheOpening)
{
    TestDir dir;
    const QString input = QDir(QStringLiteral(MIRAVEL_SAMPLES_DIR)).filePath("cu_spring8.dat");
    // Gives the E0 line of a fresh --chi run. The old file is removed first, so a run that writes
    // nothing yields an empty string and not the line of the previous call.
    auto edgeLine = [&](const QStringList& shift) {
        const QString chi = dir.path("chi.txt");
        QFile::remove(chi);
        const ConvertRun r = Convert(QStringList{input, "--chi", chi} + shift);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        for (const QString& line : QString::fromUtf8(ReadAll(chi)).split(u'\n'))
            if (line.startsWith(QLatin1String("# E0 = "))) return line;
        return QString();
    };
    const QString opened = edgeLine({});
    const QString shifted = edgeLine({"--angle-shift", "8979:9029"});
    const QRegularExpression point(QStringLiteral("edge point (\\d+)"));
    // Fatal, because two lines without a point number would both capture an empty text and compare
    // as equal.
    ASSERT_TRUE(point.match(opened).hasMatch()) << opened.toStdString();
    EXPECT_EQ(point.match(shifted).captured(1), point.match(opened).captured(1)) << shifted.toStdString();
    // The point number has just been found equal, so a difference in the whole line comes from the
    // rest of it, where the energy stands.
    EXPECT_NE(shifted, opened) << "the edge point's energy moved with the shift";
}

// Without a sound edge table the run ends where the program would: a broken table (energies out
// of order) is refused with 「プログラムを終了します」 and no later input is read; a missing one
// names every folder looked in, the one MIRAVEL_PARAMETER_DIR adds among them. The converter is
// copied into a folder of the test's own, so that the table beside the built one is not found.
TEST(MiravelConvert, ARunEndsWhenTheEdgeTableIsBrokenOrMissing)
{
    TestDir dir;
    const QString program = dir.path("miravel-convert");
    // QFile::copy carries the permissions over, so the copy can be started like the original.
    ASSERT_TRUE(QFile::copy(QStringLiteral(MIRAVEL_CONVERT_PATH), program));
    const QString first = Sample(QStringLiteral("cu_pfcolumn.dat"));
    const QString second = dir.write("second.dat", ReadAll(first));
    const QString extra = dir.path("extra");
    // Starts from the environment of the test, so that whatever the program needs from it to start
    // is still there, and adds just the one variable.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MIRAVEL_PARAMETER_DIR"), extra);
    // Starts the copy directly, as this test needs its own program path and environment. Both
    // calls must end with status 1, and the messages are handed back for the checks that differ.
    auto run = [&] {
        QProcess p;
        p.setProcessEnvironment(environment);
        p.start(program, {first, second, "-o", dir.path("out")});
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 1);
        return QString::fromUtf8(p.readAllStandardError());
    };

    // The table announces two entries and has two, so the count is right and the fault lies in the
    // order alone: 9659 stands before 8979.
    QDir(dir.path("")).mkpath("Parmeter");
    dir.write("Parmeter/AbsEdges.PAR",
              QByteArray("Absorption Edge Energy/eV in Energy Sequence for K and L\r\n"
                         "2\r\nZn,K,9659\r\nCu,K,8979\r\n"));
    const QString broken = run();
    // Counting to exactly one shows that the table is reported for the run as a whole and not
    // again for each input.
    EXPECT_EQ(broken.count(QStringLiteral("が異常です。")), 1) << broken.toStdString();
    EXPECT_TRUE(broken.contains(QStringLiteral("プログラムを終了します。"))) << broken.toStdString();
    EXPECT_FALSE(broken.contains(QStringLiteral("second.dat"))) << broken.toStdString();
    EXPECT_EQ(QDir(dir.path("out")).entryList(QDir::Files), QStringList());

    // The folder stays and just the table goes, so the second run meets a missing file and not a
    // broken one. The folder "extra" was never created and must still be named among the places
    // looked in.
    QFile::remove(dir.path("Parmeter/AbsEdges.PAR"));
    const QString missing = run();
    EXPECT_TRUE(missing.contains(QStringLiteral("がありません。"))) << missing.toStdString();
    EXPECT_TRUE(missing.contains(dir.path("Parmeter"))) << missing.toStdString();
    EXPECT_TRUE(missing.contains(extra)) << missing.toStdString();
    EXPECT_FALSE(missing.contains(QStringLiteral("second.dat"))) << missing.toStdString();
}

// A file that holds more data lines than its header announces is read as the program reads it,
// up to the announced points, and the converter says how many lines it passed over; a file as
// announced gets no such word.
TEST(MiravelConvert, DataLinesBeyondTheAnnouncedPointsAreToldOf)
{
    Spring8SynthFile spring8 = MakeSpring8Synth(QStringLiteral("v1b"), QStringLiteral("Transmission"));
    // The bytes are taken before announcedPoints is lowered, which makes this the file whose
    // header and data agree.
    const QByteArray spring8Whole = Spring8FileBytes(spring8);
    spring8.announcedPoints = int(spring8.points.size()) - 3;
    PfColumnData column = MakePfColumnData(PfColumnRecipe());
    // Four points too many at two to a line make the 2 unread lines expected below. The other two
    // formats hold one point to a line, so their 3 and 5 points are also 3 and 5 lines.
    column.announcedPoints = int(column.points.size()) - 4;  // two points to a line
    Pf9809Data pf9809 = MakePf9809Data(Pf9809Recipe());
    pf9809.announcedPoints = int(pf9809.points.size()) - 5;
    const struct {
        const char* name;
        QByteArray bytes;
        int linesNotRead;
    } cases[] = {
        {"whole.dat", spring8Whole, 0},
        {"spring8.dat", Spring8FileBytes(spring8), 3},
        {"column.dat", WritePfColumn(column), 2},
        {"pf9809.dat", WritePf9809(pf9809), 5},
    };
    TestDir dir;
    for (const auto& c : cases) {
        const QString input = dir.write(QString::fromLatin1(c.name), c.bytes);
        // Extra lines are reported but do not fail the input, so status 0 is expected throughout.
        const ConvertRun r = Convert({input, "-o", dir.path("out.XAS"), "--edge", "Cu:K"});
        EXPECT_EQ(r.exitCode, 0) << c.name << r.err.toStdString();
        const QString told =
            QStringLiteral("%1 data lines after the points its header announces were not read");
        // For the file that agrees with its header the search is for the general wording without a
        // number, so a message with any count at all would be noticed. For the others the exact
        // count must appear.
        const bool toldOf =
            r.err.contains(c.linesNotRead == 0 ? QStringLiteral("were not read") : told.arg(c.linesNotRead));
        EXPECT_EQ(toldOf, c.linesNotRead > 0) << c.name << r.err.toStdString();
    }
}
