/*
 * Draws chi against k as single pixels and finds the point nearest a pixel column. Painting and
 * the search take their end points from the same helper, and one test decides throughout which
 * points count. A paint sets the view's scale, which the drawing or erasing of a single point and
 * the search then rely on.
 */
#include "plot/ChiView.h"

#include "plot/XasView.h"
#include "store/NearestPoint.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>

namespace {
// The smallest and largest finite chi over the shown points: a value that is not a number must
// not take the scale with it.
MinMax FiniteChiRange(const Spectrum& s, int first, int last)
{
    MinMax r;
    bool any = false;
    for (int i = first; i <= last; ++i) {
        if (!HasChiPoint(s, i))
            continue;
        const float y = s.Chi[i];
        // The first usable point sets both ends, so the initial values of r never enter the range.
        r.Min = any ? std::min(r.Min, y) : y;
        r.Max = any ? std::max(r.Max, y) : y;
        any = true;
    }
    return r;
}

// The shown range limited to the points that have a k and a chi, end points included.
bool ShownEnds(const Spectrum& s, const ChiViewState& st, int& first, int& last)
{
    // Only the ends move inward. With 1 to 10 shown and points 1, 2 and 5 not finite, the result
    // is 3 to 10 and point 5 is still inside, so loops over the range must test each point.
    first = std::max(st.First, std::max(s.WaveNo.lo(), s.Chi.lo()));
    last = std::min(st.Last, std::min(s.WaveNo.hi(), s.Chi.hi()));
    while (first <= last && !HasChiPoint(s, first))
        ++first;
    while (last >= first && !HasChiPoint(s, last))
        --last;
    return first <= last;
}
}  // namespace

bool HasChiPoint(const Spectrum& s, int i)
{
    return s.WaveNo.has(i) && s.Chi.has(i) && s.PointColor.has(i) && std::isfinite(s.WaveNo[i]) &&
           std::isfinite(s.Chi[i]);
}

bool PaintChi(PlotSurface& view, PlotSurface& parent, const Spectrum& s, ChiViewState& st,
              const std::function<void()>& redrawCursor)
{
    if (st.Painting)
        return false;
    const QScopedValueRollback<bool> painting(st.Painting, true);  // cleared on every way out
    view.setBackColor(ViewBackColor);
    view.setForeColor(ViewForeColor);
    int first = 0, last = 0;
    // With nothing to draw, NeedRescale stays set, so the first paint that has points still works
    // out its range.
    if (!ShownEnds(s, st, first, last)) {
        view.setPen(PlotSurface::Pen::Copy);
        view.clear();
        return true;
    }
    if (st.NeedRescale) {
        const MinMax range = FiniteChiRange(s, first, last);
        st.ChiMin = range.Min;
        st.ChiMax = range.Max;
        st.NeedRescale = false;
    }
    // NominalRange widens equal ends: a single point at k = 5 gives an axis from 4.975 to 5.025.
    float xLo = s.WaveNo[first], xHi = s.WaveNo[last];
    NominalRange(xLo, xHi);
    float yLo = st.ChiMin, yHi = st.ChiMax;
    NominalRange(yLo, yHi);
    const float xSpan = xHi - xLo, ySpan = yHi - yLo;
    float xStep = TickStep(xSpan), yStep = TickStep(ySpan);
    // This clears the view and sets its scale, so the points must follow. The tick step comes from
    // the span before widening: 0 to 10 is drawn as -0.2 to 10.2 with a tick every 1.
    DrawAxes(view, parent, 9, xLo, xHi, xStep, st.XLabel, st.XUnit, float(double(yLo) - 0.02 * double(ySpan)),
             float(double(yHi) + 0.02 * double(ySpan)), yStep, st.YLabel, st.YUnit);
    for (int i = first; i <= last; ++i)
        DrawChiPoint(view, s, i);
    if (redrawCursor)
        redrawCursor();
    return true;
}

void DrawChiPoint(PlotSurface& view, const Spectrum& s, int i, qint32 color)
{
    if (!HasChiPoint(s, i))
        return;
    view.setPen(PlotSurface::Pen::Copy);
    view.setPixel(s.WaveNo[i], s.Chi[i], color);
}

void DrawChiPoint(PlotSurface& view, const Spectrum& s, int i)
{
    // Tested before PointColor is read, as i may lie outside that array.
    if (HasChiPoint(s, i))
        DrawChiPoint(view, s, i, s.PointColor[i]);
}

void EraseChiPoint(PlotSurface& view, const Spectrum& s, int i)
{
    DrawChiPoint(view, s, i, view.BackColor());
}

int ChiPointAtPixel(const PlotSurface& view, const Spectrum& s, const ChiViewState& st, double px)
{
    int first = 0, last = 0;
    if (!ShownEnds(s, st, first, last))
        return st.First;
    return NearestPoint(s.WaveNo, float(view.toUserX(px)), first, last, 0);
}
