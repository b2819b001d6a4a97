#include "correct/SavGolWeights.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(SavGolWeights, CheckValuesOfTheFiveSampleWindow)
{
    const std::optional<SavGolWeights> w = SavGolWeights::forHalfWidth(2);
    ASSERT_TRUE(w);
    const double centre[] = {-3, 12, 17, 12, -3};
    const double before[] = {9, 13, 12, 6, -5};
    for (int j = -2; j <= 2; ++j) {
        EXPECT_NEAR((*w)(0, j), centre[j + 2] / 35, 1e-15) << j;
        EXPECT_NEAR((*w)(-1, j), before[j + 2] / 35, 1e-15) << j;
    }
}

// A quadratic fit reproduces 1, j and j^2: every row sums to 1 and has the moments t and t^2.
// At the larger windows the numerators pass 32 bits; an overflow would break these sums.
TEST(SavGolWeights, EveryRowReproducesAParabolaUpToTheLargestWindow)
{
    for (int m = 1; m <= kMaxSavGolHalfWidth; ++m) {
        const SavGolWeights w = *SavGolWeights::forHalfWidth(m);
        for (int t = -m; t <= 0; ++t) {
            double sum = 0, first = 0, second = 0;
            for (int j = -m; j <= m; ++j) {
                sum += w(t, j);
                first += w(t, j) * j;
                second += w(t, j) * j * j;
            }
            ASSERT_NEAR(sum, 1.0, 1e-9) << "m " << m << " t " << t;
            ASSERT_NEAR(first, t, 1e-7) << "m " << m << " t " << t;
            ASSERT_NEAR(second, double(t) * t, 1e-5 * m) << "m " << m << " t " << t;
        }
        for (int j = 1; j <= m; ++j) ASSERT_EQ(w(0, j), w(0, -j));
    }
}

TEST(SavGolWeights, NoWindowWithoutNeighbours)
{
    EXPECT_FALSE(SavGolWeights::forHalfWidth(0));
    EXPECT_FALSE(SavGolWeights::forHalfWidth(-1));
    const SavGolWeights one = *SavGolWeights::forHalfWidth(1);  // three samples: the parabola through them
    EXPECT_EQ(one(0, 0), 1.0);
    EXPECT_EQ(one(-1, -1), 1.0);
}
