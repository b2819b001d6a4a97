#include "plot/XasView.h"

#include "plot/SpectrumLegend.h"
#include "store/NearestPoint.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>

namespace {
// The drawn range limited to the points every drawn array has: after a reload that shortened the
// file, or while a store is being filled, the range indices may reach past the arrays.
struct DrawnRange {
    int first = 1, last = 0;
    bool empty() const { return first > last; }
};

DrawnRange drawnRange(const Spectrum& s)
{
    DrawnRange r;
    r.first = std::max({s.PlotFirst, s.Energy.lo(), s.Mue.lo(), s.PointColor.lo()});
    r.last = std::min({s.PlotLast, s.Energy.hi(), s.Mue.hi(), s.PointColor.hi()});
    return r;
}

bool hasPoint(const Spectrum& s, int i)
{
    return s.Energy.has(i) && s.Mue.has(i) && s.PointColor.has(i);
}

void rescale(const Spectrum& s, const DrawnRange& r, SpectrumViewState& st)
{
    const MinMax mue = MinMaxOf(s.Mue, r.first, r.last);
    st.MueMin = mue.Min;
    st.MueMax = mue.Max;
    if (!s.HasIntensity)
        return;
    st.IoMax = MinMaxOf(s.IoRate, r.first, r.last).Max;
    if (st.IoMax == 0)
        st.IoMax = 1;
    const MinMax i = MinMaxOf(s.IRate, r.first, r.last);
    st.IMin = i.Min > 0 ? 0 : i.Min;
    st.IMax = i.Max;
    if (st.IMax == st.IMin) {
        st.IMax = st.IMin + 1;
        // A large negative IMin swallows the 1; its own hundredth still makes a range.
        if (st.IMax == st.IMin)
            st.IMax = st.IMin + 0.01f * std::fabs(st.IMin);
    }
}

// Io and I as two curves behind the points, both on a scale from 0 at the bottom to 1.05 at the
// top: Io / IoMax, and I as (I - IMin) / (IMax - IMin).
void drawIntensities(PlotSurface& view, const Spectrum& s, const DrawnRange& r, const SpectrumViewState& st)
{
    const float top = view.ScaleTop(), height = view.ScaleHeight();
    view.setScaleTop(1.05f);
    view.setScaleHeight(-1.05f);
    for (int i = r.first; i <= r.last; ++i)
        if (s.IoRate.has(i))
            view.setPixel(s.Energy[i], s.IoRate[i] / st.IoMax, IoPointColor);

    const float iSpan = st.IMax - st.IMin;
    view.setScaleTop(static_cast<float>((1.05 * double(st.IMax) - 0.05 * double(st.IMin)) / double(iSpan)));
    view.setScaleHeight(-1.05f);
    for (int i = r.first; i <= r.last; ++i)
        if (s.IRate.has(i))
            view.setPixel(s.Energy[i], s.IRate[i] / iSpan, IPointColor);

    view.setScaleTop(top);
    view.setScaleHeight(height);
}

// The reference channel's mu, faintly and on a scale of its own over the view's height: it is
// there to show where the foil's edge lies against the sample's, not to be read off the axis.
void drawReference(PlotSurface& view, const Spectrum& s, const DrawnRange& r)
{
    float lo = HUGE_VALF, hi = -HUGE_VALF;
    for (int i = r.first; i <= r.last; ++i)
        if (std::isfinite(s.RefMue[i])) {
            lo = std::min(lo, s.RefMue[i]);
            hi = std::max(hi, s.RefMue[i]);
        }
    if (!(lo < hi))
        return;
    const float top = view.ScaleTop(), height = view.ScaleHeight();
    const float span = hi - lo;
    view.setScaleTop(hi + 0.05f * span);
    view.setScaleHeight(-1.1f * span);
    for (int i = r.first; i <= r.last; ++i)
        if (std::isfinite(s.RefMue[i]))
            view.setPixel(s.Energy[i], s.RefMue[i], ReferencePointColor);
    view.setScaleTop(top);
    view.setScaleHeight(height);
}
}  // namespace

SpectrumYAxis SpectrumYAxisOf(const SpectrumViewState& st)
{
    float yLo = st.MueMin, yHi = st.MueMax;
    NominalRange(yLo, yHi);
    const float ySpan = yHi - yLo;
    SpectrumYAxis y;
    y.step = TickStep(ySpan);
    y.top = static_cast<float>(double(yHi) + 0.03 * double(ySpan));
    y.bottom = static_cast<float>(double(yLo) - 0.005 * double(ySpan));
    return y;
}

YAxisTexts MeasureSpectrumYTexts(PlotSurface& parent, const SpectrumViewState& st)
{
    const SpectrumYAxis y = SpectrumYAxisOf(st);
    return MeasureYAxisTexts(parent, kTickFontSize, y.bottom, y.top, y.step, st.YLabel, st.YUnit);
}

bool PaintSpectrum(PlotSurface& view, PlotSurface& parent, const Spectrum& s,
                   SpectrumViewState& st, const std::function<void()>& redrawCursor)
{
    if (st.IsBusy)
        return false;
    const QScopedValueRollback<bool> busy(st.IsBusy, true);  // cleared on every way out
    const DrawnRange r = drawnRange(s);
    view.setBackColor(ViewBackColor);
    view.setForeColor(ViewForeColor);
    if (r.empty()) {
        view.setPen(PlotSurface::Pen::Copy);
        view.clear();  // nothing loaded: an empty white view, and no cursor to draw
        return true;
    }
    if (st.NeedRescale) {
        rescale(s, r, st);
        st.NeedRescale = false;
    }

    // A single point, or equal values, has a span of 0: it is shown in the middle of the
    // nominal range around it instead (NominalRange).
    float xLo = s.Energy[r.first], xHi = s.Energy[r.last];
    NominalRange(xLo, xHi);
    float xStep = TickStep(xHi - xLo);
    SpectrumYAxis y = SpectrumYAxisOf(st);

    DrawAxes(view, parent, kTickFontSize, xLo, xHi, xStep, st.XLabel, st.XUnit, y.bottom, y.top, y.step,
             st.YLabel, st.YUnit);
    DrawSpectrumLegend(parent, view, s.HasIntensity);
    view.setPen(PlotSurface::Pen::Copy);
    if (s.HasIntensity)
        drawIntensities(view, s, r, st);
    if (s.hasReference())
        drawReference(view, s, r);
    view.setForeColor(ViewForeColor);
    for (int i = r.first; i <= r.last; ++i)
        view.setPixel(s.Energy[i], s.Mue[i], s.PointColor[i]);

    if (redrawCursor)
        redrawCursor();
    return true;
}

void DrawPoint(PlotSurface& view, const Spectrum& s, int i)
{
    if (!hasPoint(s, i))
        return;
    view.setPen(PlotSurface::Pen::Copy);
    view.setPixel(s.Energy[i], s.Mue[i], s.PointColor[i]);
}

void ErasePoint(PlotSurface& view, const Spectrum& s, int i)
{
    if (!hasPoint(s, i))
        return;
    view.setPen(PlotSurface::Pen::Copy);
    view.setPixel(s.Energy[i], s.Mue[i], view.BackColor());
}

int PointAtPixel(const PlotSurface& view, const Spectrum& s, double px)
{
    const int first = std::max(s.PlotFirst, s.Energy.lo());
    const int last = std::min(s.PlotLast, s.Energy.hi());
    if (first > last)
        return s.PlotFirst;
    return NearestPoint(s.Energy, static_cast<float>(view.toUserX(px)), first, last, 0);
}
