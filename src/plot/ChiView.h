#pragma once
// The view of the EXAFS window: k^3 chi against k for the shown points, one pixel per point in
// the colour of its PointColor, on axes whose vertical range is fixed between rescales so that a
// changed point keeps the placement of the others. Points whose k or chi is not a finite number
// are never drawn, and indices outside the chi arrays are left out.
#include "plot/PlotEngine.h"
#include "plot/PlotSurface.h"
#include "store/Store.h"

#include <functional>

// What the EXAFS window keeps about its view between paints.
struct ChiViewState {
    int First = 0, Last = 0;  // shown range, point numbers
    bool NeedRescale = true;
    bool Painting = false;         // a paint asked for meanwhile is dropped
    float ChiMin = 0, ChiMax = 0;  // vertical range at the last rescale
    AxisLabel XLabel{QStringLiteral("k"), QStringLiteral("Arial"), 10};
    AxisLabel XUnit{QStringLiteral("\u00C5^-1"), QStringLiteral("Arial"), 10};
    AxisLabel YLabel{QStringLiteral("k^3@\u03C7"), QStringLiteral("ＭＳ Ｐゴシック"), 10};
    AxisLabel YUnit{QStringLiteral("\u00C5^-3"), QStringLiteral("Arial"), 10};
};

// Whether point i has a k and a chi to draw: inside the chi arrays and the point states, both
// finite.
bool HasChiPoint(const Spectrum& spectrum, int i);

// Paints the view and the tick numbers and titles on the parent: false at once, drawing
// nothing, while a paint is running. Recomputes the vertical range when asked, draws the axes
// (the vertical range widened by 2 % of the span on each side) and the points, then calls
// redrawCursor, for which the cross of the old picture is gone.
bool PaintChi(PlotSurface& view, PlotSurface& parent, const Spectrum& spectrum, ChiViewState& state,
              const std::function<void()>& redrawCursor = {});

// One point with the copy pen at (WaveNo(i), Chi(i)): in its PointColor, in the view's back
// colour (to erase it before its value changes), or in a colour given.
void DrawChiPoint(PlotSurface& view, const Spectrum& spectrum, int i);
void EraseChiPoint(PlotSurface& view, const Spectrum& spectrum, int i);
void DrawChiPoint(PlotSurface& view, const Spectrum& spectrum, int i, qint32 color);

// The shown point whose k is nearest the pixel column px of the view.
int ChiPointAtPixel(const PlotSurface& view, const Spectrum& spectrum, const ChiViewState& state, double px);
