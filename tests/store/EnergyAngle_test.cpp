#include "store/EnergyAngle.h"
#include "store/NearestPoint.h"

#include <gtest/gtest.h>

TEST(ArcSinDeg, EndsAreExactAndOutsideIsRefused)
{
    EXPECT_EQ(*ArcSinDeg(1.0f), 90.0f);
    EXPECT_EQ(*ArcSinDeg(-1.0f), -90.0f);
    EXPECT_FALSE(ArcSinDeg(1.0000001f).has_value());
    EXPECT_FALSE(ArcSinDeg(-1.5f).has_value());
    EXPECT_NEAR(*ArcSinDeg(0.5f), 30.0f, 1e-4);
}

TEST(EnergyAngle, RoundTripOverAScan)
{
    const float c = EnergyConstant(3.13551f);
    for (float theta = 8.0f; theta < 30.0f; theta += 0.37f) {
        const float e = EnergyFromAngle(c, theta);
        EXPECT_NEAR(*AngleFromEnergy(c, e), theta, 2e-5) << theta;
    }
    EXPECT_FALSE(AngleFromEnergy(c, c * 0.5f).has_value()) << "an energy below c has no angle";
}

TEST(NearestPoint, BisectionTiesAndBias)
{
    FloatArray e(1, 5);
    for (int i = 1; i <= 5; ++i) e[i] = 10.0f * i;
    struct Case { float value; int bias; int expected; };
    const Case cases[] = {{24, 0, 2}, {25, 0, 3}, {5, 0, 1}, {60, 0, 5}, {29, -1, 2}, {21, 1, 3}, {30, 0, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(NearestPoint(e, c.value, 1, 5, c.bias), c.expected) << c.value << " bias " << c.bias;
}
