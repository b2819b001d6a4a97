/*
 * Builds SPring-8 measurement files in memory, alters them and checks what ReadSpring8File makes
 * of their bytes. The usual path is Scan, a change to the struct it returns, Spring8FileBytes,
 * then ReadBytes, which starts from the spectrum of Before so that untouched fields can be told
 * from fields that were set. The ScriptedPrompter must hold its expected messages before the read
 * begins. Expected values are worked out here from the same synthetic points, mostly through
 * ExpectPoint. Spectrum arrays and header blocks count from 1, the synthetic points and blocks
 * from 0, which is why indices shift by one between them.
 */
#include "base/Cp932.h"
#include "import/FormatCode.h"
#include "import/LoadRawFile.h"
#include "import/ReadSpring8.h"
#include "store/EnergyAngle.h"
#include "synth/Spring8Synth.h"

#include "support/ReaderTesting.h"
#include "support/ScriptedPrompter.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The title tells the kinds of message apart: this one goes with a refused file, kFileTitle with a
// warning after which reading goes on, and kRawTitle with a single dropped point. kCaption belongs
// to the conditions display.
const QString kSpring8Title = QStringLiteral("SPring-8測定データ読み込み");
const QString kFileTitle = QStringLiteral("SPring-8測定データファイル");
const QString kRawTitle = QStringLiteral("測定生データ読み込み");
const QString kCaption = QStringLiteral("SPring-8 BL01B1 測定データ");

// 40 points over the Cu K edge: 10 pre-edge points, 18 over the edge, 12 EXAFS points counted 2 s.
Spring8SynthFile Scan(const char* version, const char* mode = "Transmission")
{
    SynthScan scan;
    scan.points = 40;
    scan.startEnergy = 8900;
    scan.endEnergy = 9100;
    return MakeSpring8Synth(QLatin1String(version), QLatin1String(mode), scan);
}

// The spectrum a previous file left: fields a SPring-8 file does not set carry values of their own.
Spectrum Before()
{
    Spectrum s;
    MeasHeader& h = s.DataHeader;
    MeasHeader::setText(h.SpectrumTitle, QStringLiteral("X-ray Abs. Spectr.(Photon Energy/eV)"));
    MeasHeader::setText(h.SpareText, QStringLiteral("ab"));
    h.MonoExtra = 7.5f;
    h.EdgeJump = 1.25f;
    h.Spare1 = 3.0f;
    // Three points, so that a read of 40 has to resize the arrays and replace this count; a
    // leftover size would show up in the count checks.
    h.NumPoints = 3;
    h.NumBlocks = 1;
    s.dimensionPoints(3, true, false);
    for (int k = 1; k <= 3; ++k) s.Mue[k] = float(k);
    return s;
}

ReadResult ReadBytes(const QByteArray& bytes, ScriptedPrompter& prompter)
{
    return ReadBytesWith(ReadSpring8File, bytes, prompter, Before(), QStringLiteral("CU001.DAT"));
}

// Bragg's law in double precision, with the lattice spacing 3.13551 that the header test expects
// in Dspacing. An angle of 12.72 degrees gives about 8979 eV, the Cu K edge. Energy falls as the
// angle grows, so a scan upwards in energy runs downwards in angle.
double EnergyOf(double angle) { return 6199.21363779003 / 3.13551 / std::sin(angle * M_PI / 180.0); }
double TransmissionMue(const Spring8SynthPoint& p) { return std::log(p.io / p.i); }
// Shared by fluorescence and electron yield. A zero p.i is a valid 0 here, whereas in
// TransmissionMue it would make the logarithm infinite; that is why the two kinds of mode reject
// different points.
double YieldMue(const Spring8SynthPoint& p) { return p.i / p.io; }

// Point k of the spectrum holds the file's point p, counted for `seconds`.
void ExpectPoint(const Spectrum& s, int k, const Spring8SynthPoint& p, double mue, double seconds, bool encoder)
{
    SCOPED_TRACE(testing::Message() << "point " << k);
    EXPECT_FLOAT_EQ(s.Angle[k], float(p.angle));
    // The tolerance is relative because the spectrum holds floats: near 9000 eV neighbouring
    // floats lie about 0.001 apart, and 2e-6 of the energy allows about 0.018.
    EXPECT_NEAR(s.Energy[k], EnergyOf(p.angle), 2e-6 * EnergyOf(p.angle));
    // Absolute up to 1 and relative above it: an absorption of 0.5 may be off by 1e-6, one of 3 by
    // 3e-6. Without the lower bound, a value of zero would have no tolerance at all.
    EXPECT_NEAR(s.Mue[k], mue, 1e-6 * std::max(1.0, std::abs(mue)));
    EXPECT_EQ(s.MueOrg[k], s.Mue[k]);
    EXPECT_NEAR(s.IoRate[k], p.io / seconds, 1e-6 * p.io / seconds);
    EXPECT_NEAR(s.IRate[k], p.i / seconds, 1e-6 * std::max(1.0, p.i / seconds));
    // Without encoder readings the array has a single element, so reading element k would run past
    // its end. Callers pass true for v1b files and false for v1a.
    if (encoder) {
        EXPECT_FLOAT_EQ(s.EncoderAngle[k], float(p.encoder));
    }
}

} // namespace

