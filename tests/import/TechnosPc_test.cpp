#include "TechnosTesting.h"

#include "base/Cp932.h"
#include "import/ReadTechnosPc.h"
#include "import/TechnosCommon.h"
#include "store/EnergyAngle.h"
#include "synth/TechnosSynth.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

const QString kTitle = QStringLiteral("Technos データファイル読み込み");
const QString kPointTitle = QStringLiteral("測定生データ読み込み");
const QString kCaption = QStringLiteral("Technos EXAC-800     PC-9801 測定データ  ");

// A spectrum as a SPring-8 file left it: the PC format sets none of these fields.
Spectrum PreviousSpectrum()
{
    Spectrum s;
    MeasHeader& h = s.DataHeader;
    MeasHeader::setText(h.MeasDate, QStringLiteral("01-11-02"));
    MeasHeader::setText(h.MeasTime, QStringLiteral("10:04:59"));
    MeasHeader::setText(h.SampleText, QStringLiteral("Cu foil 5um"));
    MeasHeader::setText(h.EdgeElement, QStringLiteral("Cu"));
    MeasHeader::setText(h.EdgeShell, QStringLiteral("K"));
    h.StartAngle = 14.2f;
    return s;
}

// The report, then the two questions about the X-ray tube.
ProposalPrompter& ExpectReportAndTube(ProposalPrompter& p, std::optional<double> kv = 20, std::optional<double> ma = 100)
{
    p.expectConditions(kCaption);
    p.expectInputNumber(QStringLiteral("Ｘ線源電圧/kV"), kv);
    p.expectInputNumber(QStringLiteral("Ｘ線源電流/mA"), ma);
    return p;
}

TEST(TechnosPc, ReadsTheSyntheticScanAndKeepsTheFieldsItDoesNotSet)
{
    const TechnosPcFile file = MakeTechnosPcFile();
    Spectrum s = PreviousSpectrum();
    ProposalPrompter p;
    ExpectReportAndTube(p);
    ASSERT_TRUE(RunReader(ReadTechnosPc, file.bytes(), s, p, QStringLiteral("CUO.DAT")));

    EXPECT_EQ(p.titlesOf(ScriptedPrompter::Kind::InputNumber),
              (QStringList{QStringLiteral("Ｘ線源電圧"), QStringLiteral("Ｘ線源電流")}));
    EXPECT_EQ(p.proposedNumbers, (QList<double>{20, 100}));
    const MeasHeader& h = s.DataHeader;
    ASSERT_EQ(h.NumPoints, 631);
    EXPECT_EQ(h.StationName, QStringLiteral("EXAC-800    "));
    EXPECT_EQ(h.DataFileName, QStringLiteral("CUO.DAT     "));
    EXPECT_EQ(h.CrystalName, QStringLiteral("Si(111)   "));
    EXPECT_FLOAT_EQ(h.Dspacing, 3.1356f);
    EXPECT_FLOAT_EQ(h.EdgeEnergy, 8979.0f);
    EXPECT_FLOAT_EQ(h.RingEnergy, 20.0f);
    EXPECT_FLOAT_EQ(h.RingCurrent, 100.0f);
    EXPECT_FLOAT_EQ(h.DarkIo, 1.0f);
    EXPECT_FLOAT_EQ(h.DarkI, 2.0f);
    EXPECT_EQ(h.MonoExtra, 0.0f);
    EXPECT_EQ(h.Repetition, 1);
    ASSERT_EQ(h.NumBlocks, 3);
    EXPECT_FLOAT_EQ(h.ScanEnd, 9800.0f);
    const qint16 counts[] = {50, 300, 281};
    for (int b = 1; b <= 3; ++b) {
        EXPECT_EQ(h.block(b).PointCount, counts[b - 1]) << "block " << b;
        EXPECT_FLOAT_EQ(h.block(b).CountTime, 2.0f);
    }
    // Left as the previous file had them.
    EXPECT_EQ(h.MeasDate, QStringLiteral("01-11-02"));
    EXPECT_EQ(h.MeasTime, QStringLiteral("10:04:59"));
    EXPECT_EQ(h.SampleText, FixedWidth(QStringLiteral("Cu foil 5um"), 65));
    EXPECT_EQ(h.EdgeElement, QStringLiteral("Cu"));
    EXPECT_EQ(h.EdgeShell, QStringLiteral("K "));
    EXPECT_EQ(h.StartAngle, 14.2f);

    const float c = EnergyConstant(h.Dspacing);
    for (int k : {1, 50, 51, 351, 631}) {
        const TechnosCounts& pt = file.points[k - 1];
        const double io = pt.io / 1.0, i = pt.i / 2.0;  // rates: counts over each counting time
        EXPECT_FLOAT_EQ(s.Energy[k], float(pt.energy)) << k;
        EXPECT_EQ(s.IoRate[k], float(io));
        EXPECT_EQ(s.IRate[k], float(i));
        EXPECT_EQ(s.Mue[k], float(std::log(io / i)));
        EXPECT_EQ(s.MueOrg[k], s.Mue[k]);
    }
    // Each point's own angle, where the file gives an energy again and where it moves on.
    for (int k = 1; k <= 631; ++k) ASSERT_EQ(s.Angle[k], *ArcSinDeg(float(c / s.Energy[k]))) << k;
    for (const FloatArray* a : {&s.Angle, &s.Energy, &s.Mue, &s.MueOrg, &s.IRate, &s.IoRate, &s.WaveNo, &s.Chi})
        EXPECT_EQ(a->hi(), 631);
}

