/*
 * Filters a spectrum's points into double-precision curves for the series tools. CurvesOf makes
 * one pass over the points, applies the angle offset, drops unusable points and pushes the rest to
 * all output vectors together, so these keep the same length. CurveOf is its single-array case,
 * without an offset.
 */
#include "series/ScanCurve.h"

#include "correct/AngleEdit.h"
#include "store/EnergyAngle.h"

#include <algorithm>
#include <cmath>

std::optional<ScanCurves> CurvesOf(const Spectrum& spectrum, const std::vector<const FloatArray*>& arrays,
                                   const CurveSpan& span)
{
    ScanCurves curves;
    curves.values.resize(arrays.size());
    const float c = EnergyConstant(spectrum.DataHeader.Dspacing);
    // The points every array holds.
    int n = std::min({spectrum.numPoints(), spectrum.Energy.hi(), spectrum.Angle.hi()});
    for (const FloatArray* a : arrays) n = std::min(n, a->hi());
    // Points are read from index 1, so an array that starts higher gives empty curves.
    if (spectrum.Energy.lo() > 1 || spectrum.Angle.lo() > 1 ||
        std::any_of(arrays.begin(), arrays.end(), [](const FloatArray* a) { return a->lo() > 1; }))
        n = 0;
    const bool whole = span.from == -HUGE_VAL && span.to == HUGE_VAL;
    for (std::vector<double>* v : {&curves.energy, &curves.angle})
        v->reserve(whole ? size_t(std::max(n, 0)) : 0);
    for (std::vector<double>& v : curves.values) v.reserve(whole ? size_t(std::max(n, 0)) : 0);
    double last = -HUGE_VAL;  // the energy of the last point taken, within the span or not
    for (int i = 1; i <= n; ++i) {
        float angle = spectrum.Angle[i], energy = spectrum.Energy[i];
        if (span.dTheta != 0) {
            // The same single-precision steps as the correction itself.
            angle = spectrum.Angle[i] + span.dTheta;
            const std::optional<float> shifted = EnergyOfCorrectedAngle(c, angle);
            // One point without an energy ends the whole call, even a deleted one, as this comes
            // before the deletion test.
            if (!shifted) return std::nullopt;
            energy = *shifted;
        }
        if (spectrum.PointColor.has(i) && spectrum.PointColor[i] == PointDeleted) continue;
        const double e = energy;
        if (!std::isfinite(energy) || !std::isfinite(angle) || !(e > last)) continue;
        if (std::any_of(arrays.begin(), arrays.end(),
                        [i](const FloatArray* a) { return !std::isfinite((*a)[i]); }))
            continue;
        // Set before the span test, so the span cannot change which points count as folded back:
        // with 100, 105, 103 and a span up to 104, 103 is still dropped because 105 came before
        // it.
        last = e;
        if (e < span.from || e > span.to) continue;
        curves.energy.push_back(e);
        curves.angle.push_back(double(angle));
        for (size_t k = 0; k < arrays.size(); ++k) curves.values[k].push_back(double((*arrays[k])[i]));
    }
    return curves;
}

ScanCurve CurveOf(const Spectrum& spectrum, const FloatArray& values, double from, double to)
{
    // With an offset of 0 CurvesOf has no path to nullopt, so the result is used unchecked.
    std::optional<ScanCurves> curves = CurvesOf(spectrum, {&values}, {0, from, to});
    ScanCurve curve;
    curve.energy = std::move(curves->energy);
    curve.angle = std::move(curves->angle);
    curve.value = std::move(curves->values.front());
    return curve;
}
