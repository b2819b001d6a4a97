#pragma once
// The cross-hair cursor of a plot view: one horizontal and one vertical line through the cursor
// point, drawn into the view's surface with the exclusive-or pen and taken away by drawing it
// again, so the points under it are never repainted for it. Every view with a cursor (the
// spectrum view, the EXAFS view) owns one; the window keeps the cursor's index and readouts.
//
// The cross spans the whole view with the scale that was in force when it was first drawn after
// a repaint: erasing must retrace exactly what was drawn, whatever the view's scale is meanwhile.
#include "plot/PlotSurface.h"

// The exclusive-or colours of the cross: on white they show light red while the view has the
// keyboard focus and light green while it has not.
inline constexpr qint32 CursorFocusedColor = 0x7F7F00;
inline constexpr qint32 CursorUnfocusedColor = 0x7F007F;

// The cross through (x, y) over the whole view: a horizontal line from (scale.Left, y) by
// scale.Width and a vertical one from (x, scale.Top) by scale.Height, with the exclusive-or pen
// in `color`, so drawing it again with the same arguments removes it. Leaves the view's pen at Xor.
void DrawCursorCross(PlotSurface& view, const PlotScale& scale, float x, float y, qint32 color);

class CrossCursor {
public:
    explicit CrossCursor(PlotSurface& view) : view_(view) {}

    // The first step of every move: the cross drawn now is taken away (its scale is kept for the
    // next drawing), or, when none is drawn, the view's current scale is recorded.
    void lift();
    // Draws the cross through (x, y) with the recorded scale and the current colour.
    void drawAt(float x, float y);
    // Takes the cross away if it is drawn; an exclusive-or cross drawn over none would stay.
    void clear();
    // The view was repainted: the cross went with the old picture, and the next drawing takes
    // the new scale.
    void forget() { shown_ = false; }
    // The pen colour for the next drawing; the caller clears the cross first.
    void setColor(qint32 color) { color_ = color; }

    bool shown() const { return shown_; }
    qint32 color() const { return color_; }
    bool focused() const { return color_ == CursorFocusedColor; }
    // The point the cross was last drawn through, and the scale it was drawn with.
    float x() const { return x_; }
    float y() const { return y_; }
    const PlotScale& scale() const { return scale_; }

private:
    void trace() { DrawCursorCross(view_, scale_, x_, y_, color_); }

    PlotSurface& view_;
    bool shown_ = false;
    qint32 color_ = 0;  // no colour until the view first gains the focus: an invisible cross
    float x_ = 0;
    float y_ = 0;
    PlotScale scale_;
};
