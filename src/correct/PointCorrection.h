#pragma once
// Repairing one plotted point from its neighbours. The routines work on whatever a view plots (energy and mu x in the spectrum, k and k^3 chi in the EXAFS
// window) and use the arrays' own index bounds. They compute only, so the same logic serves every
// view and is tested without one.
#include "base/PointArray.h"

#include <array>
#include <optional>

// The vertical range a view shows: its top value and its signed height (negative while y grows
// upwards), so that the bottom is top + height. A value on either limit counts as outside: a
// view draws a changed point in place only strictly inside, and is drawn anew otherwise.
struct VerticalScale {
    float top = 0;
    float height = 0;

    bool strictlyInside(double y) const;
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

// Replaces Y(i) by the neighbours' parabola, rounded to single precision. False, with Y as it
// was, when no parabola can be fitted.
bool CorrectPoint(const FloatArray& X, FloatArray& Y, int i);