TEST(TechnosPc, ReportListsTheConditionsLineByLine)
{
    Spectrum s = PreviousSpectrum();
    ProposalPrompter p;
    ExpectReportAndTube(p);
    ASSERT_TRUE(RunReader(ReadTechnosPc, MakeTechnosPcFile().bytes(), s, p));
    const QStringList expected = {
        QStringLiteral("試料 : CuO pellet Cu-K"),
        QStringLiteral("測定日時 : 01-11-02  10:04:59"),
        QStringLiteral("分光結晶 : Si(111)      2d = 6.2712 \u212B    1次光"),  // the Ångström sign of code page 932
        QStringLiteral(" ブロック 1\t  8700\t-  8950eV\t間隔   5eV\t 50点"),
        QStringLiteral(" ブロック 2\t  8950\t-  9100eV\t間隔   0.5eV\t300点"),
        QStringLiteral(" ブロック 3\t  9100\t-  9800eV\t間隔   2.5eV\t281点"),
        QStringLiteral("積算時間     Io : 1秒     I : 2秒"),
        QStringLiteral("全データ数 : 631"),
    };
    EXPECT_EQ(ReportLines(p), expected);
}

TEST(TechnosPc, TheBoundaryPointBelongsToTheNextBlock)
{
    TechnosPcFile file = MakeTechnosPcFile();
    const double bounds[5] = {7000, 7100, 7400, 7500, 7600}, steps[4] = {2, 5, 1, 1};
    std::copy(std::begin(bounds), std::end(bounds), file.bounds);
    std::copy(std::begin(steps), std::end(steps), file.steps);
    Spectrum s;
    ProposalPrompter p;
    ExpectReportAndTube(p);
    ASSERT_TRUE(RunReader(ReadTechnosPc, file.bytes(), s, p));
    EXPECT_EQ(s.DataHeader.block(1).PointCount, 50);
    EXPECT_EQ(s.DataHeader.block(2).PointCount, 60);
    EXPECT_EQ(s.DataHeader.block(3).PointCount, 101);
    EXPECT_FLOAT_EQ(s.DataHeader.ScanEnd, 7500.0f);
}

TEST(TechnosPc, CrystalTextIsKeptWhateverTheOrderAndAnswersAreTaken)
{
    TechnosPcFile file = MakeTechnosPcFile();
    file.order = 2;
    Spectrum s;
    ProposalPrompter p;
    ExpectReportAndTube(p, 30, std::nullopt);  // the current question cancelled
    ASSERT_TRUE(RunReader(ReadTechnosPc, file.bytes(), s, p));
    EXPECT_EQ(s.DataHeader.CrystalName, QStringLiteral("Si(111)   "));
    EXPECT_FLOAT_EQ(s.DataHeader.Dspacing, 6.2712f / 4);
    EXPECT_FLOAT_EQ(s.DataHeader.RingEnergy, 30.0f);
    EXPECT_EQ(s.DataHeader.RingCurrent, 0.0f);
}

