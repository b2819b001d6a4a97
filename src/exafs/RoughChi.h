#pragma once
// The rough k^3-weighted chi(k) of the EXAFS preview: the wave number of each point above the
// edge point, a smooth background (a fourth-degree polynomial in k fitted to mu x with weight
// k^3) and k^3 times the difference. No edge-jump normalisation: the result is for looking at
// and repairing points only, and is never saved. The arrays are indexed by point number, from
// the edge point on, like Energy and Mue.
#include "base/PointArray.h"
#include "store/Store.h"

// 2 m_e / hbar^2 in 1 / (eV A^2): k = sqrt(factor * (E - E0)).
inline constexpr double kWaveNoFactor = 0.2624682185209879;

// k in 1/A of a photon energy above the edge energy e0, in single precision as stored.
float WaveNumber(float energy, float e0);

// Weighted least-squares polynomial of Y against X over first..last: coefficients 0..degree
// (constant first), weight X^power per point. The normal equations are summed and solved by
// Gauss-Jordan elimination without pivoting, in double precision, in order. False, with every
// coefficient 0, when the points fix no polynomial (fewer distinct X than degree + 1, a zero
// pivot, or a value that is not finite).
bool PolyFitWeighted(FloatArray& coefficients, const FloatArray& X, const FloatArray& Y, int first, int last,
                     int degree, int power);

enum class RoughChiStatus {
    Done,
    NoRegion,  // the EXAFS region lies outside the points (an edge at one of the last two
               // points): nothing computed, nothing changed; the command beeps
    NoFit,     // the region fixes no background: WaveNo, MueBack, Chi, ChiOrg stay 0; beep
};

// The last point chi is evaluated at: two points beyond ChiLast, or the last point.
int RoughChiLast(const Spectrum& spectrum);

// Fills WaveNo, MueBack, Chi and ChiOrg over EdgePoint..RoughChiLast() from the EXAFS region
// ChiFirst..ChiLast and the edge point's energy (not the header's edge energy). Values are
// evaluated from two points before the region; nothing that is not finite is ever stored.
RoughChiStatus CalcRoughChi(Spectrum& spectrum);

// The forward update of point i after its mu x changed, with the stored background:
// Chi(i) = k^3 (Mue(i) - MueBack(i)). ChiOrg stays. False, nothing changed, when i is outside
// the chi arrays or the value would not be finite.
bool RefreshChiAt(Spectrum& spectrum, int i);

// The inverse, after Chi(i) changed in the EXAFS window: Mue(i) = Chi(i) / k / k / k + MueBack(i).
// False, nothing changed, when i is outside the chi arrays, k is 0 or the value would not be
// finite.
bool RefreshMueAt(Spectrum& spectrum, int i);
