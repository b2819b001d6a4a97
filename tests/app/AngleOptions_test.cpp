// The converter's angle corrections: --angle-shift, --encoder-correct and --encoder-angles.
#include "ConvertProcess.h"

#include "files/XasFile.h"
#include "support/ReaderTesting.h"
#include "support/TestFiles.h"
#include "synth/Pf9809Synth.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <numbers>

namespace {

QString Sample(const char* name)
{
    return QDir(QStringLiteral(MIRAVEL_SAMPLES_DIR)).filePath(QString::fromUtf8(name));
}

// The spectrum an XAS file written by the converter holds.
Spectrum ReadBack(const QString& path)
{
    ScriptedPrompter prompter;
    prompter.allowReports();
    Spectrum s;
    EXPECT_TRUE(RunReaderOnFile(ReadXasFile, path, s, prompter)) << path.toStdString();
    return s;
}

// Bragg angle and energy in double precision with the exact factors, apart from the program's
// single-precision steps.
double AngleOf(double c, double energy) { return std::asin(c / energy) * 180 / std::numbers::pi; }
double EnergyOf(double c, double angle) { return c / std::sin(angle * std::numbers::pi / 180); }

}  // namespace

// The point at 8979 eV is moved to 8980.5 eV: every angle moves by the difference of the two
// energies' angles, and each energy follows from its angle.
TEST(ConvertAngleOptions, AngleShiftAgreesWithAComputationFromTheAngles)
{
    TestDir dir;
    const QString plain = dir.path(QStringLiteral("plain.XAS")),
                  shifted = dir.path(QStringLiteral("out.XAS"));
    const QString input = Sample("cu_pf9809.dat");
    const QStringList channels{QStringLiteral("--channels"), QStringLiteral("all")};
    ASSERT_EQ(Convert(channels + QStringList{input, QStringLiteral("-o"), plain}).exitCode, 0);
    const ConvertRun r = Convert(QStringList{QStringLiteral("--angle-shift"), QStringLiteral("8979:8980.5"),
                                             input, QStringLiteral("-o"), shifted} +
                                 channels);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    const Spectrum before = ReadBack(plain), after = ReadBack(shifted);
    ASSERT_EQ(after.numPoints(), before.numPoints());
    const double c = 6199.21363779003 / double(before.DataHeader.Dspacing);
    const double delta = AngleOf(c, 8980.5) - AngleOf(c, 8979.0);
    int nearest = 1;
    for (int i = 1; i <= before.numPoints(); ++i) {
        const double expected = EnergyOf(c, double(before.Angle[i]) + delta);
        ASSERT_NEAR(after.Energy[i], expected, 5e-3) << "point " << i;
        ASSERT_NEAR(after.Angle[i], double(before.Angle[i]) + delta, 2e-6) << "point " << i;
        if (std::fabs(double(before.Energy[i]) - 8979.0) < std::fabs(double(before.Energy[nearest]) - 8979.0))
            nearest = i;
    }
    // The points lie about 2.7 eV apart: the one nearest 8979 eV keeps its offset from the feature,
    // which now lies at 8980.5 eV.
    EXPECT_NEAR(double(after.Energy[nearest]) - 8980.5, double(before.Energy[nearest]) - 8979.0, 5e-3);
    EXPECT_EQ(after.Mue, before.Mue);
}

