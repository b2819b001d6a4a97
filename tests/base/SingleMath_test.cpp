#include "base/SingleMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <thread>
#include <vector>

namespace {

// The arcsine as the angle of a Bragg reflection is formed from a sine x, with the library's
// arctangent, as it was computed before the fast function.
float CosineOf(float x)
{
    const double xd = x;
    return float(std::sqrt((1.0 + xd) * (1.0 - xd)));
}
float LibraryArcSinDegrees(float x)
{
    return float(std::atan(double(x) / double(CosineOf(x))) * double(57.2957763671875));
}

bool SameSingle(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// What a sweep over the sines x found: the largest relative gap between the fast angle and the
// library's, and how many singles came out different (there must be none).
struct Sweep {
    double worstGap = 0;
    long differing = 0;
    long values = 0;
    void add(const Sweep& other)
    {
        worstGap = std::max(worstGap, other.worstGap);
        differing += other.differing;
        values += other.values;
    }
};

// Every stride-th single above 0 and below 1, starting at the offset-th.
Sweep SweepSines(std::uint32_t stride, std::uint32_t offset)
{
    Sweep sweep;
    const std::uint32_t last = std::bit_cast<std::uint32_t>(1.0f) - 1;
    for (std::uint32_t bits = 1 + offset; bits <= last; bits += stride) {
        const float x = std::bit_cast<float>(bits);
        const double library = std::atan(double(x) / double(CosineOf(x)));
        sweep.worstGap = std::max(sweep.worstGap, std::abs(SingleMathDetail::AngleOfSine(x) / library - 1));
        sweep.differing += SameSingle(SingleArcSinDegrees(x), LibraryArcSinDegrees(x)) ? 0 : 1;
        ++sweep.values;
    }
    return sweep;
}

// The bound the rounding check relies on.
constexpr double kBound = 0x1p-48;

// The angle of one sine of -1..1 as a Bragg angle takes it, ends exact.
float OneAngle(float x)
{
    if (x == 1.0f) return 90.0f;
    if (x == -1.0f) return -90.0f;
    return SingleArcSinDegrees(x);
}

// Runs `body` with each build of the whole-scan arcsine in turn: the one chosen for this processor
// and the one for plain x86-64, which a processor with AVX2 would otherwise never run.
template <typename Body>
void WithEveryArcSineBuild(Body body)
{
    for (const bool baseline : {false, true}) {
        SCOPED_TRACE(baseline ? "baseline build" : "build for this processor");
        SingleMathDetail::UseBaselineArcSine(baseline);
        body();
    }
    SingleMathDetail::UseBaselineArcSine(false);
}

// The sines from bits `first` on, `count` of them with bits `stride` apart, taken whole-scan in
// place, against one at a time; the number of sines that differ.
long WholeScanDiffers(std::uint32_t first, std::uint32_t stride, int count)
{
    std::vector<float> sines(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
        sines[size_t(k)] = std::bit_cast<float>(first + std::uint32_t(k) * stride);
    std::vector<float> angles = sines;
    SinglesArcSinDegrees(angles.data(), angles.data(), count);
    long differing = 0;
    for (int k = 0; k < count; ++k)
        differing += SameSingle(angles[size_t(k)], OneAngle(sines[size_t(k)])) ? 0 : 1;
    return differing;
}

}  // namespace

// A sample of the sines of every angle from 0 to 90 degrees: the fast angle stays within the
// bound, and every single is the library's.
TEST(SingleMath, SweepAgreesWithTheLibrary)
{
    const Sweep sweep = SweepSines(4099, 0);
    EXPECT_LE(sweep.worstGap, kBound);
    EXPECT_EQ(sweep.differing, 0);
}

// Arguments outside the fast range, both sides of the switch to the complementary angle, and
// ones whose double lies close to a midpoint between two singles (the last two, found by a
// search over the fast doubles) go to the library or agree with it.
TEST(SingleMath, EdgesGiveTheLibrarysSingle)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float x : {0.0f, -0.0f, 1e-45f, 1e-30f, -0.5f, 0.71999997f, 0.72f, 0.99999994f, 1.0f, -1.0f, 1.5f,
                    inf, nan, 0x1.0f2dc4p-4f, 0x1.8b4684p-1f})
        EXPECT_TRUE(SameSingle(SingleArcSinDegrees(x), LibraryArcSinDegrees(x))) << x;
}

// Every single sine once, on four threads (about 20 s in a release build): run with
// --gtest_also_run_disabled_tests after changing the polynomial or the table.
TEST(SingleMath, DISABLED_EverySineAgreesWithTheLibrary)
{
    const unsigned threads = 4;
    std::vector<Sweep> parts(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&parts, t] { parts[t] = SweepSines(threads, t); });
    for (std::thread& w : workers) w.join();
    Sweep all;
    for (const Sweep& p : parts) all.add(p);
    std::printf("values %ld, worst relative gap 2^%.2f, differing singles %ld\n", all.values,
                std::log2(all.worstGap), all.differing);
    EXPECT_LE(all.worstGap, kBound);
    EXPECT_EQ(all.differing, 0);
}

