#include "series/AlignSeries.h"

#include "series/Calibration.h"
#include "series/EdgeFinding.h"
#include "series/SeriesCheck.h"
#include "store/EnergyAngle.h"
#include "synth/EdgeSynth.h"

#include <gtest/gtest.h>

namespace {

// The angle offset that moves the edge of the recipe by dE.
float OffsetFor(const EdgeSynthRecipe& r, double dE)
{
    const double e = r.tableEnergy + r.rise;
    return CalibrationAngle(r.dspacing, e, e + dE).value();
}

}  // namespace

// Repeated noisy scans, each shifted by a known energy at the edge, are brought back onto the
// first: the offset found is minus the one applied, within 0.05 eV at the edge.
TEST(AlignSeries, RecoversKnownShifts)
{
    EdgeSynthRecipe r;
    r.tableEnergy = 7112;
    r.rise = 6;
    r.noise = 0.004;
    r.preEdgePeak = 0.2;
    const double shifts[] = {0, -3, -1.7, -0.4, 0.25, 1.1, 2.2, 3};
    ScanSeries series;
    for (size_t k = 0; k < std::size(shifts); ++k)
        series.push_back(MakeSeriesScan(QStringLiteral("scan%1").arg(k),
                                        ShiftedCopy(r, unsigned(k + 7), OffsetFor(r, shifts[k]))));
    ASSERT_EQ(AlignSeries(series), QString());
    const double edge = r.tableEnergy + r.rise;
    for (size_t k = 0; k < std::size(shifts); ++k) {
        // The scan's own edge lies at edge + shift; its offset must bring it back by -shift.
        const double at = edge + shifts[k];
        EXPECT_NEAR(EnergyShiftAt(r.dspacing, at, series[k].dTheta), -shifts[k], 0.05)
            << "shift " << shifts[k];
    }
}

// The first scan's own offset stays and the others follow it; excluded scans are left as they
// are; a first scan without an edge, or a scan that does not reach the edge, is refused and no
// offset changes.
TEST(AlignSeries, FollowsTheFirstIncludedScan)
{
    EdgeSynthRecipe r;
    r.noise = 0.003;
    ScanSeries series;
    series.push_back(MakeSeriesScan(QStringLiteral("excluded"), ShiftedCopy(r, 1, OffsetFor(r, 5))));
    series.push_back(MakeSeriesScan(QStringLiteral("first"), ShiftedCopy(r, 2, 0)));
    series.push_back(MakeSeriesScan(QStringLiteral("second"), ShiftedCopy(r, 3, OffsetFor(r, 2))));
    series[0].included = false;
    series[0].dTheta = 0.5f;
    series[1].dTheta = OffsetFor(r, -1);
    ASSERT_EQ(AlignSeries(series), QString());
    EXPECT_EQ(series[0].dTheta, 0.5f);
    EXPECT_EQ(series[1].dTheta, OffsetFor(r, -1));
    EXPECT_NEAR(EnergyShiftAt(r.dspacing, 8981, series[2].dTheta), -3, 0.05) << "onto the first as shifted";

    const ScanSeries kept = series;
    EdgeSynthRecipe flat = r;
    flat.jump = 0;
    series[1].spectrum = MakeEdgeSpectrum(flat);
    EXPECT_TRUE(AlignSeries(series).startsWith(kNoReferenceEdgeText));
    series = kept;
    EdgeSynthRecipe before = r;
    before.below = 400;
    before.above = -100;  // ends 100 eV below the edge
    series[2] = MakeSeriesScan(QStringLiteral("before"), MakeEdgeSpectrum(before));
    series[2].dTheta = 0.25f;
    EXPECT_TRUE(AlignSeries(series).startsWith(kCannotAlignText));
    EXPECT_EQ(series[1].dTheta, kept[1].dTheta);
    EXPECT_EQ(series[2].dTheta, 0.25f);
    EdgeSynthRecipe iron = r;
    iron.tableEnergy = 7112;
    series[2] = MakeSeriesScan(QStringLiteral("iron"), MakeEdgeSpectrum(iron));
    EXPECT_TRUE(AlignSeries(series).startsWith(kMixedEdgesText)) << "another edge is not aligned onto it";
    series.clear();
    EXPECT_EQ(AlignSeries(series), kNoScansText);
}