// One counting time of 0 is accepted; that detector's counts are then taken over the other
// detector's time instead of giving infinite rates.
TEST(TechnosPc, ZeroCountingTimeUsesTheOtherDetectorsTime)
{
    for (const auto& [ioTime, iTime] : {std::pair{0.0, 2.0}, std::pair{1.0, 0.0}}) {
        TechnosPcFile file = MakeTechnosPcFile();
        file.ioTime = ioTime;
        file.iTime = iTime;
        Spectrum s;
        ProposalPrompter p;
        ExpectReportAndTube(p);
        ASSERT_TRUE(RunReader(ReadTechnosPc, file.bytes(), s, p));
        const double time = std::max(ioTime, iTime);
        const TechnosCounts& pt = file.points[0];
        EXPECT_EQ(s.IoRate[1], float(pt.io / time));
        EXPECT_EQ(s.IRate[1], float(pt.i / time));
        EXPECT_EQ(s.Mue[1], float(std::log((pt.io / time) / (pt.i / time))));
        EXPECT_TRUE(std::isfinite(s.IoRate[631]) && std::isfinite(s.IRate[631]));
        EXPECT_EQ(s.DataHeader.DarkIo, float(ioTime)) << "the header keeps the file's times";
        EXPECT_EQ(s.DataHeader.DarkI, float(iTime));
    }
}

TEST(TechnosPc, DropsPointsWithoutCounts)
{
    TechnosPcFile file = MakeTechnosPcFile();
    file.points[1].io = 0;
    file.points[6].i = -3;
    Spectrum s;
    ProposalPrompter p;
    p.expectConditions(kCaption);
    p.expectMessage(QStringLiteral("Io(2) が異常です。データを無視します。"), kPointTitle, MsgIcon::Critical);
    p.expectMessage(QStringLiteral("I(7) が異常です。データを無視します。"), kPointTitle, MsgIcon::Critical);
    p.expectInputNumber(QStringLiteral("Ｘ線源電圧/kV"), 20).expectInputNumber(QStringLiteral("Ｘ線源電流/mA"), 100);
    ASSERT_TRUE(RunReader(ReadTechnosPc, file.bytes(), s, p));
    EXPECT_EQ(s.DataHeader.NumPoints, 629);
    EXPECT_FLOAT_EQ(s.Energy[2], float(file.points[2].energy));
    EXPECT_FLOAT_EQ(s.Energy[6], float(file.points[7].energy));
}

// Numbers a single cannot hold would put infinite energies or rates into the spectrum.
TEST(TechnosPc, DropsPointsWhoseValuesASingleCannotHold)
{
    const TechnosPcFile file = MakeTechnosPcFile();
    QList<QByteArray> lines = file.bytes().split('\n');
    lines[10 + 3] = "1E39, 200000, 280000\r";   // point 10: energy
    lines[12 + 3] = "8755.0, 1E39, 280000\r";   // point 12: Io counts
    lines[14 + 3] = "8765.0, 200000, 1E-300\r"; // point 14: I rate 5E-301 counts/s
    Spectrum s;
    ProposalPrompter p;
    p.expectConditions(kCaption);
    p.expectMessage(QStringLiteral("E(10) が異常です。データを無視します。"), kPointTitle, MsgIcon::Critical);
    p.expectMessage(QStringLiteral("Io(12) が異常です。データを無視します。"), kPointTitle, MsgIcon::Critical);
    p.expectMessage(QStringLiteral("I(14) が異常です。データを無視します。"), kPointTitle, MsgIcon::Critical);
    p.expectInputNumber(QStringLiteral("Ｘ線源電圧/kV"), 20).expectInputNumber(QStringLiteral("Ｘ線源電流/mA"), 100);
    ASSERT_TRUE(RunReader(ReadTechnosPc, lines.join('\n'), s, p));
    ASSERT_EQ(s.DataHeader.NumPoints, 628);
    EXPECT_FLOAT_EQ(s.Energy[10], float(file.points[10].energy));
    for (int k = 1; k <= 628; ++k)
        ASSERT_TRUE(std::isfinite(s.Energy[k]) && std::isfinite(s.Angle[k]) && std::isfinite(s.Mue[k]) &&
                    std::isfinite(s.IoRate[k]) && s.IRate[k] > 0)
            << k;
}

