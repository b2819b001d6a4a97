#pragma once
// Photon energy and Bragg angle, computed in exactly the single and double precision steps the
// suite's other programs use, so that a spectrum converted here and there agrees to the bit.
#include <optional>

// c = 6199.21363779003 / d, held as a single.
float EnergyConstant(float dspacing);
// E = c / sin(theta * 0.017453292), the factor held as a single.
float EnergyFromAngle(float c, float angleDeg);
// theta = ArcSinDeg(c / E); no value when c / E lies outside -1..1 (an energy below c).
std::optional<float> AngleFromEnergy(float c, float energy);
// Arcsine in degrees of a single; no value outside -1..1.
std::optional<float> ArcSinDeg(float x);

