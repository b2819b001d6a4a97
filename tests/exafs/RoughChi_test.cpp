/*
 * Checks the extraction of chi from mu x on synthetic spectra whose mu x is a known function of k,
 * so that no measured data are needed. MakeChiSpectrum supplies a spectrum with its edge at point
 * 3 and its region from point 5. The tests then move the region, the edge or some energies, call
 * CalcRoughChi and look at its status and at WaveNo, MueBack, Chi and ChiOrg. RefreshMueAt and
 * RefreshChiAt come after a finished extraction, because they work with its k and background. The
 * last test calls the polynomial fit directly.
 */
#include "exafs/RoughChi.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr float kE0 = 8979.0f;

// Points whose mu x is the given function of k: the edge at point 3, then points whose
// energies rise by `step` eV.
template <typename MueOfK>
Spectrum MakeChiSpectrum(int n, MueOfK mueOfK, float step = 5.0f)
{
    Spectrum s;
    s.dimensionPoints(n, false, false);
    for (int i = 1; i <= n; ++i) {
        // Points 1 and 2 lie below the edge, at -10 and -5 eV with the default step, and point 3
        // is exactly kE0. Below the edge there is no real wave number, so the next line gives
        // those points k = 0.
        s.Energy[i] = kE0 + step * float(i - 3);
        const float k = s.Energy[i] >= kE0 ? WaveNumber(s.Energy[i], kE0) : 0.0f;
        s.Mue[i] = mueOfK(k);
    }
    // Comes after the loop so that MueOrg holds the finished curve, which the edit test compares
    // with. The edge and region are set last, after the reset, so they hold whatever the reset
    // does.
    s.keepOriginalMue();
    s.resetAfterOpen();
    s.EdgePoint = 3;
    s.ChiFirst = 5;
    s.ChiLast = n;
    return s;
}

float Quartic(float k)
{
    return 1.5f - 0.02f * k + 0.003f * k * k - 0.0004f * k * k * k + 0.00001f * k * k * k * k;
}
// The lower bound of 1 on the divisor avoids 0/0 at the edge, where the result is then exactly 1.
float Oscillating(float k) { return 1.0f + 0.05f * std::sin(2.0f * k) / std::max(k, 1.0f); }

void ExpectAllFinite(const Spectrum& s)
{
    for (const FloatArray* a : {&s.WaveNo, &s.MueBack, &s.Chi, &s.ChiOrg})
        for (int i = a->lo(); i <= a->hi(); ++i) EXPECT_TRUE(std::isfinite((*a)[i])) << i;
}

}  // namespace

TEST(RoughChi, WaveNumberOfAHundredElectronVolts)
{
    // k is the square root of 0.26247 times the energy above the edge in eV: 26.247 gives 5.1232.
    EXPECT_NEAR(WaveNumber(kE0 + 100.0f, kE0), 5.1232f, 0.0001f);
    EXPECT_EQ(WaveNumber(kE0, kE0), 0.0f);
}

TEST(RoughChi, AQuarticInKHasNoChi)
{
    Spectrum s = MakeChiSpectrum(200, Quartic);
    ASSERT_EQ(CalcRoughChi(s), RoughChiStatus::Done);
    for (int i = s.ChiFirst - 2; i <= s.ChiLast; ++i) {
        EXPECT_NEAR(s.MueBack[i], s.Mue[i], 2e-6f) << i;
        // Chi is the difference from the background times k cubed. At point 200, 985 eV above the
        // edge, that factor is about 4160, so this bound allows only about 5e-7 in mu x there and
        // is stricter than the one above.
        EXPECT_NEAR(s.Chi[i], 0.0f, 2e-3f) << i;
    }
}

TEST(RoughChi, ArraysRunFromTheEdgeToTwoPointsBehindTheRegion)
{
    struct Case {
        int chiLast;
        int last;
    };
    // The arrays end at ChiLast + 2, cut off at the last point: 90 gives 92, but 99 would give 101
    // and stops at 100.
    const Case cases[] = {{90, 92}, {99, 100}, {100, 100}};
    for (const Case& c : cases) {
        Spectrum s = MakeChiSpectrum(100, Oscillating);
        s.ChiLast = c.chiLast;
        ASSERT_EQ(CalcRoughChi(s), RoughChiStatus::Done) << c.chiLast;
        EXPECT_EQ(RoughChiLast(s), c.last);
        for (const FloatArray* a : {&s.WaveNo, &s.MueBack, &s.Chi, &s.ChiOrg}) {
            EXPECT_EQ(a->lo(), 3);
            EXPECT_EQ(a->hi(), c.last) << c.chiLast;
        }
        EXPECT_EQ(s.WaveNo[c.last], WaveNumber(s.Energy[c.last], kE0));
        EXPECT_NE(s.Chi[c.last], 0.0f);
        EXPECT_EQ(s.Chi, s.ChiOrg);
    }
}

TEST(RoughChi, TheRegionIsEvaluatedFromTwoPointsBeforeIt)
{
    Spectrum s = MakeChiSpectrum(100, Oscillating);
    s.ChiFirst = 10;
    ASSERT_EQ(CalcRoughChi(s), RoughChiStatus::Done);
    // Point 7 is 20 eV above the edge and would have a k of about 2.29; its 0 shows that nothing
    // before ChiFirst - 2 = 8 is evaluated.
    for (int i = 3; i <= 7; ++i) EXPECT_EQ(s.WaveNo[i], 0.0f) << i;
    EXPECT_GT(s.WaveNo[8], 0.0f);
    EXPECT_NE(s.MueBack[8], 0.0f);
    // The edge point is the edge energy, whatever the header says.
    s.DataHeader.EdgeEnergy = 9100.0f;
    // Point 20 is at 9064 eV, so measured from the header's 9100 eV it would lie below the edge.
    // An unchanged k shows that the energy of EdgePoint is the origin.
    const float k20 = s.WaveNo[20];
    ASSERT_EQ(CalcRoughChi(s), RoughChiStatus::Done);
    EXPECT_EQ(s.WaveNo[20], k20);
}

