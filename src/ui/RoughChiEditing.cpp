// Keys of the EXAFS view, the point edits in chi and the range commands. An edit changes Chi at
// the cursor point and tells the main window, which carries it back into mu x; the range
// commands set the used range's end and this window's own zoom markers.
#include "ui/RoughChi.h"

#include "correct/PointCorrection.h"
#include "correct/RangeCommands.h"
#include "exafs/RoughChi.h"
#include "plot/Nudge.h"
#include "ui/PlotViewWidget.h"
#include "ui/RoughChiKeys.h"

namespace {
VerticalScale VisibleRangeOf(const PlotSurface& view) { return {view.ScaleTop(), view.ScaleHeight()}; }

// A point whose chi can be edited here and carried back: shown, with a k above 0 (at k = 0 no
// mu x follows from chi) and a background.
bool Editable(const Spectrum& s, const ChiViewState& st, int i)
{
    return i >= st.First && i <= st.Last && HasChiPoint(s, i) && s.WaveNo[i] != 0 && s.MueBack.has(i) &&
           s.ChiOrg.has(i) && s.Mue.has(i);
}

// Takes away the pixel a point was drawn with before its chi changed.
void EraseOldPixel(PlotSurface& view, const PointChange& change)
{
    view.setPen(PlotSurface::Pen::Copy);
    view.setPixel(change.x, change.oldY, view.BackColor());
}
}  // namespace

bool RoughChi::CursorEditable()
{
    if (Editable(spectrum_, viewState_, cursor_)) return true;
    prompter_.beep();
    return false;
}

void RoughChi::EXAFS_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const ChiKeyAction action = LookUpChiKey(key, modifiers);
    switch (action.kind) {
    case ChiKey::Nothing: return;
    case ChiKey::ToMain: emit mainShortcut(action.code); return;
    case ChiKey::Command: ChiCommand(action.code); return;
    case ChiKey::Plot: break;
    }
    switch (action.plot.command) {
    case KeyCommand::MoveBy: setChiCursor(cursor_ + action.plot.step); return;
    case KeyCommand::MoveToPlotFirst: setChiCursor(viewState_.First); return;
    case KeyCommand::MoveToPlotLast: setChiCursor(viewState_.Last); return;
    case KeyCommand::Usage: emit helpRequested(); return;
    case KeyCommand::DeletePoint: DeleteChiPoint(); return;
    case KeyCommand::CorrectPoint: CorrectChiPoint(); return;
    case KeyCommand::UndoPoint: UndoChiPoint(); return;
    case KeyCommand::Nudge: MoveChiPoint(action.plot.step); return;
    default: prompter_.beep(); return;
    }
}

// After a correction or an undo, whose new value is drawn already unless it left the view: then
// the plot is repainted on a new vertical range. The cursor comes back either way.
void RoughChi::RedrawAfterEdit(bool rescale, int i)
{
    if (rescale) {
        viewState_.NeedRescale = true;
        EXAFS_Paint();
    } else {
        setChiCursor(i);
    }
}

void RoughChi::CorrectChiPoint()
{
    if (!CursorEditable()) return;
    const int i = cursor_;
    ClearCursor();
    const PointChange change = CorrectPoint(spectrum_.WaveNo, spectrum_.Chi, i, VisibleRangeOf(plotSurface_));
    if (change.redraw == PointRedraw::Refused) {  // the neighbours fix no parabola
        prompter_.beep();
        setChiCursor(i);
        return;
    }
    spectrum_.PointColor[i] = PointCorrected;
    if (change.redraw == PointRedraw::Point) {
        EraseOldPixel(plotSurface_, change);
        DrawChiPoint(plotSurface_, spectrum_, i);
    }
    RedrawAfterEdit(change.redraw == PointRedraw::Rescale, i);
    spectrum_.IsChanged = true;
    emit chiChanged(i);
}

void RoughChi::DeleteChiPoint()
{
    plot_->setFocus();
    if (!CursorEditable()) return;
    const int i = cursor_;
    ClearCursor();
    spectrum_.PointColor[i] = PointDeleted;
    DrawChiPoint(plotSurface_, spectrum_, i);
    setChiCursor(i);
    spectrum_.IsChanged = true;
    emit pointDeleted(i);
}

