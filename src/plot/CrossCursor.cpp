/*
 * Draws and removes the cursor's cross with the same exclusive-or call. A move is lift, then
 * drawAt: lift removes the old cross or records the scale that drawAt uses.
 */
#include "plot/CrossCursor.h"

void DrawCursorCross(PlotSurface& view, const PlotScale& scale, float x, float y, qint32 color)
{
    view.setPen(PlotSurface::Pen::Xor);
    view.lineRel(scale.Left, y, scale.Width, 0, color);
    view.lineRel(x, scale.Top, 0, scale.Height, color);
}

void CrossCursor::lift()
{
    if (shown_)
        trace();
    else
        scale_ = view_.scale();
    shown_ = false;
}

void CrossCursor::drawAt(float x, float y)
{
    x_ = x;
    y_ = y;
    trace();
    shown_ = true;
}

void CrossCursor::clear()
{
    if (shown_)
        trace();
    shown_ = false;
}
