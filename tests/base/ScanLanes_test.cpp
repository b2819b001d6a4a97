#include "base/ScanLanes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using L = ScanLanes::Lanes<2>;

// The double `units` units in the last place from the midpoint between the single x and the next
// one up.
double FromMidpoint(float x, std::int64_t units)
{
    const double mid = (double(x) + double(std::nextafter(x, std::numeric_limits<float>::infinity()))) / 2;
    return std::bit_cast<double>(std::bit_cast<std::int64_t>(mid) + units);
}

// Whether the check flags v, in either lane: both lanes must agree.
bool Flagged(L::Flags (*check)(L::Doubles), double v)
{
    const L::Flags flags = check(L::Doubles{v, v});
    EXPECT_EQ(flags[0] != 0 || flags[1] != 0, flags[2] != 0 || flags[3] != 0) << v;
    return flags[0] != 0 || flags[1] != 0;
}

L::Flags Misses(L::Doubles v) { return L::missesOneSingle(v); }
L::Flags OutsidePositiveNormal(L::Doubles v) { return L::highHalfOutside(v, 0x00100000u, 0x7fefffffu); }

}  // namespace

// The rounding check: flagged within 1024 units of a midpoint (either sign, either side), not from
// 1025 on, and wherever the single would not be normal or finite.
TEST(ScanLanes, MidpointsAndRangesAreFlagged)
{
    struct Case {
        double v;
        bool flagged;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {FromMidpoint(1.5f, 0), true},
        {FromMidpoint(1.5f, 1024), true},
        {FromMidpoint(1.5f, -1024), true},
        {FromMidpoint(1.5f, 1025), false},
        {FromMidpoint(1.5f, -1025), false},
        {-FromMidpoint(3e5f, 1000), true},
        {-FromMidpoint(3e5f, -2000), false},
        {1.5, false},
        {0x1p-125, false},
        {0x1.fffffep-126, true},
        {0x1.fffffep126, false},
        {0x1p127, true},
        {0.0, true},
        {inf, true},
        {std::numeric_limits<double>::quiet_NaN(), true},
    };
    for (const Case& c : cases) EXPECT_EQ(Flagged(Misses, c.v), c.flagged) << c.v;
}

// The range test on high halves, as the logarithm uses it: the positive normal doubles only.
TEST(ScanLanes, RangeOfHighHalvesIsInclusive)
{
    struct Case {
        double v;
        bool flagged;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {std::numeric_limits<double>::min(), false},
        {std::numeric_limits<double>::max(), false},
        {1.0, false},
        {std::numeric_limits<double>::min() / 2, true},
        {0.0, true},
        {-0.0, true},
        {-1.0, true},
        {inf, true},
        {-inf, true},
        {std::numeric_limits<double>::quiet_NaN(), true},
    };
    for (const Case& c : cases) EXPECT_EQ(Flagged(OutsidePositiveNormal, c.v), c.flagged) << c.v;
}
