// The two encoder commands on the store: the angles replaced by the encoder readings, and the
// angles corrected by the smoothed difference encoder - commanded angle.
#include "correct/EncoderCorrection.h"

#include "AngleScan.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Encoder readings of the angles plus a difference given per point.
void SetDifference(Spectrum& s, const std::function<double(int)>& d)
{
    for (int i = 1; i <= s.numPoints(); ++i) s.EncoderAngle[i] = float(double(s.Angle[i]) + d(i));
}

// Every point's angle moved by d(i), within the rounding of single-precision angles, and every
// energy computed from its angle.
void ExpectMovedBy(const Spectrum& after, const Spectrum& before, const std::function<double(int)>& d,
                   double tolerance, const char* what)
{
    const float c = EnergyConstant(after.DataHeader.Dspacing);
    for (int i = 1; i <= after.numPoints(); ++i) {
        ASSERT_NEAR(after.Angle[i], double(before.Angle[i]) + d(i), tolerance) << what << ", point " << i;
        ASSERT_EQ(after.Energy[i], EnergyFromAngle(c, after.Angle[i])) << what << ", point " << i;
    }
}

// The same readings as an encoder data file would give them, in the order of the measurement.
EncoderFileData FileOf(const Spectrum& s, bool descending)
{
    const int n = s.numPoints();
    EncoderFileData f{QStringLiteral("enc.dat"), FloatArray(1, n), FloatArray(1, n)};
    for (int i = 1; i <= n; ++i) {
        const int p = descending ? n + 1 - i : i;
        f.commanded[i] = s.Angle[p];
        f.encoder[i] = s.EncoderAngle[p];
    }
    return f;
}
}  // namespace

TEST(EncoderCorrection, AConstantDifferenceMovesEveryAngleOfEveryBlockByIt)
{
    Spectrum s = AngleScan(300, 13.0f, 0.0005f, {1, 100, 200});
    const auto delta = [](int) { return 0.002; };
    SetDifference(s, delta);
    s.IsChanged = false;
    const Spectrum before = s;
    const EncoderOutcome r = CorrectAnglesByEncoder(s, nullptr);
    ASSERT_TRUE(r.applied());
    EXPECT_TRUE(r.unfittedBlocks.empty());
    EXPECT_TRUE(UncorrectedNote(r).isEmpty());
    ExpectMovedBy(s, before, delta, 3e-6, "constant");
    EXPECT_FALSE(s.IsChanged);
    EXPECT_EQ(s.Mue, before.Mue);
}

// The filter fits a parabola: a difference quadratic in the point index comes back at every point,
// the first and last m of each block included, for a small window and for the largest (m = 163).
TEST(EncoderCorrection, AQuadraticDifferenceIsReproducedAtEveryPoint)
{
    struct Case {
        const char* what;
        int points;
        float step;
        std::vector<int> blocks;
    };
    const Case cases[] = {
        {"m = 11, two blocks", 300, 0.0005f, {1, 150}},
        {"m = 163", 400, 0.000034f, {1}},
    };
    const auto q = [](int i) { return 1e-3 + 2e-6 * i - 4e-9 * i * i; };
    for (const Case& k : cases) {
        Spectrum s = AngleScan(k.points, 13.0f, k.step, k.blocks);
        SetDifference(s, q);
        const Spectrum before = s;
        ASSERT_TRUE(CorrectAnglesByEncoder(s, nullptr).applied()) << k.what;
        ExpectMovedBy(s, before, q, 5e-6, k.what);
    }
}

// A block the window does not fit keeps its angles, and the person is told which.
TEST(EncoderCorrection, ABlockTooShortForItsWindowKeepsItsAngles)
{
    Spectrum s = AngleScan(300, 13.0f, 0.0005f, {1, 280});  // m = 11; block 2 holds 21 points
    SetDifference(s, [](int) { return 0.002; });
    const Spectrum before = s;
    const EncoderOutcome r = CorrectAnglesByEncoder(s, nullptr);
    ASSERT_TRUE(r.applied());
    EXPECT_EQ(r.unfittedBlocks, std::vector<int>{2});
    EXPECT_TRUE(UncorrectedNote(r).contains(QStringLiteral("ブロック 2 ")));
    for (int i = 1; i < 280; ++i) ASSERT_NEAR(s.Angle[i], double(before.Angle[i]) + 0.002, 3e-6) << i;
    for (int i = 280; i <= 300; ++i) {
        ASSERT_EQ(s.Angle[i], before.Angle[i]) << i;
        ASSERT_EQ(s.Energy[i], before.Energy[i]) << i;
    }
}

