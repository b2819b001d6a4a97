#include "base/SingleMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace SingleMathDetail;

// The library's values, as the readers computed them before the fast functions.
float LibraryQuotient(double c, float radians) { return float(c / std::sin(double(radians))); }
float LibraryAtanDegrees(float y, float x)
{
    return float(std::atan(double(y) / double(x)) * double(57.2957763671875));
}
float LibraryLog(double v) { return float(std::log(v)); }
// The arcsine's parts as the angle of a Bragg reflection forms them from a sine x.
float CosineOf(float x)
{
    const double xd = x;
    return float(std::sqrt((1.0 + xd) * (1.0 - xd)));
}

bool SameSingle(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
double RelativeGap(double fast, double library) { return library == 0 ? std::abs(fast) : std::abs(fast / library - 1); }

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
    sweep.add(RelativeGap(SineNearGrid(x), std::sin(x)), SameSingle(SingleQuotientBySine(c, radians), LibraryQuotient(c, radians)));
}

// Every sine of an angle 0..90 degrees, with the cosine the arcsine forms from it.
void CheckAtan(float x, Sweep& sweep)
{
    const float s = CosineOf(x);
    const double library = std::atan(double(x) / double(s));
    sweep.add(RelativeGap(AtanOfQuotient(x, s), library), SameSingle(SingleAtanDegrees(x, s), LibraryAtanDegrees(x, s)));
}

// The ratio of two counts, and doubles of every size.
Sweep CheckLogs(long count, std::uint64_t seed)
{
    Sweep sweep;
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> counts(1, 2e6);
    std::uniform_real_distribution<double> exponents(-990, 990);
    std::uniform_real_distribution<double> mantissas(1, 2);
    for (long n = 0; n < count; ++n) {
        const double io = std::floor(counts(random));
        const double i = std::floor(counts(random)) * (n % 3 == 0 ? 0.001 : 1);
        for (double v : {io / i, std::ldexp(mantissas(random), int(exponents(random))), 1 + (io - i) * 0x1p-60})
            sweep.add(RelativeGap(LogNearGrid(v), std::log(v)), SameSingle(SingleLog(v), LibraryLog(v)));
    }
    return sweep;
}

constexpr double kBound = 0x1p-48;

} // namespace

// A sample of every argument the readers give: the fast doubles stay within the bound the
// rounding check relies on, and every single is the library's.
TEST(SingleMath, SweepsAgreeWithTheLibrary)
{
    const Sweep sine = SweepSingles(0.0f, float(kLastSineArgument), 4099, 0, CheckSine);
    EXPECT_LE(sine.worstGap, kBound);
    EXPECT_EQ(sine.differing, 0);
    const Sweep atan = SweepSingles(0.0f, 1.0f, 4099, 0, CheckAtan);
    EXPECT_LE(atan.worstGap, kBound);
    EXPECT_EQ(atan.differing, 0);
    const Sweep log = CheckLogs(100000, 21);
    EXPECT_LE(log.worstGap, kBound);
    EXPECT_EQ(log.differing, 0);
}

// Arguments outside the fast range, and ones whose double lies close to a midpoint between
// two singles, go to the library.
TEST(SingleMath, EdgesGiveTheLibrarysSingle)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float radians : {0.0f, -0.0f, 1e-30f, -0.5f, 1.7f, 3.14159265f, 40.0f, inf, nan, 1.5707964f}) {
        for (double c : {1977.0989990234375, -3.0, 0.0, 1e300}) {
            EXPECT_TRUE(SameSingle(SingleQuotientBySine(c, radians), LibraryQuotient(c, radians))) << radians << " " << c;
        }
    }
    struct Pair {
        float y, x;
    };
    for (Pair p : {Pair{0, 1}, Pair{-0.5f, 0.8f}, Pair{1, 1}, Pair{1e-40f, 1}, Pair{1, 1e-30f}, Pair{3e38f, 1e-3f}, Pair{1, 0},
                   Pair{inf, 1}, Pair{nan, 1}, Pair{0.99999994f, CosineOf(0.99999994f)}}) {
        EXPECT_TRUE(SameSingle(SingleAtanDegrees(p.y, p.x), LibraryAtanDegrees(p.y, p.x))) << p.y << " " << p.x;
    }
    for (double v : {1.0, 0.0, -1.0, 2.0, 0.5, 1e-310, 1e308, 0x1p-1000, 0x1p1000, std::nextafter(1.0, 0.0),
                     std::nextafter(1.0, 2.0), 1.5, 1.49609375, 1.50390625, double(inf), double(nan)}) {
        EXPECT_TRUE(SameSingle(SingleLog(v), LibraryLog(v))) << v;
    }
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
    const Sweep sine = everyOne([&](unsigned t) { return SweepSingles(0.0f, float(kLastSineArgument), threads, t, CheckSine); });
    const Sweep atan = everyOne([&](unsigned t) { return SweepSingles(0.0f, 1.0f, threads, t, CheckAtan); });
    const Sweep log = everyOne([&](unsigned t) { return CheckLogs(25000000, 1000 + t); });
    for (const Sweep* s : {&sine, &atan, &log}) {
        std::printf("values %ld, worst relative gap 2^%.2f, differing singles %ld\n", s->values, std::log2(s->worstGap), s->differing);
        EXPECT_LE(s->worstGap, kBound);
        EXPECT_EQ(s->differing, 0);
    }
}
