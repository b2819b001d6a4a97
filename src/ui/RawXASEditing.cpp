// The point commands and range marks at the cursor, the two range views and the range panel.
// Each menu item, tool key and the open flow reach them only through these methods. The logic
// lives in correct/; here the window redraws what the result says changed.
#include "ui/RawXAS.h"

#include "correct/PointCommands.h"
#include "correct/RangeCommands.h"
#include "ui/PlotViewWidget.h"
#include "ui/RngPts.h"

namespace {
VerticalScale VisibleRangeOf(const PlotSurface& view)
{
    return {view.ScaleTop(), view.ScaleHeight()};
}
} // namespace

void RawXAS::ShowRangePanelForOpen()
{
    if (!rangePanel_) rangePanel_ = new RngPts(this);
    rangePanel_->OpenForNewFile();
}

// The cross is off the view while the point changes, so that drawing it again over the new
// pixel leaves the point intact when it is erased later.
void RawXAS::ShowPointResult(const PointCommandResult& result, int index)
{
    const PointChange& change = result.change;
    switch (change.redraw) {
    case PointRedraw::Refused:
        prompter_.beep();
        setXAScursor(index);
        return;
    case PointRedraw::Point:
        viewSurface_.setPen(PlotSurface::Pen::Copy);
        viewSurface_.setPixel(change.x, change.oldY, ViewBackColor);
        viewSurface_.setPixel(change.x, change.newY, result.color);
        setXAScursor(index);
        break;
    case PointRedraw::Rescale:
        viewState_.NeedRescale = true;
        XAS_Paint();  // ends by drawing the cursor again
        break;
    }
    if (ChiDisped && result.refreshChi) RefreshChi();
}

void RawXAS::DeleteCursorPoint()
{
    view_->setFocus();
    const int i = cursor_;
    ClearCursor();
    ShowPointResult(DeletePointAt(spectrum_, i), i);
}

void RawXAS::CorrectCursorPoint()
{
    view_->setFocus();
    ClearCursor();
    const int i = cursor_;
    ShowPointResult(CorrectPointAt(spectrum_, i, VisibleRangeOf(viewSurface_)), i);
}

void RawXAS::UndoCursorPoint()
{
    view_->setFocus();
    const int i = cursor_;
    ClearCursor();
    ShowPointResult(UndoPointAt(spectrum_, i, VisibleRangeOf(viewSurface_)), i);
}

void RawXAS::ShowRangeResult(const RangeResult& result)
{
    if (rangePanel_) rangePanel_->ShowMarks(result);
    if (result.repaint) {
        viewState_.NeedRescale = true;
        XAS_Paint();
    }
    if (result.beep) prompter_.beep();
    if (result.focusView) view_->setFocus();
    if (ChiDisped && result.exafs != ExafsFollow::None)
        RecomputeChi(result.exafs == ExafsFollow::ExtractAndRedraw);
}

void RawXAS::MarkEdge() { ShowRangeResult(SetEdgeAt(spectrum_, cursor_)); }
void RawXAS::MarkChiFirst() { ShowRangeResult(SetChiFirstAt(spectrum_, cursor_)); }
void RawXAS::MarkChiLast() { ShowRangeResult(SetChiLastAt(spectrum_, cursor_)); }
void RawXAS::MarkSaveFirst() { ShowRangeResult(SetSaveFirstAt(spectrum_, cursor_)); }
void RawXAS::MarkSaveLast() { ShowRangeResult(SetSaveLastAt(spectrum_, cursor_)); }
void RawXAS::MarkDispFirst() { ShowRangeResult(SetDispFirstAt(spectrum_, cursor_)); }
void RawXAS::MarkDispLast() { ShowRangeResult(SetDispLastAt(spectrum_, cursor_)); }
void RawXAS::DrawUsedRange() { ShowRangeResult(::DrawUsedRange(spectrum_)); }
void RawXAS::DrawDisplayRange() { ShowRangeResult(::DrawDisplayRange(spectrum_)); }
void RawXAS::UseAllPoints() { ShowRangeResult(::UseAllPoints(spectrum_)); }
