// The Bragg angles of a whole scan's sines, as the readers take them once the points are in: one
// sine at a time against the whole-scan form, in the build chosen for this processor and in the
// one for plain x86-64. The sines are those a reader finds for a scan from 8.7 to 9.8 keV on
// Si(111), one per point; the calls do not wait for one another, as a reader's pass over its
// angles does not.
#include "base/SingleMath.h"
#include "store/EnergyAngle.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kPoints = 32767;

std::vector<float> ScanSines()
{
    const float c = EnergyConstant(3.13551f);
    std::vector<float> sines(kPoints);
    for (int i = 0; i < kPoints; ++i) BraggSine(c, 8700.0f + 1100.0f * float(i) / kPoints, sines[size_t(i)]);
    return sines;
}

template <class F>
void RunScan(benchmark::State& state, F angles)
{
    const std::vector<float> sines = ScanSines();
    std::vector<float> out(sines.size());
    for (auto _ : state) {
        angles(sines.data(), out.data(), kPoints);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.counters["ns_per_value"] = benchmark::Counter(
        double(state.iterations()) * kPoints, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ScanArcSineOneAtATime(benchmark::State& state)
{
    RunScan(state, [](const float* x, float* out, int n) {
        for (int k = 0; k < n; ++k) out[k] = SingleArcSinDegrees(x[k]);
    });
}

void BM_ScanArcSineWholeScan(benchmark::State& state)
{
    SingleMathDetail::UseBaselineArcSine(state.range(0) != 0);
    RunScan(state, SinglesArcSinDegrees);
    SingleMathDetail::UseBaselineArcSine(false);
}

}  // namespace

BENCHMARK(BM_ScanArcSineOneAtATime);
// 0: the build chosen for this processor; 1: the one for plain x86-64.
BENCHMARK(BM_ScanArcSineWholeScan)->Arg(0)->Arg(1);