struct ModeCase {
    const char* version;
    const char* mode;
    // What the mode puts in front of the spectrum title: nothing for transmission, "F-" for
    // fluorescence, "E-" for electron yield.
    const char* prefix;
};

class Spring8Modes : public testing::TestWithParam<ModeCase> {};

TEST_P(Spring8Modes, ReadsHeaderAndEveryPoint)
{
    const ModeCase c = GetParam();
    const bool v1b = QLatin1String(c.version) == QLatin1String("v1b");
    const Spring8SynthFile f = Scan(c.version, c.mode);
    ScriptedPrompter prompter;
    prompter.expectConditions(kCaption);
    const ReadResult r = ReadBytes(Spring8FileBytes(f), prompter);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.outcome.modePrefix, QLatin1String(c.prefix));
    EXPECT_EQ(r.outcome.encoderEnabled, std::optional<bool>(v1b));

    const MeasHeader& h = r.spectrum.DataHeader;
    // Text fields are compared with their padding, since they have fixed widths: the nine
    // characters of CU001.DAT are followed by three blanks to make twelve. An expected value
    // without the blanks would fail.
    EXPECT_EQ(h.StationName, QStringLiteral("SP8-BL01B1  "));
    EXPECT_EQ(h.DataFileName, QStringLiteral("CU001.DAT   ")) << "the file-name part of the path in the header";
    EXPECT_EQ(h.MeasDate, QStringLiteral("01-05-12"));
    EXPECT_EQ(h.MeasTime, QStringLiteral("14:32   "));
    EXPECT_EQ(h.SampleText, FixedWidth(QStringLiteral("銅箔 Cu foil 10um"), 65));
    EXPECT_FLOAT_EQ(h.RingEnergy, 8.0f);
    EXPECT_FLOAT_EQ(h.RingCurrent, 99.7f);
    EXPECT_EQ(h.CrystalName, QStringLiteral("Si(111)   "));
    EXPECT_FLOAT_EQ(h.Dspacing, 3.13551f);
    EXPECT_FLOAT_EQ(h.DarkIo, 12.5f);
    EXPECT_FLOAT_EQ(h.DarkI, 8.25f);
    EXPECT_EQ(h.EdgeElement, QStringLiteral("Cu"));
    EXPECT_EQ(h.EdgeShell, QStringLiteral("K "));
    EXPECT_FLOAT_EQ(h.EdgeEnergy, 8979.0f);
    EXPECT_FLOAT_EQ(h.StartAngle, float(f.startAngle));
    EXPECT_FLOAT_EQ(h.ScanEnd, float(f.scanEnd));
    EXPECT_EQ(h.Repetition, 1);
    ASSERT_EQ(h.NumBlocks, 3);
    for (int b = 1; b <= 3; ++b) {
        const Spring8SynthBlock& fb = f.blocks[b - 1];
        EXPECT_FLOAT_EQ(h.block(b).StartValue, float(fb.start));
        EXPECT_FLOAT_EQ(h.block(b).StepValue, float(fb.step));
        EXPECT_EQ(h.block(b).PointCount, fb.points);
        EXPECT_FLOAT_EQ(h.block(b).CountTime, float(fb.countTime)) << "the time of the block's last line";
    }
    // Fields of the previous file that this format does not set.
    const MeasHeader before = Before().DataHeader;
    EXPECT_EQ(h.SpectrumTitle, before.SpectrumTitle) << "the dispatcher titles the spectrum";
    EXPECT_EQ(h.SpareText, before.SpareText);
    EXPECT_EQ(h.MonoExtra, before.MonoExtra);
    EXPECT_EQ(h.EdgeJump, before.EdgeJump);
    EXPECT_EQ(h.Spare1, before.Spare1);

    ASSERT_EQ(h.NumPoints, 40);
    // The arrays must have grown from the three points of Before to exactly 40, including WaveNo
    // and Chi, whose values are not looked at here.
    for (const FloatArray* a : {&r.spectrum.Angle, &r.spectrum.Energy, &r.spectrum.Mue, &r.spectrum.MueOrg,
                                &r.spectrum.IRate, &r.spectrum.IoRate, &r.spectrum.WaveNo, &r.spectrum.Chi})
        EXPECT_EQ(a->count(), 40);
    EXPECT_EQ(r.spectrum.EncoderAngle.count(), v1b ? 40 : 1) << "one element: no encoder readings";
    const bool transmission = QLatin1String(c.mode) == QLatin1String("Transmission");
    for (int k = 1; k <= 40; ++k) {
        const Spring8SynthPoint& p = f.points[k - 1];
        // The file counts time in tenths of a second, so a time10 of 20 means 2 s, and the rates
        // are the intensities divided by that.
        ExpectPoint(r.spectrum, k, p, transmission ? TransmissionMue(p) : YieldMue(p), p.time10 * 0.1, v1b);
    }
}

