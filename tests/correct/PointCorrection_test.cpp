#include "correct/PointCorrection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
FloatArray Array(int lo, const std::vector<float>& values)
{
    FloatArray a(lo, lo + int(values.size()) - 1);
    for (size_t k = 0; k < values.size(); ++k) a[lo + int(k)] = values[k];
    return a;
}

float Parabola(float x) { return 0.3f - 0.02f * x + 0.004f * x * x; }

struct NeighbourCase {
    int lo, hi, i;
    std::array<int, 4> expected;
};

class NeighbourTable : public testing::TestWithParam<NeighbourCase> {};

TEST_P(NeighbourTable, TakesFourNeighboursFromTheInside)
{
    const NeighbourCase c = GetParam();
    const auto n = CorrectionNeighbours(c.lo, c.hi, c.i);
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ(*n, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Ends, NeighbourTable, testing::Values(
    NeighbourCase{1, 10, 1, {2, 3, 4, 5}},
    NeighbourCase{1, 10, 2, {1, 3, 4, 5}},
    NeighbourCase{1, 10, 5, {4, 6, 3, 7}},
    NeighbourCase{1, 10, 9, {10, 8, 7, 6}},
    NeighbourCase{1, 10, 10, {9, 8, 7, 6}},
    // the chi arrays start at the edge point, not at 1
    NeighbourCase{37, 60, 37, {38, 39, 40, 41}},
    NeighbourCase{37, 60, 59, {60, 58, 57, 56}},
    // five points: every position still finds four neighbours inside
    NeighbourCase{1, 5, 3, {2, 4, 1, 5}}));

TEST(CorrectionNeighbours, NoneForShortArraysOrPointsOutside)
{
    EXPECT_FALSE(CorrectionNeighbours(1, 4, 2));
    EXPECT_FALSE(CorrectionNeighbours(1, 10, 0));
    EXPECT_FALSE(CorrectionNeighbours(1, 10, 11));
}

// Every point lies on a parabola except the one corrected and those beyond its four neighbours:
// the result is the parabola's value only if exactly those four were used. The arrays of the
// EXAFS window start at the edge point, so their own bounds decide what an end is.
TEST(CorrectPoint, UsesOnlyTheNeighboursAtEveryPosition)
{
    for (int lo : {1, 37}) {
        const int hi = lo + 11;
        for (int i : {lo, lo + 1, lo + 5, hi - 1, hi}) {
            FloatArray X(lo, hi), Y(lo, hi);
            const auto neighbours = *CorrectionNeighbours(lo, hi, i);
            for (int k = lo; k <= hi; ++k) {
                X[k] = 0.2f * float(k) + 0.01f * float(k * k % 3);  // uneven steps
                const bool used = std::find(neighbours.begin(), neighbours.end(), k) != neighbours.end();
                Y[k] = used ? Parabola(X[k]) : 50.0f;
            }
            EXPECT_TRUE(CorrectPoint(X, Y, i)) << "lo " << lo << " point " << i;
            EXPECT_NEAR(Y[i], Parabola(X[i]), 1e-5) << "lo " << lo << " point " << i;
        }
    }
}

TEST(CorrectPoint, EquallySpacedNeighboursGiveTheFivePointFormula)
{
    const FloatArray X = Array(1, {10, 11, 12, 13, 14});
    FloatArray Y = Array(1, {0.8f, 1.7f, 9.0f, 1.1f, 0.2f});
    CorrectPoint(X, Y, 3);
    const double expected = (-0.8 + 4 * 1.7 + 4 * 1.1 - 0.2) / 6;
    EXPECT_NEAR(Y[3], expected, 1e-6);
}

TEST(CorrectPoint, RefusesWhatFixesNoParabolaAndKeepsThePoint)
{
    struct Case {
        const char* why;
        FloatArray X, Y;
        int i;
    };
    const std::vector<Case> cases = {
        {"four points", Array(1, {1, 2, 3, 4}), Array(1, {1, 2, 3, 4}), 2},
        {"two distinct abscissae", Array(1, {1, 2, 2, 3, 3}), Array(1, {1, 2, 3, 4, 5}), 1},
        {"all neighbours at one abscissa", Array(1, {5, 5, 5, 5, 5}), Array(1, {1, 2, 3, 4, 5}), 3},
        // (-y(-2) + 4 y(-1) + 4 y(1) - y(2)) / 6 = 5e38, beyond the largest single
        {"value beyond a single", Array(1, {1, 2, 3, 4, 5}), Array(1, {-3e38f, 3e38f, 0, 3e38f, -3e38f}), 3},
    };
    for (const Case& c : cases) {
        FloatArray Y = c.Y;
        EXPECT_FALSE(CorrectPoint(c.X, Y, c.i)) << c.why;
        EXPECT_EQ(Y, c.Y) << c.why;
    }
}

TEST(CorrectPoint, ThreeDistinctAbscissaeAreEnough)
{
    // x offsets -2, -1, -1, +2: a parabola is still fixed by least squares
    const FloatArray X = Array(1, {0, 1, 1, 2, 4});
    FloatArray Y(1, 5);
    for (int k = 1; k <= 5; ++k) Y[k] = Parabola(X[k]);
    Y[3] = 7;
    EXPECT_TRUE(CorrectPoint(X, Y, 3));
    EXPECT_NEAR(Y[3], Parabola(1), 1e-5);
}

// A changed point is drawn in place only strictly inside what the view shows; on a limit or
// beyond, the view is drawn anew on a new scale.
TEST(VerticalScale, AValueOnOrBeyondAVisibleLimitIsOutside)
{
    struct Case {
        VerticalScale visible;
        bool inside;
    };
    for (const Case& c : {Case{{3, -2}, true},      // 1 .. 3
                          Case{{2, -1}, false},     // top exactly at 2
                          Case{{3, -1}, false},     // bottom exactly at 2
                          Case{{1.5f, -1}, false},  // above the top
                          Case{{6, -3}, false}}) {  // below the bottom
        EXPECT_EQ(c.visible.strictlyInside(2.0), c.inside)
            << "top " << c.visible.top << " height " << c.visible.height;
    }
}
} // namespace