TEST(TechnosPc, LfCrAndBlankSeparatedFilesReadAlike)
{
    Spectrum crlf;
    {
        ProposalPrompter p;
        ExpectReportAndTube(p);
        ASSERT_TRUE(RunReader(ReadTechnosPc, MakeTechnosPcFile().bytes(), crlf, p));
    }
    QByteArray blanks = MakeTechnosPcFile().bytes();
    blanks.replace(", ", "   ");
    const TechnosPcFile lf = [] { TechnosPcFile f = MakeTechnosPcFile(); f.lineEnd = "\n"; return f; }();
    const TechnosPcFile cr = [] { TechnosPcFile f = MakeTechnosPcFile(); f.lineEnd = "\r"; return f; }();
    for (const QByteArray& bytes : {lf.bytes(), cr.bytes(), blanks}) {
        Spectrum s;
        ProposalPrompter p;
        ExpectReportAndTube(p);
        ASSERT_TRUE(RunReader(ReadTechnosPc, bytes, s, p));
        EXPECT_TRUE(s.DataHeader == crlf.DataHeader);
        EXPECT_TRUE(s.Mue == crlf.Mue);
        EXPECT_TRUE(s.Energy == crlf.Energy);
    }
}

TEST(TechnosPc, RefusesUnusableParametersBeforeAnyReport)
{
    const QString unreadable = QStringLiteral("解析できないデータ形式です");
    struct Case {
        const char* name;
        void (*change)(TechnosPcFile&);
        QString message;
    } cases[] = {
        {"2d 0", [](TechnosPcFile& f) { f.twoD = 0; }, unreadable},
        {"order 0", [](TechnosPcFile& f) { f.order = 0; }, unreadable},
        {"both times 0", [](TechnosPcFile& f) { f.ioTime = f.iTime = 0; }, unreadable},
        {"5 blocks", [](TechnosPcFile& f) { f.blocks = 5; }, QStringLiteral("ブロック数が不正です。5")},
        {"0 blocks", [](TechnosPcFile& f) { f.blocks = 0; }, QStringLiteral("ブロック数が不正です。0")},
        {"0 points", [](TechnosPcFile& f) { f.announcedPoints = 0; }, QStringLiteral("全データ数が不正です。0")},
        {"40000 points", [](TechnosPcFile& f) { f.announcedPoints = 40000; }, QStringLiteral("全データ数が不正です。40000")},
    };
    for (const Case& c : cases) {
        TechnosPcFile file = MakeTechnosPcFile();
        c.change(file);
        Spectrum s;
        ProposalPrompter p;
        p.expectMessage(c.message, kTitle, MsgIcon::Critical);
        EXPECT_FALSE(RunReader(ReadTechnosPc, file.bytes(), s, p)) << c.name;
    }
}

TEST(TechnosPc, FailsOnAFileThatEndsEarly)
{
    const QByteArray full = MakeTechnosPcFile().bytes();
    {   // inside the block boundaries
        Spectrum s;
        ProposalPrompter p;
        p.expectMessage(QStringLiteral("解析できないデータ形式です"), kTitle, MsgIcon::Critical);
        const qsizetype third = full.indexOf("\r\n", full.indexOf("\r\n") + 2) + 2;
        EXPECT_FALSE(RunReader(ReadTechnosPc, full.left(third + 10), s, p));
    }
    {   // in the middle of the last point
        Spectrum s;
        ProposalPrompter p;
        p.expectConditions(kCaption);
        p.expectMessage(QStringLiteral("データファイルが途中で終わっています。\r\n全データ数 631 のうち 630 点しかありません。"),
                        kTitle, MsgIcon::Critical);
        QByteArray cut = full;
        cut.truncate(cut.lastIndexOf(", ", cut.size() - 12));  // the last point keeps only part of its values
        EXPECT_FALSE(RunReader(ReadTechnosPc, cut, s, p));
    }
}