INSTANTIATE_TEST_SUITE_P(VersionsAndModes, Spring8Modes,
                         testing::Values(ModeCase{"v1b", "Transmission", ""}, ModeCase{"v1b", "Fluorescence", "F-"},
                                         ModeCase{"v1b", "ElectronYield", "E-"}, ModeCase{"v1a", "Transmission", ""},
                                         ModeCase{"v1a", "Fluorescence", "F-"}));

TEST(Spring8Reader, DropsPointsWithBadIntensitiesAndStillCountsTheirBlock)
{
    Spring8SynthFile f = Scan("v1b");
    const int endOfBlock1 = f.blocks[0].points;  // line 10
    ASSERT_GT(endOfBlock1, 5);
    f.points[1].io = 0;
    f.points[3].i = 0;
    f.points[4].io = -1;
    f.points[4].i = 0;
    f.points[endOfBlock1 - 1].io = 0;
    // A time of 1.5 s, unlike the 1 s set for the block, shows that the block's time is read from
    // this line even though its point is rejected.
    f.points[endOfBlock1 - 1].time10 = 15;
    ScriptedPrompter prompter;
    prompter.expectConditions(kCaption)
        .expectMessage(QStringLiteral("Io(2) が異常です。データを無視します。"), kRawTitle, MsgIcon::Critical)
        .expectMessage(QStringLiteral("I(4) が異常です。データを無視します。"), kRawTitle, MsgIcon::Critical)
        .expectMessage(QStringLiteral("Io(5) が異常です。データを無視します。"), kRawTitle, MsgIcon::Critical)
        .expectMessage(QStringLiteral("I(5) が異常です。データを無視します。"), kRawTitle, MsgIcon::Critical)
        .expectMessage(QStringLiteral("Io(%1) が異常です。データを無視します。").arg(endOfBlock1), kRawTitle,
                       MsgIcon::Critical);
    const ReadResult r = ReadBytes(Spring8FileBytes(f), prompter);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.spectrum.DataHeader.NumPoints, 36);
    EXPECT_EQ(r.spectrum.Mue.count(), 36);
    EXPECT_FLOAT_EQ(r.spectrum.DataHeader.block(1).CountTime, 1.5f)
        << "taken from the rejected last line of block 1";
    int k = 0;
    for (int line = 1; line <= 40; ++line) {
        if (line == 2 || line == 4 || line == 5 || line == endOfBlock1) continue;
        const Spring8SynthPoint& p = f.points[line - 1];
        ExpectPoint(r.spectrum, ++k, p, TransmissionMue(p), p.time10 * 0.1, true);
    }
}

TEST(Spring8Reader, FluorescenceKeepsAZeroYieldAndDropsAZeroIo)
{
    Spring8SynthFile f = Scan("v1a", "Fluorescence");
    f.points[1].i = 0;
    f.points[2].io = 0;
    ScriptedPrompter prompter;
    prompter.expectConditions(kCaption).expectMessage(QStringLiteral("Io(3) が異常です。データを無視します。"),
                                                      kRawTitle, MsgIcon::Critical);
    const ReadResult r = ReadBytes(Spring8FileBytes(f), prompter);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.spectrum.DataHeader.NumPoints, 39);
    EXPECT_EQ(r.spectrum.Mue[2], 0.0f);
    EXPECT_FLOAT_EQ(r.spectrum.Angle[3], float(f.points[3].angle));
}

TEST(Spring8Reader, DescendingV1bScanIsReversedAndV1aIsNot)
{
    for (const char* version : {"v1b", "v1a"}) {
        SCOPED_TRACE(version);
        Spring8SynthFile f = Scan(version);
        // The synthetic scan climbs in energy; reversed, its angles climb and its energies fall.
        std::reverse(f.points.begin(), f.points.end());
        // One block replaces the three, starting at the new first angle with a positive step and
        // covering all 40 lines, so that the header agrees with the reversed points.
        f.blocks = {{f.points.front().angle, 0.005, 1.0, 40}};
        ScriptedPrompter prompter;
        prompter.allowReports();
        const ReadResult r = ReadBytes(Spring8FileBytes(f), prompter);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.spectrum.DataHeader.NumPoints, 40);
        const bool v1b = QLatin1String(version) == QLatin1String("v1b");
        for (int k = 1; k <= 40; ++k) {
            // For v1b, point 1 is the last line of the file, index 39, and point 40 the first. For
            // v1a the order of the file stands, so point 1 is index 0.
            const Spring8SynthPoint& p = f.points[v1b ? 40 - k : k - 1];
            ExpectPoint(r.spectrum, k, p, TransmissionMue(p), p.time10 * 0.1, v1b);
        }
        // Compares two truth values: energy must rise from first to last point for v1b, and must
        // not for v1a.
        EXPECT_EQ(r.spectrum.Energy[1] < r.spectrum.Energy[40], v1b);
        EXPECT_FLOAT_EQ(r.spectrum.DataHeader.block(1).StartValue, float(f.points.front().angle))
            << "blocks stay";
    }
}

