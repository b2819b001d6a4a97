#pragma once
// Repairing one plotted point from its neighbours, and putting a saved value back. Both routines
// work on whatever a view plots (energy and mu x in the spectrum, k and k^3 chi in the EXAFS
// window) and use the arrays' own index bounds. They compute only; the caller draws what the
// result says, so the same logic serves every view and is tested without one.
#include "base/PointArray.h"

#include <array>
#include <optional>

// The vertical range a view shows: its top value and its signed height (negative while y grows
// upwards), so that the bottom is top + height. A value on either limit counts as outside.
struct VerticalScale {
    float top = 0;
    float height = 0;

    bool strictlyInside(double y) const;
};

// What a view must do after one point changed.
enum class PointRedraw {
    Refused,  // nothing changed: the caller beeps
    Point,    // erase (x, oldY) in the background colour, draw (x, newY)
    Rescale,  // the new value is off the visible range: rescale and repaint the whole view
};

struct PointChange {
    PointRedraw redraw = PointRedraw::Refused;
    float x = 0;
    float oldY = 0;
    float newY = 0;
};

// The four neighbours whose parabola replaces point i of an array bounded lo..hi; none when the
// array holds fewer than five points or i is not in it. Near an end the neighbours are taken
// from the inside, so that the parabola never reaches past the array.
std::optional<std::array<int, 4>> CorrectionNeighbours(int lo, int hi, int i);

// The value at X(i) of the least-squares parabola through the four neighbours of i. Offsets from
// X(i) are taken in single precision, as the values are stored; the sums and Cramer's rule run in
// double precision. None when the neighbours cannot fix a parabola (arrays too short, fewer than
// three distinct abscissae) or fix one whose value a single cannot hold.
std::optional<double> NeighbourParabola(const FloatArray& X, const FloatArray& Y, int i);

// Replaces Y(i) by the neighbours' parabola, rounded to single precision. Refused, with Y as it
// was, when no parabola can be fitted.
PointChange CorrectPoint(const FloatArray& X, FloatArray& Y, int i, const VerticalScale& visible);

// Sets y = saved. The view redraws the point in its foreground colour, or rescales when the
// saved value is off the visible range.
PointChange RestorePoint(float x, float& y, float saved, const VerticalScale& visible);
