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
