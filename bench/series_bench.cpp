// Aligning and merging a series of ten scans of 32767 points each, the largest a spectrum holds:
// every scan aligned on the first, and the average with its standard deviation. The goal is under
// 20 ms for the whole.
#include "series/AlignSeries.h"
#include "series/EdgeFinding.h"
#include "series/MergeScans.h"
#include "store/EnergyAngle.h"
#include "synth/EdgeSynth.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

std::vector<Spectrum> TenLargeScans()
{
    EdgeSynthRecipe r;
    r.noise = 0.003;
    r.preEdgeStep = r.edgeStep = r.exafsStep = (r.below + r.above) / (kMaxPoints - 1);
    std::vector<Spectrum> scans;
    const float c = EnergyConstant(r.dspacing);
    for (unsigned k = 0; k < 10; ++k) {
        // Drifts of up to about 2 eV either way.
        const float drift =
            *AngleFromEnergy(c, 8979.0f) - *AngleFromEnergy(c, 8979.0f + 0.4f * (float(k) - 4.5f));
        scans.push_back(ShiftedCopy(r, k + 1, drift));
    }
    return scans;
}

// The merge window's 自動位置合わせ and OK: the scans read and their edges found (as when the files
// were chosen), every offset found again and the average made.
void BM_AlignAndMergeTenScans(benchmark::State& state)
{
    ScanSeries series;
    for (Spectrum& s : TenLargeScans())
        series.push_back(MakeSeriesScan(QStringLiteral("scan"), std::move(s)));
    for (auto _ : state) {
        for (SeriesScan& scan : series) scan.dTheta = 0;
        const QString why = AlignSeries(series);
        std::variant<MergeResult, QString> merged = MergeScans(series);
        benchmark::DoNotOptimize(why);
        benchmark::DoNotOptimize(merged);
    }
    state.counters["points"] = double(series.front().spectrum.numPoints());
}
BENCHMARK(BM_AlignAndMergeTenScans)->Unit(benchmark::kMillisecond);

// The edge found in one of those scans, as each file of the series gets it when it is read.
void BM_FindEdgeOfTheLargestScan(benchmark::State& state)
{
    const Spectrum scan = TenLargeScans().front();
    for (auto _ : state) benchmark::DoNotOptimize(FindEdge(scan));
}
BENCHMARK(BM_FindEdgeOfTheLargestScan)->Unit(benchmark::kMillisecond);

}  // namespace
