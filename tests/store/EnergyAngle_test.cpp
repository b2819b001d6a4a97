#include "store/EnergyAngle.h"
#include "store/NearestPoint.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

TEST(ArcSinDeg, EndsAreExactAndOutsideIsRefused)
{
    EXPECT_EQ(*ArcSinDeg(1.0f), 90.0f);
    EXPECT_EQ(*ArcSinDeg(-1.0f), -90.0f);
    EXPECT_FALSE(ArcSinDeg(1.0000001f).has_value());
    EXPECT_FALSE(ArcSinDeg(-1.5f).has_value());
    EXPECT_NEAR(*ArcSinDeg(0.5f), 30.0f, 1e-4);
}

// The whole-scan form gives ArcSinDeg's angle at the ends and inside, in place too.
TEST(ArcSinDeg, WholeScanIsArcSinDegPerSine)
{
    std::vector<float> sines = {
        1.0f, -1.0f, 0.0f, -0.0f, 0.5f, -0.5f, 0.4585298001766205f, 0.99999994f, 0.2210431843996048f};
    std::vector<float> angles(sines.size());
    AnglesFromSines(sines.data(), angles.data(), int(sines.size()));
    for (size_t k = 0; k < sines.size(); ++k)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(angles[k]), std::bit_cast<std::uint32_t>(*ArcSinDeg(sines[k])))
            << sines[k];
    std::vector<float> inPlace = sines;
    AnglesFromSines(inPlace.data(), inPlace.data(), int(inPlace.size()));
    EXPECT_EQ(inPlace, angles);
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

// Values worked out apart from this code, step by step in the precisions the suite's files are
// made with. Each is one single away from what a step taken in the other precision would give:
// the product of angle and factor as a double, s left unrounded, x / s rounded to a single, the
// product under the root taken in singles, or the degree factor 180 / pi in full.
TEST(EnergyAngle, EveryPrecisionStepAgreesToTheBit)
{
    const float c = EnergyConstant(3.13551f);
    EXPECT_EQ(c, 1977.0989990234375f);
    EXPECT_EQ(EnergyFromAngle(c, 32.44078826904297f), 3685.67626953125f);
    struct Case { float x; float degrees; };
    const Case cases[] = {
        {0.4585298001766205f, 27.292278289794922f},
        {0.2210431843996048f, 12.77031135559082f},
        {0.2905037999153137f, 16.888118743896484f},
    };
    for (const Case& k : cases) EXPECT_EQ(*ArcSinDeg(k.x), k.degrees) << k.x;
    EXPECT_EQ(*AngleFromEnergy(c, 8944.4013671875f), 12.77031135559082f);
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