TEST(RoughChi, ARegionThatFixesNoBackgroundLeavesChiAtZero)
{
    // Energies in pairs: 12 points with 4 distinct k values.
    Spectrum few = MakeChiSpectrum(16, Oscillating);
    // The integer division gives one energy to three neighbouring points: 5 to 7 get +20 eV, 8 to
    // 10 get +40 eV, and 14 to 16 get +80 eV.
    for (int i = 5; i <= 16; ++i) few.Energy[i] = kE0 + 20.0f * float((i - 5) / 3 + 1);
    // Energies that fall below the edge inside the region.
    Spectrum falling = MakeChiSpectrum(40, Oscillating);
    falling.Energy[20] = kE0 - 1.0f;
    // A region with four points.
    Spectrum short4 = MakeChiSpectrum(40, Oscillating);
    short4.ChiFirst = 37;
    for (Spectrum* s : {&few, &falling, &short4}) {
        EXPECT_EQ(CalcRoughChi(*s), RoughChiStatus::NoFit);
        ExpectAllFinite(*s);
        for (int i = s->Chi.lo(); i <= s->Chi.hi(); ++i) EXPECT_EQ(s->Chi[i], 0.0f);
    }
}

TEST(RoughChi, AnEdgeAtOneOfTheLastPointsLeavesNoRegion)
{
    for (int edge : {99, 100}) {
        Spectrum s = MakeChiSpectrum(100, Oscillating);
        s.EdgePoint = edge;
        s.ChiFirst = edge + 2;
        // With NoRegion the arrays stay as they were, whereas NoFit sets chi to zero. ChiFirst is
        // 101 or 102 here, past the 100 points.
        const Spectrum before = s;
        EXPECT_EQ(CalcRoughChi(s), RoughChiStatus::NoRegion);
        EXPECT_EQ(s.Chi, before.Chi);
        EXPECT_EQ(s.WaveNo, before.WaveNo);
    }
}

TEST(RoughChi, AChiEditIsCarriedBackToMueAndAMueEditToChi)
{
    Spectrum s = MakeChiSpectrum(100, Oscillating);
    ASSERT_EQ(CalcRoughChi(s), RoughChiStatus::Done);
    const int i = 40;
    const float k = s.WaveNo[i];
    s.Chi[i] += 0.5f;
    ASSERT_TRUE(RefreshMueAt(s, i));
    EXPECT_FLOAT_EQ(s.Mue[i], s.Chi[i] / k / k / k + s.MueBack[i]);
    // k cubed is about 338 at point 40, so 0.5 in chi is only about 0.0015 in mu x.
    EXPECT_NEAR(s.Mue[i] - s.MueOrg[i], 0.5f / (k * k * k), 1e-6f);

    const float org = s.ChiOrg[i];
    s.Mue[i] = s.MueOrg[i] + 0.01f;
    ASSERT_TRUE(RefreshChiAt(s, i));
    EXPECT_FLOAT_EQ(s.Chi[i], k * k * k * (s.Mue[i] - s.MueBack[i]));
    EXPECT_EQ(s.ChiOrg[i], org);  // undo in the EXAFS window still goes to the extraction

    // At the edge k is 0: no mu x to carry back, and nothing outside the arrays.
    EXPECT_FALSE(RefreshMueAt(s, 3));
    EXPECT_FALSE(RefreshMueAt(s, 2));
    EXPECT_FALSE(RefreshChiAt(s, 2));
}

TEST(PolyFitWeighted, RecoversAPolynomialAndRefusesTooFewDistinctX)
{
    FloatArray X(1, 8), Y(1, 8);
    for (int i = 1; i <= 8; ++i) {
        X[i] = float(i);
        Y[i] = 2.0f - 0.5f * X[i] + 0.25f * X[i] * X[i];
    }
    FloatArray c;
    ASSERT_TRUE(PolyFitWeighted(c, X, Y, 1, 8, 2, 3));
    EXPECT_EQ(c.lo(), 0);
    EXPECT_EQ(c.hi(), 2);
    EXPECT_NEAR(c[0], 2.0f, 1e-4f);
    EXPECT_NEAR(c[1], -0.5f, 1e-4f);
    EXPECT_NEAR(c[2], 0.25f, 1e-5f);

    // X = 0 has no weight: three weighted points cannot fix a parabola.
    FloatArray X3(1, 4), Y3(1, 4);
    X3[1] = 0;
    X3[2] = 1;
    X3[3] = 2;
    X3[4] = 2;
    Y3.fill(1.0f);
    // The x values other than 0 are 1, 2 and 2, two distinct ones for three coefficients.
    EXPECT_FALSE(PolyFitWeighted(c, X3, Y3, 1, 4, 2, 3));
    // c held about 2 from the fit above, so the 0 shows that a refused fit clears old
    // coefficients.
    EXPECT_EQ(c[0], 0.0f);
    EXPECT_FALSE(PolyFitWeighted(c, X, Y, 5, 12, 2, 3));  // beyond the arrays
}
