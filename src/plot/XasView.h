#pragma once
// The spectrum view of the main window: mu-x against photon energy for the points
// PlotFirst..PlotLast, one pixel per point in the colour of its PointColor, and for data read from
// raw files the Io (blue) and I (magenta) curves behind it, each normalised to the height of the
// view. Redrawn completely on every paint; the main window owns the state below and passes it in.
//
// The paint draws into two surfaces: the view (ticks and points) and the main window's surface
// (tick numbers and axis titles around the view's place, PlotSurface::setPlace).
#include "plot/PlotEngine.h"
#include "plot/PlotSurface.h"
#include "store/Store.h"

#include <functional>

// Colours of the view, 0xBBGGRR.
inline constexpr qint32 ViewBackColor = 0xFFFFFF;
inline constexpr qint32 ViewForeColor = 0x000000;
inline constexpr qint32 IoPointColor = 0xFF0000;  // blue
inline constexpr qint32 IPointColor = 0xFF00FF;   // magenta
inline constexpr qint32 ReferencePointColor = 0xA0D8A0;  // faint green: the reference channel

// What the main window keeps about its view between paints.
struct SpectrumViewState {
    // A paint, a file read or the window's layout is running: a paint asked for meanwhile is
    // dropped, not queued.
    bool IsBusy = false;
    // The y ranges below must be recomputed from the data by the next paint.
    bool NeedRescale = true;
    // Vertical ranges of the drawn points: mu-x, the largest Io, the range of I. They stay fixed
    // between rescales, so a changed point keeps the placement of the others.
    float MueMin = 0, MueMax = 0;
    float IoMax = 1;
    float IMin = 0, IMax = 1;
    // Axis titles of the view: E/eV with E in italic, and µx in italic without a unit.
    AxisLabel XLabel{QStringLiteral("E"), QStringLiteral("Arial"), 10};
    AxisLabel XUnit{QStringLiteral("eV"), QStringLiteral("Arial"), 10};
    AxisLabel YLabel{QStringLiteral("\u00B5x"), QStringLiteral("Arial"), 10};
    AxisLabel YUnit{};
};

// The size of the tick numbers around the view, in points.
inline constexpr int kTickFontSize = 9;

// The vertical axis a paint gives the view for the state's mu-x range: a little room above the
// highest and below the lowest value, and the tick step.
struct SpectrumYAxis {
    float bottom = 0, top = 0, step = 0;
};
SpectrumYAxis SpectrumYAxisOf(const SpectrumViewState& state);
// What the paint prints left of the view on the parent (MeasureYAxisTexts): the window gives it
// room there.
YAxisTexts MeasureSpectrumYTexts(PlotSurface& parent, const SpectrumViewState& state);

// Paints the view: returns false at once, drawing nothing, when state.IsBusy is set. Otherwise
// holds IsBusy while it recomputes the ranges (if NeedRescale), draws axes, the Io and I overlay
// (if the spectrum HasIntensity) and the mu-x points, then calls redrawCursor (the main window
// forgets its old cross and sets its cursor to itself there, which draws the cross with the new
// scale) and clears IsBusy.
// A drawn range of one point, or of equal values, is shown with NominalRange around the value.
// Indices of the drawn range that lie outside the arrays are left out, so a store whose arrays
// are shorter than its range indices draws what it has and never reads past an array.
bool PaintSpectrum(PlotSurface& view, PlotSurface& parent, const Spectrum& spectrum,
                   SpectrumViewState& state, const std::function<void()>& redrawCursor = {});

// The pixel of one point, drawn with the copy pen at (Energy(i), Mue(i)) in its PointColor, or
// in the view's back colour to erase it (before its value changes). Nothing for an index that is
// not in the arrays.
void DrawPoint(PlotSurface& view, const Spectrum& spectrum, int i);
void ErasePoint(PlotSurface& view, const Spectrum& spectrum, int i);

// Hit testing: the drawn point whose energy is nearest the pixel column px of the view
// (NearestPoint with bias 0 over PlotFirst..PlotLast).
int PointAtPixel(const PlotSurface& view, const Spectrum& spectrum, double px);