TEST(Spring8Reader, PointCountFromHeaderBlocksOrTheEndOfTheFile)
{
    struct Case {
        const char* version;
        // The total in the header. The v1a rows give 30 and 0 and still expect 40 points, because
        // that version goes by the sum of its blocks.
        int announced;
        int expected;
    };
    const Case cases[] = {
        {"v1a", 30, 40},  // "v1a" reads up to the blocks' total
        {"v1a", 0, 40},
        {"v1b", 30, 30},  // "v1b" stops at the header's count
        {"v1b", 50, 40},  // a file that ends early keeps what it holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " announcing " << c.announced);
        Spring8SynthFile f = Scan(c.version);
        f.announcedPoints = c.announced;
        ScriptedPrompter prompter;
        prompter.allowReports();
        const ReadResult r = ReadBytes(Spring8FileBytes(f), prompter);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.spectrum.DataHeader.NumPoints, c.expected);
        EXPECT_EQ(r.spectrum.Mue.count(), c.expected);
        // The last point kept must be the line of the same number, which shows that a smaller
        // count cuts the end of the scan and not its beginning.
        EXPECT_FLOAT_EQ(r.spectrum.Angle[c.expected], float(f.points[c.expected - 1].angle));
    }
}

// A scan of 600 lines, more than one call of the number loop reads.
Spring8SynthFile LongScan()
{
    SynthScan scan;
    scan.points = 600;
    scan.startEnergy = 8900;
    scan.endEnergy = 9300;
    return MakeSpring8Synth(QStringLiteral("v1b"), QStringLiteral("Transmission"), scan);
}

// Every point of `part` is the point of `whole` at the same place, to the bit.
void ExpectSamePoints(const Spectrum& part, const Spectrum& whole)
{
    // Fatal, because the loop indexes both spectra up to the size of part; a larger part would
    // read past the end of whole.
    ASSERT_LE(part.numPoints(), whole.numPoints());
    for (int k = 1; k <= part.numPoints(); ++k) {
        SCOPED_TRACE(testing::Message() << "point " << k);
        EXPECT_EQ(part.Angle[k], whole.Angle[k]);
        EXPECT_EQ(part.EncoderAngle[k], whole.EncoderAngle[k]);
        EXPECT_EQ(part.Energy[k], whole.Energy[k]);
        EXPECT_EQ(part.Mue[k], whole.Mue[k]);
        // Compared with Mue of the whole file, which also demands that MueOrg is an exact copy of
        // Mue.
        EXPECT_EQ(part.MueOrg[k], whole.Mue[k]);
        EXPECT_EQ(part.IoRate[k], whole.IoRate[k]);
        EXPECT_EQ(part.IRate[k], whole.IRate[k]);
    }
}

// Many lines are read by one call of the number loop, and again line by line only when the text
// ends within them. A file that ends after any line, or within a line, then keeps every whole line
// it holds, each as the whole file has it, and leaves the text after them as it did.
TEST(Spring8Reader, ALongScanEndingAnywhereKeepsItsWholeLines)
{
    const Spring8SynthFile whole = LongScan();
    ScriptedPrompter wholePrompter;
    wholePrompter.allowReports();
    const ReadResult all = ReadBytes(Spring8FileBytes(whole), wholePrompter);
    ASSERT_TRUE(all.ok);
    ASSERT_EQ(all.spectrum.numPoints(), 600);
    struct Case {
        int lines;          // whole point lines in the file
        int announced;      // the header's point count
        const char* after;  // the text after them
        int expectedPoints;
        // Lines left over once the announced count is reached: 600 lines with 300 announced leave
        // 300, with 256 they leave 344. A file that ends early leaves 0, even when a broken line
        // follows its last whole one.
        int linesNotRead;
    };
    // Line counts next to 256 and 512 make the text end just before, at and just after the edge
    // between two calls of the number loop, where a miscount by one would lose or repeat a line.
    const Case cases[] = {
        {1, 600, "", 1, 0},
        {255, 600, "", 255, 0},
        {256, 600, "", 256, 0},
        {257, 600, "", 257, 0},
        {256, 600, "   13.01234   13.01", 256, 0},  // a line cut within its values
        {300, 600, "   13.01234\r\n", 300, 0},
        {512, 600, "", 512, 0},
        {513, 600, "   1", 513, 0},
        {600, 300, "", 300, 300},  // the header's count ends the points
        {600, 256, "", 256, 344},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.lines << " lines, " << c.announced << " announced, then \"" << c.after << '"');
        Spring8SynthFile f = whole;
        // Only the point lines are cut. The blocks keep the counts of the whole scan, so the
        // header describes more lines than the file holds.
        f.points.resize(c.lines);
        f.announcedPoints = c.announced;
        ScriptedPrompter prompter;
        prompter.allowReports();
        const ReadResult r = ReadBytes(Spring8FileBytes(f) + c.after, prompter);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.spectrum.numPoints(), c.expectedPoints);
        EXPECT_EQ(r.outcome.linesNotRead, c.linesNotRead);
        ExpectSamePoints(r.spectrum, all.spectrum);
    }
}

