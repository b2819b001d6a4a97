/*
 * Shifts a value by whole pixels and clamps it to the view.
 */
#include "plot/Nudge.h"

float NudgedValue(const PlotSurface& view, float y, int count)
{
    const float lowest = float(double(view.ScaleTop()) + view.userPerPixelY() * (view.pixelHeight() - 0.5));
    // ScaleHeight is negative on an upward axis, so a positive count raises the value.
    const float moved = float(double(y) - double(count) / view.OuterHeight() * double(view.ScaleHeight()));
    if (moved > view.ScaleTop())
        return view.ScaleTop();
    if (moved < lowest)
        return lowest;
    return moved;
}
