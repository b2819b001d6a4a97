// The per-point sine, arctangent and logarithm of the readers, the library's against the fast
// functions that give the same singles, over arguments as a scan gives them: angles of a scan
// from 5 to 60 degrees, their sines, and ratios of counts.
#include "base/SingleMath.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kPoints = 32767;

std::vector<float> ScanRadians()
{
    std::vector<float> v(kPoints);
    for (int i = 0; i < kPoints; ++i) v[size_t(i)] = (5.0f + 55.0f * float(i) / kPoints) * 0.017453292f;
    return v;
}

std::vector<double> CountRatios()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> counts(20000, 900000);
    std::vector<double> v(kPoints);
    for (double& q : v) q = double(counts(random)) / double(counts(random));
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

float CosineOf(float x) { return float(std::sqrt((1.0 + double(x)) * (1.0 - double(x)))); }
void BM_AtanLibrary(benchmark::State& state)
{
    std::vector<float> sines = ScanRadians();
    for (float& x : sines) x = std::sin(x);
    RunOver(state, sines, [](float x) {
        return float(std::atan(double(x) / double(CosineOf(x))) * double(57.2957763671875));
    });
}
void BM_AtanFast(benchmark::State& state)
{
    std::vector<float> sines = ScanRadians();
    for (float& x : sines) x = std::sin(x);
    RunOver(state, sines, [](float x) { return SingleAtanDegrees(x, CosineOf(x)); });
}

void BM_LogLibrary(benchmark::State& state)
{
    const std::vector<double> ratios = CountRatios();
    for (auto _ : state)
        for (double q : ratios) benchmark::DoNotOptimize(float(std::log(q)));
    state.SetItemsProcessed(state.iterations() * kPoints);
}
void BM_LogFast(benchmark::State& state)
{
    const std::vector<double> ratios = CountRatios();
    for (auto _ : state)
        for (double q : ratios) benchmark::DoNotOptimize(SingleLog(q));
    state.SetItemsProcessed(state.iterations() * kPoints);
}

} // namespace

BENCHMARK(BM_SineLibrary);
BENCHMARK(BM_SineFast);
BENCHMARK(BM_AtanLibrary);
BENCHMARK(BM_AtanFast);
BENCHMARK(BM_LogLibrary);
BENCHMARK(BM_LogFast);
