#include "store/EnergyAngle.h"

#include "base/ScanSine.h"
#include "base/SingleMath.h"

#include <cmath>

float EnergyConstant(float dspacing)
{
    return float(6199.21363779003 / double(dspacing));
}

float EnergyFromAngle(float c, float angleDeg)
{
    const float factor = 0.017453292f;
    const float radians = angleDeg * factor;
    return float(double(c) / std::sin(double(radians)));
}

void EnergiesFromAngles(float c, const float* angleDeg, float* energy, int n)
{
    // Several points at once, each point that the fast sine cannot vouch for by EnergyFromAngle.
    ScanEnergies(c, angleDeg, energy, n, EnergyFromAngle);
}

std::optional<float> ArcSinDeg(float x)
{
    if (x == 1.0f) return 90.0f;
    if (x == -1.0f) return -90.0f;
    if (!(x > -1.0f && x < 1.0f)) return std::nullopt;
    // float(std::atan(x / s) * 57.2957763671875) with s = float(std::sqrt((1.0 + x) * (1.0 - x)))
    // in doubles, to the bit, without the library's arctangent per point.
    return SingleArcSinDegrees(x);
}

std::optional<float> AngleFromEnergy(float c, float energy)
{
    float sine;
    if (!BraggSine(c, energy, sine)) return std::nullopt;
    return ArcSinDeg(sine);
}

void AnglesFromSines(const float* sine, float* angleDeg, int n) { SinglesArcSinDegrees(sine, angleDeg, n); }
