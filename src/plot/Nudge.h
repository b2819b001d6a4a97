#pragma once
// Moving a plotted value by whole pixels, as both plot views do for Ctrl+Up and Ctrl+Down.
#include "plot/PlotSurface.h"

// A value moved by `count` pixels of the view (positive up), held within what the view shows:
// the top of the scale, or the middle of its last pixel row (the scale's bottom edge itself lies
// one pixel below the image). One step is measured against the view's height in its window,
// frame included, as a person sees it.
float NudgedValue(const PlotSurface& view, float y, int count);
