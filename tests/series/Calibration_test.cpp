#include "series/Calibration.h"

#include "series/EdgeFinding.h"
#include "synth/EdgeSynth.h"

#include <gtest/gtest.h>

// A Cu foil whose monochromator reads 3 eV high comes back to the table energy: the edge found
// before lies 3 eV up, the offset moves it onto 8979 eV, and the edge found again afterwards, and
// the true rise, lie there within 0.1 eV.
TEST(CalibrateOnEdge, BringsAShiftedFoilBackToTheTable)
{
    EdgeSynthRecipe r;
    r.rise = 3;
    r.noise = 0.003;
    Spectrum s = MakeEdgeSpectrum(r);
    const std::optional<double> before = FindEdge(s);
    ASSERT_TRUE(before);
    EXPECT_NEAR(*before, 8982, 0.1);
    const CalibrationOutcome out = CalibrateOnEdge(s, *before, 8979);
    ASSERT_TRUE(out.done()) << out.refusal.toStdString();
    EXPECT_GT(out.dTheta, 0.0f) << "a lower energy is a larger angle";
    EXPECT_NEAR(out.after, 8979, 0.01);
    const std::optional<double> after = FindEdge(s);
    ASSERT_TRUE(after);
    EXPECT_NEAR(*after, 8979, 0.1);
    EXPECT_TRUE(s.IsChanged);
    // Where the synthetic rise at 8982 eV went: the point that lay nearest it now lies near 8979.
    const ScanCurve original = CurveOf(MakeEdgeSpectrum(r));
    for (int i = 0; i < original.size(); ++i) {
        if (std::abs(original.energy[size_t(i)] - 8982) < 0.01) { EXPECT_NEAR(s.Energy[i + 1], 8979, 0.1); }
    }
}

// The offset reads at the edge as the energy it moves, both ways, and the calibration is the
// manual dialog's correction: an impossible energy is refused and nothing changes.
TEST(CalibrationAngle, MatchesTheShiftAtTheEdge)
{
    const float d = 3.13551f;
    struct Case {
        double from, to;
    };
    for (const Case& c : {Case{8982, 8979}, Case{7100, 7112}, Case{25520, 25514}}) {
        const std::optional<float> dTheta = CalibrationAngle(d, c.from, c.to);
        ASSERT_TRUE(dTheta);
        EXPECT_NEAR(EnergyShiftAt(d, c.from, *dTheta), c.to - c.from, 0.02) << c.from;
    }
    EXPECT_FALSE(CalibrationAngle(d, 1500, 8979)) << "below the energy constant there is no angle";
    for (const double to : {-1e9, -8979.0, 0.0, double(NAN), double(HUGE_VAL)})
        EXPECT_FALSE(CalibrationAngle(d, 8979, to)) << "no angle for " << to;
    EXPECT_EQ(EnergyShiftAt(d, 1500, 0.1f), 0.0);

    Spectrum s = MakeEdgeSpectrum(EdgeSynthRecipe{});
    const Spectrum kept = s;
    CalibrationOutcome out = CalibrateOnEdge(s, 8979, 1000);
    EXPECT_EQ(out.refusal, kNoCalibrationAngle);
    out = ShiftSpectrum(s, -20.0f, 8979);
    EXPECT_FALSE(out.done()) << "an offset that leaves no angle";
    EXPECT_EQ(s.Energy, kept.Energy);
    EXPECT_EQ(s.Angle, kept.Angle);
    EXPECT_FALSE(s.IsChanged);
}

// With a reference channel the calibration rests on the foil's edge, not on the sample's own,
// which lies above it by the chemical shift; the foil then comes onto the table energy.
TEST(CalibrationEdge, IsTheReferenceChannelsEdgeWhenThereIsOne)
{
    EdgeSynthRecipe compound;
    compound.rise = 8;
    Spectrum s = MakeEdgeSpectrum(compound);
    s.DataHeader.NumPoints = qint16(s.numPoints());
    EdgeSynthRecipe foil;  // a metal foil read 3 eV high, as the sample was
    s.RefMue.redim(1, s.numPoints());
    for (int i = 1; i <= s.numPoints(); ++i) s.RefMue[i] = float(EdgeSynthMu(foil, double(s.Energy[i]) - 3));
    ASSERT_TRUE(s.hasReference());
    EXPECT_NEAR(FindEdge(s).value(), 8987, 0.3);
    const double edge = CalibrationEdge(s).value();
    EXPECT_NEAR(edge, 8982, 0.3);
    ASSERT_TRUE(CalibrateOnEdge(s, edge, 8979).done());
    EXPECT_NEAR(CalibrationEdge(s).value(), 8979, 0.1);

    s.RefMue = {};
    EXPECT_EQ(CalibrationEdge(s), FindEdge(s)) << "without a reference: mu x's own edge";
}
