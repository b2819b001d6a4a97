#include "ConvertProcess.h"
#include "import/Detect.h"
#include "import/ReadPf9809.h"
#include "import/ReadTechnosPc.h"
#include "import/ReadTechnosWorkstation.h"
#include "import/Spring8Report.h"
#include "support/TestFiles.h"
#include "synth/Pf9809Synth.h"
#include "synth/Spring8Synth.h"
#include "synth/TechnosSynth.h"
#include "synth/XasSynth.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A suite spectrum file whose two padding bytes hold something: no reader looks at them, and the
// writer puts NULs there, so they are the only bytes a faithful copy may change.
QByteArray SuiteFile(bool angleAxis, const QString& title = QString())
{
    XasSynthRecipe recipe;
    recipe.scan.points = 60;
    recipe.angleAxis = angleAxis;
    recipe.title = title;
    QByteArray bytes = MakeXasFile(recipe);
    bytes[194] = char(0xAB);
    bytes[195] = char(0xCD);
    return bytes;
}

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

// The value --info prints for a header field, as text.
QString InfoField(const QString& out, const QString& name)
{
    for (const QString& line : out.split(u'\n'))
        if (line.startsWith(name + QStringLiteral(": "))) return line.mid(name.size() + 2);
    return QStringLiteral("(no %1)").arg(name);
}

} // namespace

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
    const QString a = dir.write(QStringLiteral("cu foil.run1.xas"), SuiteFile(true));
    const QString b = dir.write(QStringLiteral("norm"), SuiteFile(false, QStringLiteral("Normalized XAS(Photon Energy/eV)")));
    const QString out = dir.path(QStringLiteral("out/converted"));
    const ConvertRun r = Convert({a, b, QStringLiteral("-o"), out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name), (QStringList{"cu foil.XAS", "norm.ORV"}));
    ExpectCopy(ReadAll(out + "/cu foil.XAS"), SuiteFile(true));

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
    QDir().mkpath(dir.path(QStringLiteral("sub")));
    const QString elsewhere = dir.write(QStringLiteral("sub/cu.dat"), bytes);
    // Alone, under another spelling, and as the proposed name of another input for that folder.
    for (const QStringList& args : {QStringList{in, "-o", in}, QStringList{in, "-o", dir.path("sub/../cu.XAS")},
                                    QStringList{elsewhere, in, "-o", dir.path(QString())}}) {
        const ConvertRun r = Convert(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("not written over"))) << r.err.toStdString();
        EXPECT_EQ(ReadAll(in), bytes) << "the input is as it was";
    }
}

TEST(MiravelConvert, InfoPrintsTheHeaderBlocksAndPoints)
{
    TestDir dir;
    const QString in = dir.write(QStringLiteral("cu.XAS"), SuiteFile(true));
    const ConvertRun r = Convert({QStringLiteral("--info"), in});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (const char* line : {"SpectrumTitle: X-ray Abs. Spectr.(Bragg Angle/degree)\n", "SampleText: Cu foil\n",
                             "TextEndMark: \\r\\n\\x1a\n", "CrystalName: Si(111)\n", "Dspacing: 3.13551\n",
                             "EdgeEnergy: 8979\n", "NumBlocks: 3\n", "Block 1: StartValue ", "Block 3: ",
                             "NumPoints: 60\n", "Points: 60\n"})
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(line))) << line << "\n" << r.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("cu.XAS.XAS"))));
    EXPECT_EQ(QDir(dir.path(QString())).entryList(QDir::Files).size(), 1) << "--info writes nothing";
}

TEST(MiravelConvert, ExitStatusSaysWhetherEveryInputWasConverted)
{
    TestDir dir;
    const QString good = dir.write(QStringLiteral("good.XAS"), SuiteFile(true));
    const QString bad = dir.write(QStringLiteral("bad.dat"), QByteArray(50, 'x'));
    const QString out = dir.path(QStringLiteral("out"));

    ConvertRun r = Convert({bad, good, QStringLiteral("-o"), out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("データファイル読み込み: データファイルの形式が不明です"))) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(out + "/good.XAS")) << "the other input is still converted";

    EXPECT_EQ(Convert({good}).exitCode, 2) << "no output";
    EXPECT_EQ(Convert({QStringLiteral("-o"), out}).exitCode, 2) << "no input";
    EXPECT_EQ(Convert({good, QStringLiteral("--info"), QStringLiteral("-o"), out}).exitCode, 2);
    EXPECT_EQ(Convert({good, QStringLiteral("--bogus")}).exitCode, 2);
    EXPECT_EQ(Convert({dir.path(QStringLiteral("missing.XAS")), QStringLiteral("-o"), out}).exitCode, 1);
    r = Convert({QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("--technos"))) << r.out.toStdString();
}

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

    r = Convert({in, QStringLiteral("--technos"), QStringLiteral("yes"), QStringLiteral("-o"), out});
    EXPECT_TRUE(r.err.contains(question + " -> yes")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("データファイルの形式が不明です")));

    r = Convert({in, QStringLiteral("--technos"), QStringLiteral("perhaps"), QStringLiteral("-o"), out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("has no answer"))) << r.err.toStdString();
}

