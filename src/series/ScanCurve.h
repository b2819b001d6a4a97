#pragma once
// One scan as the series tools see it: the points that are not deleted, in rising energy, with
// their Bragg angles and the chosen values (mu x, or a reference channel's mu) in double
// precision. Deleted points are glitches the person has taken out; every tool leaves them out.
#include "store/Store.h"

#include <cmath>
#include <optional>
#include <vector>

struct ScanCurve {
    std::vector<double> energy;  // eV, strictly rising
    std::vector<double> angle;   // degrees, one per point
    std::vector<double> value;   // mu x (or another per-point value)
    int size() const { return static_cast<int>(energy.size()); }
};

// The curves of several per-point arrays of a spectrum at once, on the same points.
struct ScanCurves {
    std::vector<double> energy, angle;
    std::vector<std::vector<double>> values;  // one per array asked for
};
// What of a spectrum a curve takes: its energies after an angle offset (as the manual correction
// would leave them), and only the points within an energy span.
struct CurveSpan {
    float dTheta = 0;
    double from = -HUGE_VAL, to = HUGE_VAL;  // eV, after the offset
};
// Points that are deleted, not finite in any of the arrays, or not above the energy of the point
// kept before them are left out, so that a file whose energies fold back cannot make the tools
// read outside their data. None when the offset leaves some point without a usable energy.
std::optional<ScanCurves> CurvesOf(const Spectrum& spectrum, const std::vector<const FloatArray*>& arrays,
                                   const CurveSpan& span = {});

// The curve of `values` (Mue unless another per-point array is given), without an offset.
ScanCurve CurveOf(const Spectrum& spectrum, const FloatArray& values, double from = -HUGE_VAL,
                  double to = HUGE_VAL);
inline ScanCurve CurveOf(const Spectrum& spectrum) { return CurveOf(spectrum, spectrum.Mue); }

// Linear interpolation of (x, y), x strictly rising, at energies that rise from call to call, as
// an average walks its grid: the bracket is found by walking on from the last one. An energy
// exactly on a sample gives that sample's value unchanged; one outside x the nearest end's.
class RisingInterpolation {
public:
    RisingInterpolation(const std::vector<double>& x, const std::vector<double>& y) : x_(x), y_(y) {}
    double at(double e)
    {
        while (j_ + 1 < x_.size() && x_[j_] < e) ++j_;
        if (x_[j_] == e || j_ == 0 || x_[j_] < e) return y_[j_];
        const double t = (e - x_[j_ - 1]) / (x_[j_] - x_[j_ - 1]);
        return y_[j_ - 1] + t * (y_[j_] - y_[j_ - 1]);
    }

private:
    const std::vector<double>& x_;
    const std::vector<double>& y_;
    size_t j_ = 0;  // x_[j_] is the first sample not below the last energy asked
};
