// The per-point sine and arcsine of the readers, the library's against the fast functions that
// give the same singles, over arguments as a scan gives them: angles from 5 to 60 degrees and
// their sines.
#include "base/SingleMath.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

constexpr int kPoints = 32767;

std::vector<float> ScanRadians()
{
    std::vector<float> v(kPoints);
    for (int i = 0; i < kPoints; ++i) v[size_t(i)] = (5.0f + 55.0f * float(i) / kPoints) * 0.017453292f;
    return v;
}

template <class F>
void RunOver(benchmark::State& state, const std::vector<float>& args, F f)
{
    for (auto _ : state)
        for (float a : args) benchmark::DoNotOptimize(f(a));
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_SineLibrary(benchmark::State& state)
{
    RunOver(state, ScanRadians(), [](float r) { return float(1977.099 / std::sin(double(r))); });
}
void BM_SineFast(benchmark::State& state)
{
    RunOver(state, ScanRadians(), [](float r) { return SingleQuotientBySine(1977.099, r); });
}

std::vector<float> ScanSines()
{
    std::vector<float> sines = ScanRadians();
    for (float& x : sines) x = std::sin(x);
    return sines;
}

void BM_ArcSineLibrary(benchmark::State& state)
{
    RunOver(state, ScanSines(), [](float x) {
        const float s = float(std::sqrt((1.0 + double(x)) * (1.0 - double(x))));
        return float(std::atan(double(x) / double(s)) * double(57.2957763671875));
    });
}
void BM_ArcSineFast(benchmark::State& state)
{
    RunOver(state, ScanSines(), [](float x) { return SingleArcSinDegrees(x); });
}

}  // namespace

BENCHMARK(BM_SineLibrary);
BENCHMARK(BM_SineFast);
BENCHMARK(BM_ArcSineLibrary);
BENCHMARK(BM_ArcSineFast);
