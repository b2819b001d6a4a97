#include "base/ScanSine.h"
#include "store/EnergyAngle.h"

#include "support/ScanMathTesting.h"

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

// The crystal constants of Si(111), Si(311) and Ge(220), and one whose energies overflow singles
// at small angles.
const float kConstants[] = {EnergyConstant(3.13551f), EnergyConstant(1.63747f), EnergyConstant(2.00018f),
                            3e36f};

// The singles whose bits run from `first` up to, not including, `end`, every stride-th, as a scan.
std::vector<float> Singles(std::uint32_t first, std::uint32_t end, std::uint32_t stride)
{
    std::vector<float> v;
    for (std::uint32_t bits = first; bits < end; bits += stride) v.push_back(std::bit_cast<float>(bits));
    return v;
}

// How many of the scan's energies EnergiesFromAngles gives otherwise than EnergyFromAngle.
long DifferingEnergies(float c, const std::vector<float>& angles)
{
    std::vector<float> energies(angles.size());
    EnergiesFromAngles(c, angles.data(), energies.data(), int(angles.size()));
    long differing = 0;
    for (std::size_t k = 0; k < angles.size(); ++k)
        differing += SameSingle(energies[k], EnergyFromAngle(c, angles[k])) ? 0 : 1;
    return differing;
}

// The largest relative gap between the fast sine and the library's over the radians given.
double WorstSineGap(const std::vector<float>& radians)
{
    std::vector<double> fast(radians.size());
    ScanMathDetail::FastSines(radians.data(), fast.data(), int(radians.size()));
    double worst = 0;
    for (std::size_t k = 0; k < radians.size(); ++k)
        worst = std::max(worst, std::abs(fast[k] / std::sin(double(radians[k])) - 1));
    return worst;
}

// The singles of the kernel's radians, 0 < x < 1.625, and the angles in degrees from 0 to 95, a
// little past those that give them.
const std::uint32_t kFirstRadians = 1;
const std::uint32_t kEndRadians = std::bit_cast<std::uint32_t>(1.625f);
const std::uint32_t kEndDegrees = std::bit_cast<std::uint32_t>(95.0f);

// The bound the rounding check relies on.
constexpr double kBound = 0x1p-48;

}  // namespace

// Every 4099th single angle of the kernel's range and a little past it: the fast sine stays within
// the bound, and every energy is EnergyFromAngle's, for each crystal, in both builds.
TEST(ScanEnergies, SweepAgreesWithThePerPointForm)
{
    const std::vector<float> radians = Singles(kFirstRadians, kEndRadians, 4099);
    const std::vector<float> angles = Singles(1, kEndDegrees, 4099);
    WithEveryScanBuild([&] {
        EXPECT_LE(WorstSineGap(radians), kBound);
        for (const float c : kConstants) EXPECT_EQ(DifferingEnergies(c, angles), 0) << "c " << c;
    });
}

// Angles outside the kernel's range, alone and among good ones in the same block of lanes;
// constants that give no energy or none a single holds; angles whose fast energy lies close to a
// midpoint between two singles (the last row, for Si(111), found by a search over scans); and
// scans of every length up to two blocks and a bit, whose last points are padded.
TEST(ScanEnergies, EdgesGiveThePerPointFormsSingle)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::vector<float>> scans = {
        {0.0f, -0.0f, -10.0f, -inf, inf, nan, 90.0f, 93.105f, 93.106f, 180.0f, 1e30f},
        {1e-45f, 1e-38f, 1e-6f, 0.5f, 89.99999f, 90.00001f},
        {12.5f, nan, 13.5f, 14.5f, 15.5f, 16.5f, 200.0f, 17.5f, 18.5f},
        {0x1.19b932p+6f, 0x1.175b5p+6f, 0x1.e7543ep+5f, 0x1.fc6ee4p+5f},
    };
    const float constants[] = {kConstants[0], -kConstants[0], 0.0f, 1e-40f, 3e38f, inf, nan};
    WithEveryScanBuild([&] {
        for (const float c : constants) {
            for (const std::vector<float>& scan : scans) {
                for (std::size_t length = 0; length <= scan.size(); ++length) {
                    const std::vector<float> angles(scan.begin(), scan.begin() + std::ptrdiff_t(length));
                    EXPECT_EQ(DifferingEnergies(c, angles), 0)
                        << "c " << c << ", first " << length << " of a scan starting " << scan[0];
                }
            }
        }
    });
}

// A scan converted in place, its energies written over its angles, with a point the per-point
// form must redo (the NaN) among those the kernel works out: the redone chunk is taken from the
// angles, not from the energies already written.
TEST(ScanEnergies, InPlaceScanKeepsItsAngles)
{
    std::vector<float> angles;
    for (int k = 0; k < 70; ++k) angles.push_back(10.0f + 0.25f * float(k));
    angles[37] = std::numeric_limits<float>::quiet_NaN();
    WithEveryScanBuild([&angles] {
        std::vector<float> scan = angles;
        EnergiesFromAngles(kConstants[0], scan.data(), scan.data(), int(scan.size()));
        for (std::size_t k = 0; k < angles.size(); ++k)
            EXPECT_TRUE(SameSingle(scan[k], EnergyFromAngle(kConstants[0], angles[k]))) << k;
    });
}

namespace {

// The whole check of the test below, in one build.
void EveryAngleAgreesWithThePerPointForm()
{
    const unsigned threads = 8;
    const std::uint32_t chunk = 1 << 20;
    std::vector<double> gaps(threads);
    std::vector<long> differing(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (std::uint32_t start = kFirstRadians + t * chunk; start < kEndRadians;
                 start += threads * chunk)
                gaps[t] =
                    std::max(gaps[t], WorstSineGap(Singles(start, std::min(start + chunk, kEndRadians), 1)));
            for (const float c : kConstants)
                for (std::uint32_t start = 1 + t * chunk; start < kEndDegrees; start += threads * chunk)
                    differing[t] +=
                        DifferingEnergies(c, Singles(start, std::min(start + chunk, kEndDegrees), 1));
        });
    }
    for (std::thread& w : workers) w.join();
    const double worst = *std::max_element(gaps.begin(), gaps.end());
    long all = 0;
    for (long d : differing) all += d;
    std::printf("radians %u, worst relative gap 2^%.2f; angles %u for each of %zu constants, differing "
                "energies %ld\n",
                kEndRadians - kFirstRadians, std::log2(worst), kEndDegrees - 1, std::size(kConstants), all);
    EXPECT_LE(worst, kBound);
    EXPECT_EQ(all, 0);
}

}  // namespace

// Every single of the kernel's radians once, then every single angle from 0 to 95 degrees for
// each crystal constant, in both builds, on eight threads (about a minute each in a release build): run with
// --gtest_also_run_disabled_tests after changing the polynomial.
TEST(ScanEnergies, DISABLED_EveryAngleAgreesWithThePerPointForm)
{
    WithEveryScanBuild(EveryAngleAgreesWithThePerPointForm);
}
