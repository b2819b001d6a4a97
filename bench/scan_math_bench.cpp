// The whole-scan logarithm and energy against the library point by point, in ns per point
// (items_per_second's inverse), over scans the size of a long reader scan: the logarithms of
// transmission quotients, and the energies of a Si(111) scan from 5 to 60 degrees. The "Baseline"
// forms run the two-lane build that a processor without AVX2 takes.
#include "base/ScanLanes.h"
#include "base/SingleMath.h"
#include "store/EnergyAngle.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kPoints = 32768;

std::vector<double> Quotients()
{
    std::mt19937_64 gen(3);
    std::uniform_int_distribution<int> counts(100000, 900000);
    std::vector<double> q(kPoints);
    for (double& x : q) x = double(counts(gen)) / double(counts(gen));
    return q;
}

std::vector<float> Angles()
{
    std::vector<float> a(kPoints);
    for (int i = 0; i < kPoints; ++i) a[size_t(i)] = 5.0f + 55.0f * float(i) / kPoints;
    return a;
}

const float kSi111 = EnergyConstant(3.13551f);

template <class F>
void Run(benchmark::State& state, F f)
{
    for (auto _ : state) {
        f();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_LogLibrary(benchmark::State& state)
{
    const std::vector<double> q = Quotients();
    std::vector<float> out(kPoints);
    Run(state, [&] {
        for (int k = 0; k < kPoints; ++k) out[size_t(k)] = float(std::log(q[size_t(k)]));
    });
}

void BM_LogScan(benchmark::State& state)
{
    const std::vector<double> q = Quotients();
    std::vector<float> out(kPoints);
    ScanMathDetail::UseBaselineScanMath(state.range(0) != 0);
    Run(state, [&] { SinglesOfLogs(q.data(), out.data(), kPoints); });
    ScanMathDetail::UseBaselineScanMath(false);
}

void BM_EnergyLibrary(benchmark::State& state)
{
    const std::vector<float> a = Angles();
    std::vector<float> out(kPoints);
    Run(state, [&] {
        for (int k = 0; k < kPoints; ++k) out[size_t(k)] = EnergyFromAngle(kSi111, a[size_t(k)]);
    });
}

void BM_EnergyScan(benchmark::State& state)
{
    const std::vector<float> a = Angles();
    std::vector<float> out(kPoints);
    ScanMathDetail::UseBaselineScanMath(state.range(0) != 0);
    Run(state, [&] { EnergiesFromAngles(kSi111, a.data(), out.data(), kPoints); });
    ScanMathDetail::UseBaselineScanMath(false);
}

}  // namespace

BENCHMARK(BM_LogLibrary);
BENCHMARK(BM_LogScan)->ArgName("Baseline")->Arg(0)->Arg(1);
BENCHMARK(BM_EnergyLibrary);
BENCHMARK(BM_EnergyScan)->ArgName("Baseline")->Arg(0)->Arg(1);