// The points are read many at a time; wherever the text ends, the message counts the points there
// are, and the bad points before the end are each told once, before it.
TEST(TechnosPc, AFileThatEndsEarlyCountsThePointsItHolds)
{
    const struct {
        int points;  // left in the file of 631 announced
        int bad;     // a point without Io counts, or 0 for none
    } cases[] = {{0, 0},     {1, 1},     {100, 40}, {255, 255}, {256, 256},
                 {257, 256}, {300, 290}, {512, 0},  {630, 520}};
    for (const auto& c : cases) {
        TechnosPcFile file = MakeTechnosPcFile();
        if (c.bad) file.points[c.bad - 1].io = 0;
        file.points.resize(c.points);
        Spectrum s;
        ProposalPrompter p;
        p.expectConditions(kCaption);
        if (c.bad)
            p.expectMessage(QStringLiteral("Io(%1) が異常です。データを無視します。").arg(c.bad), kPointTitle,
                            MsgIcon::Critical);
        p.expectMessage(
            QStringLiteral(
                "データファイルが途中で終わっています。\r\n全データ数 631 のうち %1 点しかありません。")
                .arg(c.points),
            kTitle, MsgIcon::Critical);
        EXPECT_FALSE(RunReader(ReadTechnosPc, file.bytes(), s, p)) << c.points;
    }
}

} // namespace

#include "import/Detect.h"

namespace {

// The synthetic files look to the detector as the instruments' own do: the work-station file is
// UNIX text with "files ", the PC file has short CR LF lines and is confirmed by the person.
TEST(TechnosSynth, FilesAreDetectedAsTechnosFormats)
{
    const struct {
        QByteArray bytes;
        int code;
        bool asked;
    } cases[] = {{MakeTechnosWsFile().bytes(), FormatTechnosWorkstation, false},
                 {MakeTechnosPcFile().bytes(), FormatTechnosPc, true}};
    for (const auto& c : cases) {
        TestDir dir;
        QFile file(dir.write(QStringLiteral("T.DAT"), c.bytes));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ScriptedPrompter p;
        if (c.asked) p.expectAsk(QStringLiteral("Technos EXAC800 シリーズのデータですか?"), {}, MsgButton::Yes);
        EXPECT_EQ(DetectFileFormat(file, p), c.code);
    }
}

// A rate by the reciprocal of a power-of-two time must be the quotient's very bits, down to
// results that underflow to subnormals and up to those that overflow; other times divide.
TEST(TechnosPc, CountRateEqualsTheQuotientBitForBit)
{
    const double times[] = {1.0, 2.0,  0.5, 4.0, 0.25, 1024.0, std::ldexp(1.0, -149), std::ldexp(1.0, 127),
                            3.0, 10.0, 0.1, 1.5, 0.3f, 7e-3};
    const double counts[] = {
        0.0,   -0.0,   1.0,    7.0,    12345.0, 1e9,   0.1,
        1e300, 1e-300, 5e-324, 1e-310, 1.7e308, -42.0, std::numeric_limits<double>::infinity()};
    for (const double time : times) {
        const CountRate rate(time);
        for (const double c : counts) {
            const double fast = rate.of(c);
            const double quotient = c / time;
            EXPECT_EQ(std::memcmp(&fast, &quotient, sizeof fast), 0) << c << " / " << time;
        }
    }
}

// Each point's angle is the very bits of its energy's, where energies repeat and where a sine
// too small for a single is 0 for one sign of energy and -0 for the other, whose angles differ.
TEST(TechnosPc, EveryAngleHasTheBitsOfItsEnergysAngle)
{
    TechnosPcFile file = MakeTechnosPcFile();
    file.twoD = 1e30;  // c about 1E-26: a sine of c / 1E20 is below the least single
    const double energies[] = {1e20, -1e20, -1e20, 1e20, 8700.0, 8700.0, -1e20};
    for (size_t k = 0; k < std::size(energies); ++k) file.points[qsizetype(k)].energy = energies[k];
    Spectrum s;
    ProposalPrompter p;
    ExpectReportAndTube(p);
    ASSERT_TRUE(RunReader(ReadTechnosPc, file.bytes(), s, p));
    const float c = EnergyConstant(s.DataHeader.Dspacing);
    for (int k = 1; k <= s.numPoints(); ++k)
        ASSERT_EQ(std::bit_cast<quint32>(s.Angle[k]),
                  std::bit_cast<quint32>(*AngleFromEnergy(c, s.Energy[k])))
            << k;
    EXPECT_TRUE(std::signbit(*AngleFromEnergy(c, -1e20f)) != std::signbit(*AngleFromEnergy(c, 1e20f)));
}

} // namespace
