/*
 * Draws the scans of a series as coloured curves over common axes. The curves are computed first,
 * then the energy span and the range of values inside it, and DrawAxes turns these into the view's
 * scale. The curve lines rely on that scale, so they are drawn last. Excluded scans are drawn too
 * but have no influence on either range.
 */
#include "plot/SeriesOverlay.h"

#include "plot/PlotEngine.h"
#include "series/Derivative.h"
#include "series/ScanCurve.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kDerivativeBelow = 50.0, kDerivativeAbove = 100.0;  // eV about the edge

struct ValueRange {
    // Starts inverted, so the first value sets both bounds and a range that received none still
    // counts as empty.
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    bool empty() const { return !(lo <= hi); }
};

ValueRange ValuesWithin(const std::vector<OverlayCurve>& curves, const OverlaySpan& span)
{
    ValueRange r;
    for (const OverlayCurve& c : curves) {
        if (!c.included)
            continue;
        for (size_t i = 0; i < c.energy.size(); ++i) {
            // value is indexed along with energy and so must be at least as long.
            if (c.energy[i] < span.from || c.energy[i] > span.to || !std::isfinite(c.value[i]))
                continue;
            r.lo = std::min(r.lo, c.value[i]);
            r.hi = std::max(r.hi, c.value[i]);
        }
    }
    return r;
}

void DrawCurve(PlotSurface& view, const OverlayCurve& c, const OverlaySpan& span, qint32 color)
{
    for (size_t i = 1; i < c.energy.size(); ++i) {
        // Relies on ascending energies. Only segments wholly outside are skipped: for a span of
        // 100 to 200, 80 to 95 is left out, while 90 to 110 is drawn and clipped by the surface.
        if (c.energy[i] < span.from || c.energy[i - 1] > span.to)
            continue;
        const double x0 = c.energy[i - 1], y0 = c.value[i - 1];
        // A non-finite value makes lineRel draw nothing, which leaves a gap in the curve.
        view.lineRel(float(x0), float(y0), float(c.energy[i] - x0), float(c.value[i] - y0), color);
    }
}

AxisLabel Label(const QString& text) { return {text, QStringLiteral("Arial"), 10}; }

}  // namespace

qint32 SeriesColor(int index)
{
    // Dark, well separated hues on white: blue, red, green, magenta, orange, teal, brown, violet.
    static constexpr std::array<qint32, 8> kColors{0xC00000, 0x0000D0, 0x00A000, 0xA000A0,
                                                   0x0080E0, 0x808000, 0x204080, 0xE04080};
    // The colours repeat after eight scans: index 8 is blue again.
    return kColors[size_t(index) % kColors.size()];
}

std::vector<OverlayCurve> OverlayCurves(const ScanSeries& series, bool derivative)
{
    std::vector<OverlayCurve> out;
    for (const SeriesScan& scan : series) {
        OverlayCurve curve;
        curve.included = scan.included;
        const Spectrum& s = scan.spectrum;
        if (std::optional<ScanCurves> c = CurvesOf(s, {&s.Mue}, {scan.dTheta})) {
            // The derivative needs the energies, so they may be moved out only after this
            // statement.
            curve.value = derivative ? LightDerivative(c->energy, c->values[0]) : std::move(c->values[0]);
            curve.energy = std::move(c->energy);
        }
        // A scan without curves still adds an empty entry, which keeps the indices here equal to
        // those in the series.
        out.push_back(std::move(curve));
    }
    return out;
}

OverlaySpan OverlayEnergySpan(const std::vector<OverlayCurve>& curves, bool derivative, double edge)
{
    // An edge at 7000 gives 6950 to 7100, whatever energies the scans cover.
    if (derivative)
        return {edge - kDerivativeBelow, edge + kDerivativeAbove};
    OverlaySpan span{HUGE_VAL, -HUGE_VAL};
    for (const OverlayCurve& c : curves) {
        if (!c.included || c.energy.empty())
            continue;
        // The first and last energy are the extremes only because the energies ascend.
        span.from = std::min(span.from, c.energy.front());
        span.to = std::max(span.to, c.energy.back());
    }
    // Also true when no included curve has points, as the span is then still inverted, and when
    // all of them share a single energy.
    if (!(span.from < span.to))
        return {edge - kDerivativeBelow, edge + kDerivativeAbove};
    return span;
}

void DrawSeriesOverlay(PlotSurface& view, PlotSurface& parent, const ScanSeries& series, bool derivative,
                       double edge)
{
    const std::vector<OverlayCurve> curves = OverlayCurves(series, derivative);
    const OverlaySpan span = OverlayEnergySpan(curves, derivative, edge);
    ValueRange values = ValuesWithin(curves, span);
    // Without this the infinite start values would go into the axis range.
    if (values.empty())
        values = {0, 1};
    float xLo = float(span.from), xHi = float(span.to);
    float yLo = float(values.lo), yHi = float(values.hi);
    // Widening comes before the margin and the steps, which would both be zero for a constant
    // curve.
    NominalRange(xLo, xHi);
    NominalRange(yLo, yHi);
    // Values from 0 to 2 are shown from -0.06 to 2.06, which keeps the extremes off the frame.
    const float margin = 0.03f * (yHi - yLo);
    float xStep = TickStep(xHi - xLo), yStep = TickStep(yHi - yLo);
    view.setBackColor(0xFFFFFF);
    view.setForeColor(0x000000);
    // The titles of the spectrum view: E in eV, and mu x or its slope.
    DrawAxes(view, parent, 9, xLo, xHi, xStep, Label(QStringLiteral("E")), Label(QStringLiteral("eV")),
             yLo - margin, yHi + margin, yStep,
             Label(derivative ? QStringLiteral("d\u00B5x/dE") : QStringLiteral("\u00B5x")), AxisLabel{});
    // Excluded scans go first, so that the included ones lie on top where they cross.
    for (size_t i = 0; i < curves.size(); ++i)
        if (!curves[i].included)
            DrawCurve(view, curves[i], span, ExcludedScanColor);
    // The colour follows the position in the series, so excluding scan 1 does not recolour scan 2.
    for (size_t i = 0; i < curves.size(); ++i)
        if (curves[i].included)
            DrawCurve(view, curves[i], span, SeriesColor(int(i)));
}