TEST(MiravelConvert, MultiChannelFileIsReadWithTheChannelsNamed)
{
    TestDir dir;
    const QString in = dir.write(QStringLiteral("multi.dat"), MultiChannelPf());
    const QString out = dir.path(QStringLiteral("multi.XAS"));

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
    const Case cases[] = {
        {{"--channels", "3"}, "15.75"},
        {{"--channels", "5,3"}, "38"},
        {{"--channels", "3,4,5"}, "57"},
        {{"--channels", "all"}, "57"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        r = Convert(QStringList{QStringLiteral("--info"), in} + c.options);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(InfoField(r.out, QStringLiteral("DarkI")), QString::fromLatin1(c.darkI));
    }

    // "all" is the three I channels, and the encoder option changes the angles written.
    const QString listed = dir.path(QStringLiteral("listed.XAS"));
    const QString encoder = dir.path(QStringLiteral("encoder.XAS"));
    ASSERT_EQ(Convert({in, "--channels", "all", "-o", out}).exitCode, 0);
    ASSERT_EQ(Convert({in, "--channels", "3,4,5", "-o", listed}).exitCode, 0);
    ASSERT_EQ(Convert({in, "--channels", "all", "--encoder", "yes", "-o", encoder}).exitCode, 0);
    EXPECT_EQ(ReadAll(out), ReadAll(listed));
    EXPECT_NE(ReadAll(out), ReadAll(encoder));
}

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
        EXPECT_TRUE(r.err.contains(QStringLiteral("Ch.4 蛍光 (code 3)"))) << "the channels are listed";
    }
    EXPECT_EQ(Convert({mixed, "--channels", "3,4", "-o", dir.path(QStringLiteral("out.XAS"))}).exitCode, 0);
    for (const char* bad : {"3,x", "", "0", "3,,4"})
        EXPECT_EQ(Convert({in, "--channels", bad, "-o", dir.path(QStringLiteral("out.XAS"))}).exitCode, 2) << bad;
    EXPECT_EQ(Convert({in, "--channels", "3", "--encoder", "maybe", "-o", dir.path("out.XAS")}).exitCode, 2);
}

TEST(MiravelConvert, ReaderQuestionsAreAnsweredFromTheirOptions)
{
    TestDir dir;
    TechnosWsFile unknownCrystal = MakeTechnosWsFile();
    unknownCrystal.set("cry1", "'InSb(111)'");
    const QString ws = dir.write(QStringLiteral("ws.dat"), MakeTechnosWsFile().bytes());
    const QString wsCrystal = dir.write(QStringLiteral("wsx.dat"), unknownCrystal.bytes());
    const QString pc = dir.write(QStringLiteral("pc.dat"), MakeTechnosPcFile().bytes());
    Pf9809Data scaler = MakePf9809Data({});
    scaler.scalerType = 5;
    const QString pf = dir.write(QStringLiteral("pf.dat"), WritePf9809(scaler));
    struct Case {
        QStringList arguments;
        const char* field;  // of --info
        const char* value;
    };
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

    ConvertRun r = Convert({QStringLiteral("--info"), ws});
    EXPECT_TRUE(r.err.contains(QStringLiteral("測定装置名: Technos EXAC- -> 800 "
                                              "(default; --instrument answers it)")))
        << r.err.toStdString();
    r = Convert({QStringLiteral("--info"), pf});
    EXPECT_EQ(r.exitCode, 1) << "the box proposes No";
    EXPECT_TRUE(r.err.contains(QStringLiteral("とりあえず Ortec 974 と仮定して読み込みますか? -> no"))) << r.err.toStdString();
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
    const qsizetype points = r.out.indexOf(QStringLiteral("\nPoints: "));
    const qsizetype report = r.out.indexOf(QStringLiteral("\nConditions: SPring-8 BL01B1 測定データ\n"));
    ASSERT_GE(points, 0) << r.out.toStdString();
    EXPECT_GT(report, points) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("\n  試料 : 銅箔 Cu foil 10um\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("\n  全データ数 : "))) << r.out.toStdString();
}

// Every sample shipped with the program converts, with the answers its questions need.
TEST(MiravelConvert, EverySampleConverts)
{
    const QHash<QString, QStringList> options = {
        {QStringLiteral("cu_technos_pc.dat"), {"--technos", "yes"}},
        {QStringLiteral("cu_pf9809.dat"), {"--channels", "all"}},
    };
    const QDir samples(QStringLiteral(MIRAVEL_SAMPLES_DIR));
    const QStringList names = samples.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty()) << MIRAVEL_SAMPLES_DIR;
    TestDir dir;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString out = dir.path(name + QStringLiteral(".XAS"));
        ConvertRun r = Convert(QStringList{samples.filePath(name), QStringLiteral("-o"), out} + options.value(name));
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("(no answer)"))) << r.err.toStdString();
        r = Convert({QStringLiteral("--info"), out});
        EXPECT_EQ(r.exitCode, 0) << "the written file reads back: " << r.err.toStdString();
        EXPECT_GT(InfoField(r.out, QStringLiteral("Points")).toInt(), 0) << r.out.toStdString();
    }
}

TEST(MiravelConvert, RawFileWithoutAnEdgeGetsTheFirstGuessAsTheOpenCommandDoes)
{
    // The column layout carries no edge energy; opened in the window, the first guess lies 11/60 of
    // the way from the first to the last energy, and that is what a save then stores.
    const QString input = QDir(QStringLiteral(MIRAVEL_SAMPLES_DIR)).filePath(QStringLiteral("cu_pfcolumn.dat"));
    TestDir dir;
    const QString out = dir.path(QStringLiteral("cu.XAS"));
    ASSERT_EQ(Convert({input, QStringLiteral("-o"), out}).exitCode, 0);
    const ConvertRun r = Convert({QStringLiteral("--info"), out});
    const double edge = InfoField(r.out, QStringLiteral("EdgeEnergy")).toDouble();
    EXPECT_GT(edge, 8700.0) << r.out.toStdString();
    EXPECT_LT(edge, 9100.0) << r.out.toStdString();
}
