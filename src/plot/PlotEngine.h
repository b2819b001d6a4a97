#pragma once
// The frame of an x-y plot: axes with ticks inside the view, tick numbers and titles on the
// parent window around it, and the routines that choose tick spacing and find data ranges.
// The two plots of the program draw their points themselves after DrawAxes.
#include "base/PointArray.h"
#include "plot/PlotSurface.h"

#include <QString>

// An axis title or unit. The text carries a small markup that is not printed:
//   ^ superscript (0.8 x FontSize, raised, upright), _ subscript (0.8 x FontSize, lowered,
//   upright), @ back to normal (FontSize, base line, italic again in a title).
// An empty text means the label is absent.
struct AxisLabel {
    QString Text;
    QString FontName;
    float FontSize = 0;
};

// Clears the view and gives it the data coordinate system: (xMin, yMax) at the upper-left
// corner, y pointing up, with one pixel more on the right and at the bottom so that points at
// xMax and yMin fall inside. Draws tick marks inside the view along its bottom and left edges;
// for an axis whose step is positive also the tick numbers (Arial at fontSize points) on the
// parent, beside the view's place (PlotSurface::setPlace). Titles and units are printed on the
// parent below the x numbers and left of the y numbers. The parent is cleared first when there is
// a title or a positive step.
// A step of zero or less asks for tick marks only; it is replaced by its magnitude (the caller's
// variable changes). A step too small to give at most a few thousand ticks draws no ticks.
// A range of zero width (xMin == xMax, or yMin == yMax) is widened to the nominal range of
// NominalRange, so the view never gets a scale of zero extent. Afterwards the view's pen is Copy.
void DrawAxes(PlotSurface& view, PlotSurface& parent, int fontSize, float xMin, float xMax,
              float& xStep, const AxisLabel& xTitle, const AxisLabel& xUnit, float yMin, float yMax,
              float& yStep, const AxisLabel& yTitle, const AxisLabel& yUnit);

// What DrawAxes prints left of the view for the same y arguments, in the parent's units: the
// width of the widest y tick number (0 for a step of zero or less), the height of a number, and
// the width of the title with its unit (0 without a title). The numbers end 0.7 left of the view
// and the title stands 3 further left of the widest number, so a caller can give them room.
struct YAxisTexts {
    float widestNumber = 0;
    float numberHeight = 0;
    float title = 0;
};
YAxisTexts MeasureYAxisTexts(PlotSurface& parent, int fontSize, float yMin, float yMax, float yStep,
                             const AxisLabel& yTitle, const AxisLabel& yUnit);

// Prints a title (italic except its script parts) and, if the unit has text, "/" in Arial and
// the unit (upright) at the parent's current print position.
void DrawAxisLabel(PlotSurface& parent, const AxisLabel& title, const AxisLabel& unit);

// The printed width of a label in the parent's units. Scripts are measured at 0.75 of the size
// and italic is not applied, which only shifts the centring slightly. Leaves the parent's font
// at the size of the label's last part.
float MeasureAxisLabel(const AxisLabel& label, PlotSurface& parent);

// The power of ten of x's magnitude: 10^floor(log10 |x|), corrected at exact powers of ten.
// 0 for 0 and for a value that is not finite or too small to have a power of ten as a float.
float DecadeOf(float x);

// A tick spacing for a span: 1, 0.5, 0.2 or 0.1 times the span's decade, giving a handful of
// ticks. Examples: 600 -> 100, 500 -> 50, 150 -> 20, 100 -> 10, 0.37 -> 0.05.
// 0 for a span of 0 or one that is not finite (DrawAxes then draws no ticks for that axis).
float TickStep(float span);

// The 64-bit value of a single's shortest decimal text, so that a single 0.1 becomes the double
// 0.1 and tick positions add up without representation error.
double ExactDouble(float x);

// Smallest and largest element over first..last (a 1-based array). Indices outside the array are
// left out; with none inside, both are 0.
struct MinMax {
    float Min = 0;
    float Max = 0;
};
MinMax MinMaxOf(const FloatArray& values, int first, int last);

// The range drawn for a span of zero: a value v alone is shown from v - s/2 to v + s/2 with
// s = 1 % of |v|, or s = 1 where that is 0 or too small to tell apart from v as a single.
// A non-finite bound is replaced by 0 first. Ranges already wider than zero are left alone.
void NominalRange(float& lo, float& hi);
