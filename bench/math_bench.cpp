// The Bragg angle from a sine as the readers form it per point, the library's arctangent against
// the fast function that gives the same singles, over the sines of a scan from 5 to 60 degrees.
// Each call waits for the one before (its result, times nothing worth a bit, goes into the next
// argument), since in a reader the angle sits in a chain of dependent steps per point: there, the
// time from argument to result counts, not how many calls could overlap.
#include "base/SingleMath.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

constexpr int kPoints = 32767;

std::vector<float> ScanSines()
{
    std::vector<float> v(kPoints);
    for (int i = 0; i < kPoints; ++i)
        v[size_t(i)] = std::sin((5.0f + 55.0f * float(i) / kPoints) * 0.017453292f);
    return v;
}

template <class F>
void RunChained(benchmark::State& state, F f)
{
    const std::vector<float> sines = ScanSines();
    for (auto _ : state) {
        float last = 0;
        for (float x : sines) last = f(x + last * 1e-30f);
        benchmark::DoNotOptimize(last);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_BraggAngleLibrary(benchmark::State& state)
{
    RunChained(state, [](float x) {
        const float s = float(std::sqrt((1.0 + double(x)) * (1.0 - double(x))));
        return float(std::atan(double(x) / double(s)) * double(57.2957763671875));
    });
}
void BM_BraggAngleFast(benchmark::State& state) { RunChained(state, SingleArcSinDegrees); }

}  // namespace

BENCHMARK(BM_BraggAngleLibrary);
BENCHMARK(BM_BraggAngleFast);