// Points dropped and blocks ended on either side of the edge between two calls of the number
// loop: the messages come in the order of the lines, each block takes the time of its last line,
// and every kept point holds what the per-point formulas give, to the bit.
TEST(Spring8Reader, ALongScanKeepsEveryPointToTheBit)
{
    Spring8SynthFile f = LongScan();
    f.blocks.resize(3);
    f.blocks[0].points = 256;
    f.blocks[1].points = 1;
    f.blocks[2].points = 343;
    f.points[255].time10 = 15;
    f.points[256].time10 = 25;
    f.points[599].time10 = 35;
    f.points[255].io = 0;     // line 256
    f.points[256].i = 0;      // line 257
    // The sine of a zero angle is zero, which gives no finite energy, so the line is reported by
    // its angle and not by an intensity.
    f.points[511].angle = 0;  // line 512
    ScriptedPrompter prompter;
    prompter.allowReports()
        .expectMessage(QStringLiteral("Io(256) が異常です。データを無視します。"), kRawTitle,
                       MsgIcon::Critical)
        .expectMessage(QStringLiteral("I(257) が異常です。データを無視します。"), kRawTitle,
                       MsgIcon::Critical)
        .expectMessage(QStringLiteral("θ(512) が異常です。データを無視します。"), kRawTitle,
                       MsgIcon::Critical);
    const ReadResult r = ReadBytes(Spring8FileBytes(f), prompter);
    ASSERT_TRUE(r.ok);
    const Spectrum& s = r.spectrum;
    ASSERT_EQ(s.numPoints(), 597);
    EXPECT_EQ(s.DataHeader.block(1).CountTime, 1.5f);
    EXPECT_EQ(s.DataHeader.block(2).CountTime, 2.5f);
    EXPECT_EQ(s.DataHeader.block(3).CountTime, 3.5f);
    // The exact comparisons below need the same energy functions and the same float spacing;
    // EnergyOf works in double throughout and would agree only within its tolerance.
    const float c = EnergyConstant(3.13551f);
    int k = 0;
    for (int line = 1; line <= 600; ++line) {
        if (line == 256 || line == 257 || line == 512) continue;
        const Spring8SynthPoint& p = f.points[line - 1];
        const float angle = float(p.angle);
        // The order of roundings matters for equality to the bit: 0.1 has no exact binary form, so
        // the product is taken in double, rounded to float, and only then widened again for the
        // division of the rates.
        const float time = float(double(float(p.time10)) * 0.1);
        ++k;
        SCOPED_TRACE(testing::Message() << "line " << line);
        EXPECT_EQ(s.Angle[k], angle);
        EXPECT_EQ(s.EncoderAngle[k], float(p.encoder));
        EXPECT_EQ(s.Energy[k], EnergyFromAngle(c, angle));
        // The logarithm is taken in double and rounded once. Rounding io and i to float first
        // could change the last bit.
        EXPECT_EQ(s.Mue[k], float(std::log(p.io / p.i)));
        EXPECT_EQ(s.MueOrg[k], s.Mue[k]);
        EXPECT_EQ(s.IoRate[k], float(p.io / double(time)));
        EXPECT_EQ(s.IRate[k], float(p.i / double(time)));
    }
}

TEST(Spring8Reader, V1aWithoutFirstCountingTimeUsesTheBlocksSetTimes)
{
    Spring8SynthFile f = Scan("v1a");
    for (Spring8SynthPoint& p : f.points) p.time10 = 50;  // ignored: the blocks' times rule
    // A zero time on the first line alone makes the reader turn to the block times. The 5 s on the
    // other lines are bait: if they were used, the rates would differ from those expected below.
    f.points[0].time10 = 0;
    ScriptedPrompter prompter;
    prompter.expectConditions(kCaption).expectMessage(
        QStringLiteral("積算時間が0以下です。測定パラメータの設定値を使用します。"), kFileTitle, MsgIcon::Exclamation);
    const ReadResult r = ReadBytes(Spring8FileBytes(f), prompter);
    ASSERT_TRUE(r.ok);
    // Runs on across the blocks and is not reset: block 1 covers indices 0 to 9, block 2 10 to 27
    // and block 3 28 to 39. Each line is checked against the set time of its own block.
    int line = 0;
    for (int b = 1; b <= 3; ++b) {
        EXPECT_FLOAT_EQ(r.spectrum.DataHeader.block(b).CountTime, float(f.blocks[b - 1].countTime))
            << "left as set";
        for (int n = 0; n < f.blocks[b - 1].points; ++n, ++line) {
            const Spring8SynthPoint& p = f.points[line];
            ExpectPoint(r.spectrum, line + 1, p, TransmissionMue(p), f.blocks[b - 1].countTime, false);
        }
    }
}

