#include "support/TestFiles.h"
#include "synth/XasSynth.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct ConvertRun {
    int exitCode = -1;
    QString out, err;
};

ConvertRun Convert(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral(MIRAVEL_CONVERT_PATH), arguments);
    EXPECT_TRUE(p.waitForFinished(30000)) << "miravel-convert did not finish";
    ConvertRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A suite spectrum file whose two padding bytes hold something: no reader looks at them, and the
// writer puts NULs there, so they are the only bytes a faithful copy may change.
QByteArray SuiteFile(bool angleAxis, const QString& title = QString())
{
    XasSynthSpec spec;
    spec.scan.points = 60;
    spec.angleAxis = angleAxis;
    spec.title = title;
    QByteArray bytes = MakeXasFile(spec);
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
