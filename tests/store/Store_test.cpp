// The first guess of the edge energy that a file without one gets.
#include "store/Store.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {
Spectrum TwoPoints(float first, float last)
{
    Spectrum s;
    s.dimensionPoints(2, false, false);
    s.Energy[1] = first;
    s.Energy[2] = last;
    return s;
}
}  // namespace

TEST(ProposeEdgeEnergy, WeighsTheFirstAndLastEnergyInSinglePrecision)
{
    Spectrum s = TwoPoints(8700.0f, 9800.0f);
    ASSERT_TRUE(s.proposeEdgeEnergy());
    EXPECT_EQ(s.DataHeader.EdgeEnergy, (49 * 8700.0f + 11 * 9800.0f) / 60);
    EXPECT_FALSE(s.proposeEdgeEnergy()) << "an edge energy that is set stays";
}

// Energies that are finite but whose weighted sum overflows a single still give a finite guess.
TEST(ProposeEdgeEnergy, HugeFiniteEnergiesGiveAFiniteGuess)
{
    const float big = std::numeric_limits<float>::max() / 2;
    Spectrum s = TwoPoints(big, big);
    ASSERT_TRUE(s.proposeEdgeEnergy());
    EXPECT_TRUE(std::isfinite(s.DataHeader.EdgeEnergy));
    EXPECT_FLOAT_EQ(s.DataHeader.EdgeEnergy, big);
}