// A sample of the sines of -1..1, positive and negative, taken whole-scan: every angle has the bits
// of the one-sine form. The sample runs in blocks of a length that leaves a tail after the last
// whole group of lanes.
TEST(SingleMath, WholeScanAgreesWithOneAtATime)
{
    const std::uint32_t positive = std::bit_cast<std::uint32_t>(1.0f);
    WithEveryArcSineBuild([&] {
        EXPECT_EQ(WholeScanDiffers(0, 4099, int(positive / 4099) + 1), 0);
        EXPECT_EQ(WholeScanDiffers(0x80000000u, 4099, int(positive / 4099) + 1), 0);
    });
}

// Each sine that the lanes cannot take themselves (the ends, 0 and -0, the smallest, those on both
// sides of the smallest normal single, negatives, values outside -1..1 that a caller might still
// pass, and the two found near a midpoint) in every lane of a group of ordinary sines, and in
// scans of every length up to two groups and a tail, so that it stands in the last whole group and
// in the tail.
TEST(SingleMath, WholeScanEdgesInEveryLane)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float edges[] = {1.0f,         -1.0f,  0.0f,  -0.0f,       1e-45f,         0x1.fffffcp-127f,
                           0x1p-126f,    1e-30f, -0.5f, 0.71999997f, 0.72f,          0.99999994f,
                           -0.99999994f, 1.5f,   inf,   nan,         0x1.0f2dc4p-4f, 0x1.8b4684p-1f};
    WithEveryArcSineBuild([&] {
        for (const float edge : edges) {
            for (int n = 1; n <= 11; ++n) {
                for (int at = 0; at < n; ++at) {
                    std::vector<float> sines(static_cast<size_t>(n));
                    for (int k = 0; k < n; ++k) sines[size_t(k)] = 0.3f + 0.05f * float(k);
                    sines[size_t(at)] = edge;
                    std::vector<float> angles(static_cast<size_t>(n));
                    SinglesArcSinDegrees(sines.data(), angles.data(), n);
                    for (int k = 0; k < n; ++k)
                        EXPECT_TRUE(SameSingle(angles[size_t(k)], OneAngle(sines[size_t(k)])))
                            << "sine " << sines[size_t(k)] << " at " << k << " of " << n;
                }
            }
        }
    });
}

// Every single in -1..1 taken whole-scan against the library's formula, on four threads (about a minute in a release build), with
// both builds of the lanes: run with --gtest_also_run_disabled_tests after changing the lanes.
TEST(SingleMath, DISABLED_WholeScanEverySineAgreesWithTheLibrary)
{
    // The singles in order from -1 to 1, a block at a time.
    const std::uint64_t lowest = std::bit_cast<std::uint32_t>(-1.0f);
    const std::uint64_t highest = std::bit_cast<std::uint32_t>(1.0f);
    const std::uint64_t total = (lowest - 0x80000000u + 1) + (highest + 1);  // -0 and 0 both
    auto sineAt = [&](std::uint64_t k) {
        return k <= lowest - 0x80000000u
                   ? std::bit_cast<float>(std::uint32_t(lowest - k))
                   : std::bit_cast<float>(std::uint32_t(k - (lowest - 0x80000000u + 1)));
    };
    auto library = [](float x) {
        if (x == 1.0f) return 90.0f;
        if (x == -1.0f) return -90.0f;
        return LibraryArcSinDegrees(x);
    };
    WithEveryArcSineBuild([&] {
        const unsigned threads = 4;
        constexpr int kBlock = 4093;
        std::vector<long> differing(threads, 0);
        std::vector<std::thread> workers;
        for (unsigned t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                std::vector<float> sines(kBlock), angles(kBlock);
                for (std::uint64_t from = t * std::uint64_t(kBlock); from < total;
                     from += threads * std::uint64_t(kBlock)) {
                    const int n = int(std::min<std::uint64_t>(kBlock, total - from));
                    for (int k = 0; k < n; ++k) sines[size_t(k)] = sineAt(from + std::uint64_t(k));
                    SinglesArcSinDegrees(sines.data(), angles.data(), n);
                    for (int k = 0; k < n; ++k)
                        differing[t] += SameSingle(angles[size_t(k)], library(sines[size_t(k)])) ? 0 : 1;
                }
            });
        }
        for (std::thread& w : workers) w.join();
        long all = 0;
        for (long d : differing) all += d;
        std::printf("values %llu, differing singles %ld\n", static_cast<unsigned long long>(total), all);
        EXPECT_EQ(all, 0);
    });
}