// Chi goes back to its value at the last extraction and mu x follows; the main window then marks
// the point corrected, and it is drawn so here too. IsChanged is left alone.
void RoughChi::UndoChiPoint()
{
    plot_->setFocus();
    if (!CursorEditable()) return;
    const int i = cursor_;
    spectrum_.PointColor[i] = PointNormal;
    ClearCursor();
    const PointChange change = RestorePoint(spectrum_.WaveNo[i], spectrum_.Chi[i], spectrum_.ChiOrg[i],
                                            VisibleRangeOf(plotSurface_));
    if (change.redraw == PointRedraw::Point) EraseOldPixel(plotSurface_, change);
    emit chiChanged(i);
    if (change.redraw == PointRedraw::Point) DrawChiPoint(plotSurface_, spectrum_, i);
    RedrawAfterEdit(change.redraw == PointRedraw::Rescale, i);
}

void RoughChi::MoveChiPoint(int step)
{
    if (!CursorEditable()) return;
    const int i = cursor_;
    ClearCursor();
    EraseChiPoint(plotSurface_, spectrum_, i);
    spectrum_.Chi[i] = NudgedValue(plotSurface_, spectrum_.Chi[i], step);
    spectrum_.PointColor[i] = PointCorrected;
    // The point first, then the cross over it, so that erasing the cross restores the point.
    DrawChiPoint(plotSurface_, spectrum_, i);
    setChiCursor(i);
    emit chiChanged(i);
    spectrum_.IsChanged = true;
}

void RoughChi::RefreshChi(int i)
{
    if (!InShownRange(i) || !HasChiPoint(spectrum_, i)) return;
    ClearCursor();
    EraseChiPoint(plotSurface_, spectrum_, i);
    RefreshChiAt(spectrum_, i);  // a value that would not be finite leaves the old one
    if (VisibleRangeOf(plotSurface_).strictlyInside(spectrum_.Chi[i])) {
        DrawChiPoint(plotSurface_, spectrum_, i);
        setChiCursor(i);
    } else {
        viewState_.NeedRescale = true;
        EXAFS_Paint();
    }
}

void RoughChi::ChiRecomputed()
{
    const Spectrum& s = spectrum_;
    auto covered = [&](int first, int last) {
        return first >= s.ChiFirst && last <= s.ChiLast && first >= s.Chi.lo() && last <= s.Chi.hi() &&
               first <= last;
    };
    if (!covered(viewState_.First, viewState_.Last) || !covered(markerStart_, markerEnd_))
        ShowRegionWithMarkers();
    // Every chi has a new background: the plot is shown again at once, on a new vertical range.
    viewState_.NeedRescale = true;
    if (isVisible()) EXAFS_Paint();
}

void RoughChi::ChiCommand(int code)
{
    switch (code) {
    case kChiEndUsedRange: EndUsedRangeAtCursor(); return;
    case kChiMarkerStart: MarkerStartAtCursor(); return;
    case kChiMarkerEnd: MarkerEndAtCursor(); return;
    case kChiShowRegion: ShowRange(spectrum_.ChiFirst, spectrum_.ChiLast); break;
    case kChiShowMarkers: ShowRange(markerStart_, markerEnd_); break;
    case kChiUseAll: UseAllPoints(); break;
    default: prompter_.beep(); return;
    }
    EXAFS_Paint();
}

void RoughChi::EndUsedRangeAtCursor()
{
    const int c = cursor_;
    if (c <= spectrum_.ChiFirst + 5 || !spectrum_.WaveNo.has(c)) {
        prompter_.beep();
        return;
    }
    const RangeResult marks =
        SetSaveLast(spectrum_.WaveNo, kWaveNoUnit, spectrum_.SaveLast, markerStart_, markerEnd_, c);
    spectrum_.IsChanged = true;
    emit marksChanged(marks);
}

void RoughChi::MarkerStartAtCursor()
{
    const int c = cursor_;
    if (c < spectrum_.ChiFirst || c >= markerEnd_ || !spectrum_.WaveNo.has(c)) {
        prompter_.beep();
        return;
    }
    markerStart_ = c;
    RangeResult marks;
    marks.shown.push_back({RangeLabel::DispStart, spectrum_.WaveNo[c], kWaveNoUnit});
    emit marksChanged(marks);
}

void RoughChi::MarkerEndAtCursor()
{
    const RangeResult marks =
        SetRangeEnd(RangeLabel::DispEnd, spectrum_.WaveNo, kWaveNoUnit, markerEnd_, cursor_,
                    std::min(spectrum_.ChiLast, spectrum_.WaveNo.hi()), markerStart_);
    if (marks.beep) prompter_.beep();
    else emit marksChanged(marks);
}

void RoughChi::UseAllPoints()
{
    spectrum_.SaveLast = spectrum_.numPoints();
    RangeResult marks;
    marks.hidden.push_back(RangeLabel::DataEnd);
    emit marksChanged(marks);
    ShowRegionWithMarkers();
}
