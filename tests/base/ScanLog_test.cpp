#include "base/ScanLog.h"
#include "base/SingleMath.h"

#include "support/ScanMathTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <thread>
#include <vector>

namespace {

// What a check over many x found: the largest relative gap between the fast double and the
// library's, and how many singles came out different (there must be none).
struct Check {
    double worstGap = 0;
    long differing = 0;
    long values = 0;
    void add(const Check& other)
    {
        worstGap = std::max(worstGap, other.worstGap);
        differing += other.differing;
        values += other.values;
    }
};

bool PositiveNormal(double x)
{
    return x >= std::numeric_limits<double>::min() && x <= std::numeric_limits<double>::max();
}

// SinglesOfLogs over xs, in one scan, against the library point by point.
Check CheckLogs(const std::vector<double>& xs)
{
    const int n = int(xs.size());
    std::vector<float> got(xs.size());
    std::vector<double> fast(xs.size());
    SinglesOfLogs(xs.data(), got.data(), n);
    ScanMathDetail::FastLogs(xs.data(), fast.data(), n);
    Check check;
    for (int k = 0; k < n; ++k) {
        const double library = std::log(xs[size_t(k)]);
        if (PositiveNormal(xs[size_t(k)]) && library != 0)
            check.worstGap = std::max(check.worstGap, std::abs(fast[size_t(k)] / library - 1));
        check.differing += SameSingle(got[size_t(k)], float(library)) ? 0 : 1;
    }
    check.values = n;
    return check;
}

// Inputs of the kinds readers give: quotients of counts (Io / I of a transmission scan), the same
// scaled as rates or by gains, values near 1 (thin samples), and doubles of every exponent.
std::vector<double> ReaderLikeInputs(std::uint64_t seed, std::size_t count)
{
    std::mt19937_64 gen(seed);
    std::uniform_int_distribution<int> counts(1, 1 << 22);
    std::uniform_int_distribution<int> decades(-12, 12);
    std::uniform_int_distribution<std::uint64_t> bits(0x0010000000000000u, 0x7fefffffffffffffu);
    std::uniform_real_distribution<double> nearOne(-1e-3, 1e-3);
    std::vector<double> xs(count);
    for (std::size_t k = 0; k < count; ++k) {
        switch (k % 4) {
        case 0: xs[k] = double(counts(gen)) / double(counts(gen)); break;
        case 1: xs[k] = double(counts(gen)) / double(counts(gen)) * std::pow(10.0, decades(gen)); break;
        case 2: xs[k] = 1 + nearOne(gen); break;
        default: xs[k] = std::bit_cast<double>(bits(gen)); break;
        }
    }
    return xs;
}

// The bound the rounding check relies on.
constexpr double kBound = 0x1p-48;

}  // namespace

// Reader-like quotients and every 4099th positive single: the fast double stays within the bound,
// and every single is the library's, in both builds.
TEST(ScanLog, SweepAgreesWithTheLibrary)
{
    std::vector<double> xs = ReaderLikeInputs(21, 40000);
    for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 4099) xs.push_back(std::bit_cast<float>(bits));
    WithEveryScanBuild([&xs] {
        const Check check = CheckLogs(xs);
        EXPECT_LE(check.worstGap, kBound);
        EXPECT_EQ(check.differing, 0);
    });
}

// Inputs outside the kernel's range, alone and among good ones in the same block of lanes; ones
// whose fast double lies close to a midpoint between two singles (the last two rows, found by a
// search over reader-like inputs; in the last, the fast double rounds to the other single, the one
// quotient of 3 * 10^9 searched that does); and scans of every length up to two blocks and a bit,
// whose last points are padded.
TEST(ScanLog, EdgesGiveTheLibrarysSingle)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double tiny = std::numeric_limits<double>::min();
    const std::vector<std::vector<double>> scans = {
        {0.0, -0.0, -1.0, -inf, inf, nan, -nan},
        {tiny, tiny / 2, std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()},
        {1.0, std::nextafter(1.0, 2.0), std::nextafter(1.0, 0.0), 0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1},
        {2.0, 0.5, 0.25, 1e300, 1e-300, 3.0, 0.0, 7.5},
        {1.5, nan, 2.5, 3.5, 4.5, 5.5, -2.0, 6.5, 7.5},
        {0x1.08fe91504aa3cp+0, 0x1.8ea51743290d2p+1, 0x1.b72e11761ed97p+1, 0x1.51e2864407811p-2},
        {0x1.21d530a49e6c5p+0},
    };
    WithEveryScanBuild([&scans] {
        for (const std::vector<double>& scan : scans) {
            for (std::size_t length = 0; length <= scan.size(); ++length) {
                const std::vector<double> xs(scan.begin(), scan.begin() + std::ptrdiff_t(length));
                EXPECT_EQ(CheckLogs(xs).differing, 0)
                    << "first " << length << " of a scan starting " << scan[0];
            }
        }
    });
}

namespace {

// The whole check of the test below, in one build.
void EverySingleAndBillionsOfQuotientsAgree()
{
    const unsigned threads = 8;
    const std::uint32_t chunk = 1 << 20;
    std::vector<Check> parts(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&parts, t] {
            std::vector<double> xs(chunk);
            for (std::uint32_t start = 1 + t * chunk; start < 0x7f800000u; start += threads * chunk) {
                const std::uint32_t end = std::min(start + chunk, 0x7f800000u);
                xs.resize(end - start);
                for (std::uint32_t bits = start; bits < end; ++bits)
                    xs[bits - start] = std::bit_cast<float>(bits);
                parts[t].add(CheckLogs(xs));
            }
            for (std::uint64_t round = 0; round < (std::uint64_t(1) << 32) / chunk / threads; ++round)
                parts[t].add(CheckLogs(ReaderLikeInputs(round * threads + t, chunk)));
        });
    }
    for (std::thread& w : workers) w.join();
    Check all;
    for (const Check& p : parts) all.add(p);
    std::printf("values %ld, worst relative gap 2^%.2f, differing singles %ld\n", all.values,
                std::log2(all.worstGap), all.differing);
    EXPECT_LE(all.worstGap, kBound);
    EXPECT_EQ(all.differing, 0);
}

}  // namespace

// Every positive single (as the double a reader may hold), then 2^32 reader-like doubles, in both
// builds, on eight threads (about a minute each in a release build): run with --gtest_also_run_disabled_tests after
// changing the polynomial or the reduction.
TEST(ScanLog, DISABLED_EverySingleAndBillionsOfQuotientsAgreeWithTheLibrary)
{
    WithEveryScanBuild(EverySingleAndBillionsOfQuotientsAgree);
}