TEST(ConvertAngleOptions, EncoderOptionsTakeTheReadingsOfTheFileOrOfAnEncoderFile)
{
    TestDir dir;
    // 0.25 eV steps: some 1.3 arcseconds, a smoothing window of 15 points on each side.
    Pf9809Data d = MakePf9809Data({.scan = {.points = 400, .startEnergy = 8950.0, .endEnergy = 9050.0}});
    const QString raw = dir.write(QStringLiteral("cu.dat"), WritePf9809(d));
    const int n = int(d.points.size());
    // An encoder file in the order of the measurement, its readings 0.01 degree above the file's.
    QByteArray encoderFile = "encoder readings\r\n";
    for (const Pf9809Point& p : d.points)
        encoderFile += QByteArray::number(p.angle, 'f', 4) + ", 0, " +
                       QByteArray::number(p.encoder + 0.01, 'f', 4) + "\r\n";
    const QString encoder = dir.write(QStringLiteral("enc.txt"), encoderFile);

    const QString plain = dir.path(QStringLiteral("plain.XAS"));
    ASSERT_EQ(Convert({raw, QStringLiteral("-o"), plain}).exitCode, 0);
    const Spectrum before = ReadBack(plain);
    ASSERT_EQ(before.numPoints(), n);

    struct Case {
        const char* option;
        double above;  // the expected angles: the readings plus this
        bool exact;    // angles replaced (else corrected by a smoothed difference)
    };
    const Case cases[] = {
        {"--encoder-angles", 0.0, true},
        {"--encoder-angles=FILE", 0.01, true},
        {"--encoder-correct", 0.0, false},
        {"--encoder-correct=FILE", 0.01, false},
    };
    for (const Case& k : cases) {
        QString option = QString::fromUtf8(k.option);
        option.replace(QStringLiteral("FILE"), encoder);
        const QString out = dir.path(QStringLiteral("out.XAS"));
        QFile::remove(out);
        const ConvertRun r = Convert({option, raw, QStringLiteral("-o"), out});
        ASSERT_EQ(r.exitCode, 0) << k.option << ": " << r.err.toStdString();
        const Spectrum after = ReadBack(out);
        // The points are stored rising in energy, falling in angle.
        const bool reversed = d.points.front().angle < d.points.back().angle;
        for (int i = 1; i <= n; ++i) {
            const double reading = d.points[reversed ? n - i : i - 1].encoder + k.above;
            ASSERT_NEAR(after.Angle[i], reading, k.exact ? 1e-6 : 2e-4)
                << k.option << ", point " << i << ": " << r.err.toStdString();
        }
    }
}

TEST(ConvertAngleOptions, RefusedCorrectionsWriteNothing)
{
    TestDir dir;
    const QString broken = dir.write(QStringLiteral("enc.txt"), "title\r\n13.0 0 13.0\r\n");
    struct Case {
        const char* what;
        QStringList arguments;
        int exitCode;
        QString said;
    };
    const QString column = Sample("cu_pfcolumn.dat"), pf = Sample("cu_pf9809.dat");
    const QStringList channels{QStringLiteral("--channels"), QStringLiteral("all")};
    // The synthetic scan's steps of some 15 arcseconds leave no window to smooth with.
    const QString coarse = dir.write(QStringLiteral("coarse.dat"), WritePf9809(MakePf9809Data({})));
    const Case cases[] = {
        {"every block too coarse",
         {QStringLiteral("--encoder-correct"), coarse},
         1,
         QStringLiteral("points of every block lie too far apart")},
        {"a format without encoder commands",
         {QStringLiteral("--encoder-correct"), column},
         1,
         QStringLiteral("--encoder-correct refused: the encoder commands do not apply")},
        {"a format without encoder commands",
         {QStringLiteral("--encoder-angles=") + broken, column},
         1,
         QStringLiteral("--encoder-angles refused: the encoder commands do not apply")},
        {"an encoder file too short",
         QStringList{QStringLiteral("--encoder-correct=") + broken, pf} + channels, 1,
         QStringLiteral("2 点目のデータがありません")},
        {"no Bragg angle",
         {QStringLiteral("--angle-shift"), QStringLiteral("8979:1000"), column},
         1,
         QStringLiteral("角度修正エラー: 修正後エネルギーの値が正しくありません")},
        {"a correction too large",
         {QStringLiteral("--angle-shift"), QStringLiteral("2000:100000"), column},
         1,
         QStringLiteral("修正角度が大きすぎます。")},
        {"not two energies",
         {QStringLiteral("--angle-shift"), QStringLiteral("8979"), column},
         2,
         QStringLiteral("--angle-shift wants two energies")},
        {"both encoder commands",
         {QStringLiteral("--encoder-correct"), QStringLiteral("--encoder-angles"), pf},
         2,
         QStringLiteral("give one of --encoder-correct and --encoder-angles")},
    };
    for (const Case& k : cases) {
        const QString out = dir.path(QStringLiteral("out.XAS"));
        QFile::remove(out);
        const ConvertRun r = Convert(k.arguments + QStringList{QStringLiteral("-o"), out});
        EXPECT_EQ(r.exitCode, k.exitCode) << k.what;
        EXPECT_TRUE(r.err.contains(k.said)) << k.what << ": " << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out)) << k.what;
    }
}
