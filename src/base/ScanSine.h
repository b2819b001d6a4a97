#pragma once
// The photon energies of a whole scan from its Bragg angles, several points at once, each the
// single that the per-point form c / sin(angle) with glibc's double sine gives: a polynomial over
// vectors gives the sine to within far less than the gap left to the nearest midpoint between two
// singles, and the rare point too close to such a midpoint, or outside the polynomial's range, is
// computed by the per-point form itself.

// The per-point form: float(double(c) / std::sin(double(angleDeg * 0.017453292f))).
using EnergyOfAngle = float (*)(float c, float angleDeg);

// energy[k] = exact(c, angleDeg[k]) for k from 0 to n - 1, exact being the per-point form above.
void ScanEnergies(float c, const float* angleDeg, float* energy, int n, EnergyOfAngle exact);

namespace ScanMathDetail {
// The fast doubles behind ScanEnergies, for the tests that bound their error against the
// library's: sin radians[k] into out[k], for 0 < radians[k] < 1.625 only.
void FastSines(const float* radians, double* out, int n);
}  // namespace ScanMathDetail
