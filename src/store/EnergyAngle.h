#pragma once
// Photon energy and Bragg angle, computed in exactly the single and double precision steps the
// suite's other programs use, so that a spectrum converted here and there agrees to the bit.
#include <cmath>
#include <optional>

// c = 6199.21363779003 / d, held as a single.
float EnergyConstant(float dspacing);
// E = c / sin(theta * 0.017453292), the factor held as a single.
float EnergyFromAngle(float c, float angleDeg);
// EnergyFromAngle(c, angleDeg[k]) into energy[k] for k from 0 to n - 1, every value the same bits:
// the form for a whole scan, which can work on several points at once.
void EnergiesFromAngles(float c, const float* angleDeg, float* energy, int n);
// A KEK-PF scan programmed in energy keeps its blocks' start values in eV, and a saved header
// cannot say so. No Bragg angle reaches 90 degrees, so a start value that large is such an energy.
inline bool BlockStartIsEnergy(float startValue) { return std::abs(startValue) >= 90.0f; }
// The sine of the Bragg angle of energy E, c / E held as a single, into `sine`; false when E has
// no angle: an energy of 0, or c / E outside -1..1 (an energy below c). Inline, and without an
// optional: a reader that takes the arcsine later asks it for every point.
inline bool BraggSine(float c, float energy, float& sine)
{
    if (energy == 0.0f) return false;
    sine = float(double(c) / double(energy));
    return sine >= -1.0f && sine <= 1.0f;
}
// theta = ArcSinDeg(c / E); no value when E has no angle (BraggSine).
std::optional<float> AngleFromEnergy(float c, float energy);
// Arcsine in degrees of a single; no value outside -1..1.
std::optional<float> ArcSinDeg(float x);
// *ArcSinDeg(sine[k]) into angleDeg[k] for k from 0 to n - 1, every value the same bits, for
// sines known to lie in -1..1 (BraggSine's): the form for a whole scan, which takes several
// points at once. angleDeg may be sine, the angles then taking the sines' place.
void AnglesFromSines(const float* sine, float* angleDeg, int n);