TEST(Spring8Reader, ZeroCountingTimeOfAPointNeverDividesByZero)
{
    Spring8SynthFile f = Scan("v1b");
    // This point falls back on its block's set time, so its rates are the intensities over 1 s.
    f.points[4].time10 = 0;     // block 1, set to 1 s
    f.blocks[2].countTime = 0;  // the EXAFS block has no set time either
    f.points[35].time10 = 0;
    ScriptedPrompter prompter;
    prompter.allowReports();
    const ReadResult r = ReadBytes(Spring8FileBytes(f), prompter);
    ASSERT_TRUE(r.ok);
    ExpectPoint(r.spectrum, 5, f.points[4], TransmissionMue(f.points[4]), 1.0, true);
    EXPECT_EQ(r.spectrum.IoRate[36], 0.0f) << "no time at all: no rate";
    EXPECT_EQ(r.spectrum.IRate[36], 0.0f);
    EXPECT_NEAR(r.spectrum.Mue[36], TransmissionMue(f.points[35]), 1e-6) << "the absorption needs no time";
    for (int k = 1; k <= 40; ++k)
        EXPECT_TRUE(std::isfinite(r.spectrum.IoRate[k]) && std::isfinite(r.spectrum.IRate[k])) << k;
}

TEST(Spring8Reader, UnknownModeWarnsAndTakesTheFilesOwnAbsorption)
{
    Spring8SynthFile f = Scan("v1b", "transmission");  // lower case is no mode the beamline writes
    // In a known mode this line would be dropped with a message. Here no such message is scripted
    // and all 40 points are expected, because the absorption comes from the file's own column and
    // needs no Io.
    f.points[2].io = 0;
    ScriptedPrompter prompter;
    prompter.expectConditions(kCaption).expectMessage(QStringLiteral("測定モードが不明です。\r\n測定モード transmission"),
                                                      kFileTitle, MsgIcon::Exclamation);
    const ReadResult r = ReadBytes(Spring8FileBytes(f), prompter);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.outcome.modePrefix, QString());
    ASSERT_EQ(r.spectrum.DataHeader.NumPoints, 40) << "every point is kept, unchecked";
    // mut is the absorption written in the file itself, so neither the logarithm nor the ratio of
    // the intensities applies.
    for (int k = 1; k <= 40; ++k) EXPECT_FLOAT_EQ(r.spectrum.Mue[k], float(f.points[k - 1].mut)) << k;
}

TEST(Spring8Reader, AbsorbingElementIsASymbolOrBlanks)
{
    // Unknown symbols such as "Xx " and "Q  " become two blanks in the header, unlike in
    // ElementNumber, which returns 0 but leaves the normalised text in its argument. Known ones
    // are trimmed, given their usual case and padded to two characters.
    const std::pair<const char*, const char*> cases[] = {
        {"Cu ", "Cu"}, {"cu ", "Cu"}, {"CU ", "Cu"}, {"Fe", "Fe"}, {" k ", "K "}, {"Xx ", "  "}, {"Q  ", "  "}, {"   ", "  "},
    };
    for (const auto& [field, element] : cases) {
        SCOPED_TRACE(field);
        Spring8SynthFile f = Scan("v1b");
        f.element = QLatin1String(field);
        ScriptedPrompter prompter;
        prompter.allowReports();
        const ReadResult r = ReadBytes(Spring8FileBytes(f), prompter);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.spectrum.DataHeader.EdgeElement, QLatin1String(element));
    }
}

TEST(Spring8Reader, EveryLineEndReadsAlike)
{
    for (const char* version : {"v1a", "v1b"}) {
        Spring8SynthFile f = Scan(version);
        ScriptedPrompter reference;
        reference.allowReports();
        // The file as built, with CR LF line ends, is the reference; the other two line ends must
        // give an equal header, equal values and the same conditions text.
        const ReadResult crlf = ReadBytes(Spring8FileBytes(f), reference);
        ASSERT_TRUE(crlf.ok);
        for (const char* end : {"\n", "\r"}) {
            SCOPED_TRACE(testing::Message() << version << (end[0] == '\n' ? " LF" : " CR"));
            f.lineEnd = end;
            ScriptedPrompter prompter;
            prompter.allowReports();
            const ReadResult r = ReadBytes(Spring8FileBytes(f), prompter);
            ASSERT_TRUE(r.ok);
            EXPECT_EQ(r.spectrum.DataHeader, crlf.spectrum.DataHeader);
            EXPECT_EQ(r.spectrum.Mue, crlf.spectrum.Mue);
            EXPECT_EQ(r.spectrum.IoRate, crlf.spectrum.IoRate);
            EXPECT_EQ(prompter.lastConditionsText(), reference.lastConditionsText());
        }
    }
}

