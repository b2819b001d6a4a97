#pragma once
// One scan as the series tools see it: the points that are not deleted, in rising energy, with
// their Bragg angles and the chosen values (mu x, or a reference channel's mu) in double
// precision. Deleted points are glitches the person has taken out; every tool leaves them out.
#include "store/Store.h"

#include <vector>

struct ScanCurve {
    std::vector<double> energy;  // eV, strictly rising
    std::vector<double> angle;   // degrees, one per point
    std::vector<double> value;   // mu x (or another per-point value)
    int size() const { return static_cast<int>(energy.size()); }
};

// The curve of `values` (Mue unless another per-point array is given): points that are deleted,
// not finite, or not above the energy of the point kept before them are left out, so that a file
// whose energies fold back cannot make the tools read outside their data.
ScanCurve CurveOf(const Spectrum& spectrum, const FloatArray& values);
inline ScanCurve CurveOf(const Spectrum& spectrum) { return CurveOf(spectrum, spectrum.Mue); }

// Linear interpolation of (x, y) at `at`, x strictly rising; `at` must lie within x. A point
// exactly on a sample gives that sample's value unchanged.
double Interpolate(const std::vector<double>& x, const std::vector<double>& y, double at);
