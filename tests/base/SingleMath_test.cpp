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

using namespace SingleMathDetail;

// The library's values, as the readers computed them before the fast functions.
float LibraryQuotient(double c, float radians) { return float(c / std::sin(double(radians))); }
// The arcsine as the angle of a Bragg reflection is formed from a sine x.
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
double RelativeGap(double fast, double library)
{
    return library == 0 ? std::abs(fast) : std::abs(fast / library - 1);
}

// What a sweep found: the largest relative gap between a fast double and the library's, and
// how many singles came out different (there must be none).
struct Sweep {
    double worstGap = 0;
    long differing = 0;
    long values = 0;
    void add(double gap, bool same)
    {
        worstGap = std::max(worstGap, gap);
        differing += same ? 0 : 1;
        ++values;
    }
    void add(const Sweep& other)
    {
        worstGap = std::max(worstGap, other.worstGap);
        differing += other.differing;
        values += other.values;
    }
};

// Every stride-th single from lo to hi, starting at the offset-th.
template <class Check>
Sweep SweepSingles(float lo, float hi, std::uint32_t stride, std::uint32_t offset, Check check)
{
    Sweep sweep;
    const std::uint32_t last = std::bit_cast<std::uint32_t>(hi);
    for (std::uint32_t bits = std::bit_cast<std::uint32_t>(lo) + offset; bits <= last; bits += stride)
        check(std::bit_cast<float>(bits), sweep);
    return sweep;
}

// The Bragg angles 0..90 degrees in radians, past the largest a single angle times the degree
// factor reaches.
void CheckSine(float radians, Sweep& sweep)
{
    const double x = radians;
    const double c = 1977.0989990234375;
    sweep.add(RelativeGap(SineNearGrid(x), std::sin(x)),
              SameSingle(SingleQuotientBySine(c, radians), LibraryQuotient(c, radians)));
}

// Every sine of an angle 0..90 degrees.
void CheckArcSine(float x, Sweep& sweep)
{
    const double library = std::atan(double(x) / double(CosineOf(x)));
    sweep.add(RelativeGap(AngleOfSine(x), library),
              SameSingle(SingleArcSinDegrees(x), LibraryArcSinDegrees(x)));
}

constexpr double kBound = 0x1p-48;

}  // namespace

// A sample of every argument the readers give: the fast doubles stay within the bound the
// rounding check relies on, and every single is the library's.
TEST(SingleMath, SweepsAgreeWithTheLibrary)
{
    const Sweep sine = SweepSingles(0.0f, float(kLastSineArgument), 4099, 0, CheckSine);
    EXPECT_LE(sine.worstGap, kBound);
    EXPECT_EQ(sine.differing, 0);
    const Sweep arcsine =
        SweepSingles(std::nextafter(0.0f, 1.0f), std::nextafter(1.0f, 0.0f), 4099, 0, CheckArcSine);
    EXPECT_LE(arcsine.worstGap, kBound);
    EXPECT_EQ(arcsine.differing, 0);
}

// Arguments outside the fast range, and ones whose double lies close to a midpoint between
// two singles, go to the library.
TEST(SingleMath, EdgesGiveTheLibrarysSingle)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float radians : {0.0f, -0.0f, 1e-30f, -0.5f, 1.7f, 3.14159265f, 40.0f, inf, nan, 1.5707964f}) {
        for (double c : {1977.0989990234375, -3.0, 0.0, 1e300}) {
            EXPECT_TRUE(SameSingle(SingleQuotientBySine(c, radians), LibraryQuotient(c, radians)))
                << radians << " " << c;
        }
    }
    for (float x :
         {0.0f, -0.0f, 1e-45f, 1e-30f, -0.5f, 0.71999997f, 0.72f, 0.99999994f, 1.0f, -1.0f, 1.5f, inf, nan})
        EXPECT_TRUE(SameSingle(SingleArcSinDegrees(x), LibraryArcSinDegrees(x))) << x;
}

// Every argument once, on four threads (some minutes): run with --gtest_also_run_disabled_tests
// after changing a polynomial or a table.
TEST(SingleMath, DISABLED_EverySingleAgreesWithTheLibrary)
{
    const unsigned threads = 4;
    auto everyOne = [&](auto sweepPart) {
        std::vector<Sweep> parts(threads);
        std::vector<std::thread> workers;
        for (unsigned t = 0; t < threads; ++t) workers.emplace_back([&, t] { parts[t] = sweepPart(t); });
        for (std::thread& w : workers) w.join();
        Sweep all;
        for (const Sweep& p : parts) all.add(p);
        return all;
    };
    const Sweep sine = everyOne(
        [&](unsigned t) { return SweepSingles(0.0f, float(kLastSineArgument), threads, t, CheckSine); });
    const Sweep arcsine = everyOne([&](unsigned t) {
        return SweepSingles(std::nextafter(0.0f, 1.0f), std::nextafter(1.0f, 0.0f), threads, t, CheckArcSine);
    });
    for (const Sweep* s : {&sine, &arcsine}) {
        std::printf("values %ld, worst relative gap 2^%.2f, differing singles %ld\n", s->values,
                    std::log2(s->worstGap), s->differing);
        EXPECT_LE(s->worstGap, kBound);
        EXPECT_EQ(s->differing, 0);
    }
}