// Only the rest of the header's last line is passed over: a header whose last bytes end that line
// is followed at once by the block values.
TEST(Spring8Reader, HeaderEndingItsLastLineIsFollowedByTheBlocks)
{
    for (const char* version : {"v1a", "v1b"}) {
        SCOPED_TRACE(version);
        Spring8SynthFile f = Scan(version);
        ScriptedPrompter reference;
        reference.allowReports();
        const ReadResult usual = ReadBytes(Spring8FileBytes(f), reference);
        ASSERT_TRUE(usual.ok);
        f.headerEndsLine = true;
        ScriptedPrompter prompter;
        prompter.allowReports();
        const ReadResult r = ReadBytes(Spring8FileBytes(f), prompter);
        ASSERT_TRUE(r.ok);
        // If a whole line were passed over after the header regardless, the first block's line
        // would be lost and the start value of block 2 would appear here.
        EXPECT_FLOAT_EQ(r.spectrum.DataHeader.block(1).StartValue, float(f.blocks[0].start))
            << "block 1 is not skipped";
        EXPECT_EQ(r.spectrum.DataHeader, usual.spectrum.DataHeader);
        EXPECT_EQ(r.spectrum.Mue, usual.spectrum.Mue);
        EXPECT_EQ(r.spectrum.Angle, usual.spectrum.Angle);
    }
}

// The header is counted in bytes of CR LF lines while the body is read as it stands: a file whose
// header's last line ends exactly at the header's end, or whose line end straddles it (its CR the
// header's last byte), reads alike with every line end.
TEST(Spring8Reader, HeaderEndReadsAlikeWithEveryLineEnd)
{
    for (const char* version : {"v1a", "v1b"}) {
        const Spring8SynthFile f = Scan(version);
        ScriptedPrompter reference;
        reference.allowReports();
        const ReadResult usual = ReadBytes(Spring8FileBytes(f), reference);
        ASSERT_TRUE(usual.ok);
        // Header length in bytes, with each line end counted as CR LF. A file with
        // single-character line ends has a shorter header, so cutting it at this raw offset would
        // take in part of the body.
        const qsizetype headerSize = QLatin1String(version) == QLatin1String("v1a") ? 457 : 499;
        Spring8SynthFile endsLine = f;
        endsLine.headerEndsLine = true;
        QByteArray straddles = Spring8FileBytes(f);
        // The edit below relies on the header's last byte being a blank with the line end right
        // after it. If the layout changed, this stops the test before it builds a wrong file.
        ASSERT_EQ(straddles.mid(headerSize - 1, 3), QByteArray(" \r\n"));
        // Three bytes become two: the blank goes, CR moves into the header's last byte and LF
        // becomes the first byte after it. For v1b these are offsets 498 and 499.
        straddles.replace(headerSize - 1, 3, "\r\n");
        const std::pair<const char*, QByteArray> headers[] = {{"ends its line", Spring8FileBytes(endsLine)},
                                                              {"straddled", straddles}};
        for (const auto& [name, crlf] : headers) {
            for (const char* end : {"\r\n", "\n", "\r"}) {
                // For the one-character ends, end[1] is the terminating zero and counts as false,
                // so only CR LF takes the first branch.
                SCOPED_TRACE(testing::Message() << version << ", header " << name << ", line end "
                                                << (end[1]           ? "CR LF"
                                                    : end[0] == '\n' ? "LF"
                                                                     : "CR"));
                QByteArray bytes = crlf;
                // Converts header and body together, after the header's end was arranged in CR LF
                // form. The straddling pair thus becomes a single character too.
                bytes.replace("\r\n", end);
                ScriptedPrompter prompter;
                prompter.allowReports();
                const ReadResult r = ReadBytes(bytes, prompter);
                ASSERT_TRUE(r.ok);
                EXPECT_EQ(r.spectrum.DataHeader, usual.spectrum.DataHeader);
                EXPECT_EQ(r.spectrum.Angle, usual.spectrum.Angle);
                EXPECT_EQ(r.spectrum.Mue, usual.spectrum.Mue);
                EXPECT_EQ(r.spectrum.IRate, usual.spectrum.IRate);
                EXPECT_EQ(r.outcome.linesNotRead, usual.outcome.linesNotRead);
            }
        }
    }
}

