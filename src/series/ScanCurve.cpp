#include "series/ScanCurve.h"

#include <algorithm>
#include <cmath>

ScanCurve CurveOf(const Spectrum& spectrum, const FloatArray& values)
{
    ScanCurve curve;
    const int n = spectrum.numPoints();
    for (int i = 1; i <= n; ++i) {
        if (!spectrum.Energy.has(i) || !values.has(i) || !spectrum.Angle.has(i)) break;
        if (spectrum.PointColor.has(i) && spectrum.PointColor[i] == PointDeleted) continue;
        const double e = spectrum.Energy[i], v = values[i], a = spectrum.Angle[i];
        if (!std::isfinite(e) || !std::isfinite(v) || !std::isfinite(a)) continue;
        if (!curve.energy.empty() && !(e > curve.energy.back())) continue;
        curve.energy.push_back(e);
        curve.angle.push_back(a);
        curve.value.push_back(v);
    }
    return curve;
}

double Interpolate(const std::vector<double>& x, const std::vector<double>& y, double at)
{
    const auto hi = std::lower_bound(x.begin(), x.end(), at);
    if (hi == x.end()) return y.back();
    const size_t j = size_t(hi - x.begin());
    if (*hi == at || j == 0) return y[j];
    const double t = (at - x[j - 1]) / (x[j] - x[j - 1]);
    return y[j - 1] + t * (y[j] - y[j - 1]);
}
