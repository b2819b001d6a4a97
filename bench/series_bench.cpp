// Aligning and merging a series of ten scans of 32767 points each, the largest a spectrum holds:
// the edges found, every scan aligned on the first, and the average with its standard deviation.
// The goal is under 20 ms for the whole.
#include "series/AlignSeries.h"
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
        const float drift = *AngleFromEnergy(c, 8979.0f) - *AngleFromEnergy(c, 8979.0f + 0.4f * (float(k) - 4.5f));
        scans.push_back(ShiftedCopy(r, k + 1, drift));
    }
    return scans;
}

void BM_AlignAndMergeTenScans(benchmark::State& state)
{
    const std::vector<Spectrum> scans = TenLargeScans();
    for (auto _ : state) {
        ScanSeries series;
        for (const Spectrum& s : scans) series.push_back(MakeSeriesScan(QStringLiteral("scan"), s));
        const QString why = AlignSeries(series);
        std::variant<MergeResult, QString> merged = MergeScans(series);
        benchmark::DoNotOptimize(why);
        benchmark::DoNotOptimize(merged);
    }
    state.counters["points"] = double(scans.front().numPoints());
}
BENCHMARK(BM_AlignAndMergeTenScans)->Unit(benchmark::kMillisecond);

}  // namespace