// Files the reader refuses: the dispatcher reports the failure and the loaded spectrum stays.
TEST(Spring8Reader, RefusedFilesLeaveTheLoadedSpectrum)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList ownMessages;  // before the dispatcher's, all critical
    };
    // Applies one change to a fresh v1b scan, so that a row differs from a readable file only in
    // what its name says.
    const auto bytesOf = [](auto change) {
        Spring8SynthFile f = Scan("v1b");
        change(f);
        return Spring8FileBytes(f);
    };
    // Two rows cut this sound file short: one at 480 bytes, inside the 499-byte header, the other
    // after the first line end found from byte 520 on, past the header but before the blocks are
    // complete.
    const QByteArray good = Spring8FileBytes(Scan("v1b"));
    const QString version = QStringLiteral("データファイル形式のバージョンが違います。");
    const QString station = QStringLiteral("SPring-8 BL01B1 のデータではありません。");
    const Case cases[] = {
        {"other version", bytesOf([](Spring8SynthFile& f) { f.version = QStringLiteral("v2a"); }), {version}},
        {"other station",
         bytesOf([](Spring8SynthFile& f) { f.station = QStringLiteral("SPring-8 BL02B1"); }),
         {station}},
        {"eleven blocks", bytesOf([](Spring8SynthFile& f) { f.announcedBlocks = 11; }), {}},
        {"no block", bytesOf([](Spring8SynthFile& f) { f.announcedBlocks = 0; }), {}},
        {"no point announced",
         bytesOf([](Spring8SynthFile& f) { f.announcedPoints = 0; }),
         {QStringLiteral("全データ数が不正です。0")}},
        // 65576 is 40 in 16 bits: a count that wrapped would read the file as if it were sound.
        {"more points than the store holds",
         bytesOf([](Spring8SynthFile& f) { f.announcedPoints = 65576; }),
         {QStringLiteral("全データ数が不正です。65576")}},
        {"v1a blocks beyond the store",
         bytesOf([](Spring8SynthFile& f) {
             f.version = QStringLiteral("v1a");
             // Each count fits in 16 signed bits, whose largest value is 32767, but the sum with
             // the 12 points of block 3 is 60012. The sum is what has to be checked, as v1a takes
             // its point count from the blocks.
             f.blocks[0].points = 30000;
             f.blocks[1].points = 30000;
         }),
         {QStringLiteral("全データ数が不正です。%1").arg(30000 + 30000 + Scan("v1a").blocks[2].points)}},
        {"no lattice spacing",
         bytesOf([](Spring8SynthFile& f) {
             f.crystal = QStringLiteral("Ge(111)");
             f.dspacing = 0;
         }),
         {}},
        {"header cut short", good.left(480), {}},
        {"file ends in the blocks", good.left(good.indexOf("\r\n", 520) + 2), {}},
        {"no usable point",
         bytesOf([](Spring8SynthFile& f) {
             // Both lines are rejected one by one with their usual messages; the file is refused
             // only because no point remains after them.
             f.points.resize(2);
             f.blocks = {{f.points[0].angle, -0.005, 1, 2}};
             for (Spring8SynthPoint& p : f.points) p.io = 0;
         }),
         {QStringLiteral("Io(1) が異常です。データを無視します。"),
          QStringLiteral("Io(2) が異常です。データを無視します。")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter prompter;
        prompter.allowReports();
        for (const QString& text : c.ownMessages)
            prompter.expectMessage(text, text.startsWith(u'I') ? kRawTitle : kSpring8Title, MsgIcon::Critical);
        // A fatal failure inside a helper only leaves the helper. The wrapper makes it end this
        // test as well, before further rows run.
        ASSERT_NO_FATAL_FAILURE(ExpectRefusedUnderDispatcher(FormatSpring8, ReadSpring8File, c.bytes, Before(), prompter));
    }
}

TEST(Spring8Reader, DetectedTitledAndEncoderCommandsSet)
{
    for (const auto& [version, mode, title, encoder] :
         {std::tuple{"v1b", "Fluorescence", "F-SPring-8(Bragg Angle/degree)", true},
          std::tuple{"v1a", "Transmission", "SPring-8(Bragg Angle/degree)", false}}) {
        SCOPED_TRACE(version);
        Spectrum spectrum = Before();
        LoadResult result;
        ASSERT_NO_FATAL_FAILURE(DetectAndLoad(FormatSpring8, ReadSpring8File, Spring8FileBytes(Scan(version, mode)),
                                              QStringLiteral("CU001.DAT"), spectrum, result));
        // The mode prefix stands directly before the common title, and the result is padded to 40
        // characters.
        EXPECT_EQ(spectrum.DataHeader.SpectrumTitle, FixedWidth(QLatin1String(title), 40));
        EXPECT_EQ(result.encoderCommandsEnabled, encoder);
        EXPECT_TRUE(spectrum.HasIntensity);
    }
}

TEST(Spring8Reader, PointsWithoutAFinitePositiveEnergyAreDropped)
{
    Spring8SynthFile f = Scan("v1a");
    // Only the angle is spoilt and the intensities stay good, so the drop can come only from the
    // energy check.
    f.points[2].angle = 0;
    ScriptedPrompter prompter;
    prompter.allowReports().expectMessage(QStringLiteral("θ(3) が異常です。データを無視します。"), kRawTitle,
                                          MsgIcon::Critical);
    const ReadResult r = ReadBytes(Spring8FileBytes(f), prompter);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.spectrum.numPoints(), f.points.size() - 1);
    EXPECT_FLOAT_EQ(r.spectrum.Angle[3], float(f.points[3].angle));
}