// An encoder file lists the points in the order they were measured; a scan from high to low energy
// is turned round so that its first record meets the spectrum's last point.
TEST(EncoderCorrection, AFileListedFromHighToLowEnergyIsReversed)
{
    const auto d = [](int i) { return 1e-3 + 1e-5 * i; };
    using Command = EncoderOutcome (*)(Spectrum&, const EncoderFileData*);
    const std::pair<const char*, Command> commands[] = {{"from encoder", AnglesFromEncoder},
                                                        {"encoder referenced", CorrectAnglesByEncoder}};
    for (auto [what, command] : commands) {
        for (bool descending : {false, true}) {
            Spectrum s = AngleScan(200, 13.0f, 0.0005f, {1, 100});
            SetDifference(s, d);
            const EncoderFileData file = FileOf(s, descending);
            s.EncoderAngle.redim(1, 1);  // the raw file carried no readings
            const Spectrum before = s;
            ASSERT_TRUE(command(s, &file).applied()) << what;
            ExpectMovedBy(s, before, d, 3e-6, what);
            EXPECT_EQ(s.EncoderAngle.count(), 200);
            EXPECT_NEAR(s.EncoderAngle[1], double(before.Angle[1]) + d(1), 1e-6) << what;
        }
    }
}

TEST(EncoderCorrection, AnglesFromTheEncoderAreTheReadingsThemselves)
{
    Spectrum s = AngleScan(100);
    SetDifference(s, [](int i) { return 1e-4 * (i % 7); });
    const Spectrum before = s;
    ASSERT_TRUE(AnglesFromEncoder(s, nullptr).applied());
    EXPECT_EQ(s.Angle, before.EncoderAngle);
    EXPECT_EQ(s.EncoderAngle, before.EncoderAngle);
    ExpectMovedBy(
        s, before, [&](int i) { return double(before.EncoderAngle[i]) - double(before.Angle[i]); }, 0,
        "copy");
}

// Nothing changes when the command cannot run or would leave a point without a usable angle.
TEST(EncoderCorrection, RefusalsChangeNothing)
{
    using Command = EncoderOutcome (*)(Spectrum&, const EncoderFileData*);
    struct Case {
        const char* what;
        Command command;
        std::function<void(Spectrum&)> setUp;
        EncoderOutcome::Status status;
    };
    const Case cases[] = {
        {"angles below zero", CorrectAnglesByEncoder,
         [](Spectrum& s) { SetDifference(s, [](int) { return -20.0; }); }, EncoderOutcome::Status::Refused},
        {"a reading of zero", AnglesFromEncoder, [](Spectrum& s) { s.EncoderAngle[50] = 0; },
         EncoderOutcome::Status::Refused},
        {"no readings", AnglesFromEncoder, [](Spectrum& s) { s.EncoderAngle.redim(1, 1); },
         EncoderOutcome::Status::Refused},
        {"no readings", CorrectAnglesByEncoder, [](Spectrum& s) { s.EncoderAngle.redim(1, 1); },
         EncoderOutcome::Status::Refused},
        {"no block to smooth", CorrectAnglesByEncoder,
         [](Spectrum& s) {
             s = AngleScan(50, 13.0f, 0.00001f);
             SetDifference(s, [](int) { return 0.001; });
         },
         EncoderOutcome::Status::NoBlocks},
    };
    for (const Case& k : cases) {
        Spectrum s = AngleScan(100, 13.0f, 0.0005f);
        k.setUp(s);
        const Spectrum before = s;
        const EncoderOutcome r = k.command(s, nullptr);
        EXPECT_EQ(r.status, k.status) << k.what;
        EXPECT_EQ(r.message.isEmpty(), k.status == EncoderOutcome::Status::NoBlocks) << k.what;
        EXPECT_EQ(s.Angle, before.Angle) << k.what;
        EXPECT_EQ(s.Energy, before.Energy) << k.what;
        EXPECT_EQ(s.EncoderAngle, before.EncoderAngle) << k.what;
    }
}
