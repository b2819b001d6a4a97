// Keys of the EXAFS view, the point edits in chi and the range commands. An edit asks the
// document to change chi at the cursor point, which carries it back into mu x and has both
// views follow; the range commands set the used range's end and this window's own zoom markers.
#include "ui/ExafsWindow.h"

#include "correct/PointCorrection.h"
#include "correct/RangeCommands.h"
#include "plot/Nudge.h"
#include "ui/ExafsKeys.h"
#include "ui/PlotViewWidget.h"

#include <QScopedValueRollback>

namespace {
VerticalScale VisibleRangeOf(const PlotSurface& view) { return {view.ScaleTop(), view.ScaleHeight()}; }
}  // namespace

// A point whose chi can be edited here and carried back: shown, with a k above 0 (at k = 0 no
// mu x follows from chi) and a background.
bool ExafsWindow::CursorEditable()
{
    const int i = doc_.cursor();
    if (InShownRange(i) && doc_.chiEditable(i)) return true;
    prompter_.beep();
    return false;
}

void ExafsWindow::plotKeyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    const ChiKeyAction action = LookUpChiKey(key, modifiers);
    switch (action.kind) {
    case ChiKey::Nothing: return;
    case ChiKey::ToMain: emit mainShortcut(action.code); return;
    case ChiKey::Command: ChiCommand(action.code); return;
    case ChiKey::Plot: break;
    }
    switch (action.plot.command) {
    case KeyCommand::MoveBy: setChiCursor(doc_.cursor() + action.plot.step); return;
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

// The cross is off the plot while the point changes, so that drawing it again over the new
// pixel leaves the point intact when it is erased later.
void ExafsWindow::ErasePointBeforeChange(int i)
{
    if (!InShownRange(i) || !HasChiPoint(spectrum_, i)) return;
    ClearCursor();
    EraseChiPoint(plotSurface_, spectrum_, i);
}

void ExafsWindow::DrawChangedPoint(int i)
{
    if (!InShownRange(i) || !HasChiPoint(spectrum_, i)) return;
    if (!nudging_ && !VisibleRangeOf(plotSurface_).strictlyInside(spectrum_.Chi[i])) {
        viewState_.NeedRescale = true;
        paintPlot();  // ends by drawing the cursor again
        return;
    }
    // The point first, then the cross over it, so that erasing the cross restores the point.
    DrawChiPoint(plotSurface_, spectrum_, i);
    RedrawCursor();
}

// The neighbours of a point may fix no parabola: then only a beep.
void ExafsWindow::CorrectChiPoint()
{
    if (!CursorEditable()) return;
    if (!doc_.correctChiPoint(doc_.cursor())) {
        prompter_.beep();
        setChiCursor(doc_.cursor());
    }
}

void ExafsWindow::DeleteChiPoint()
{
    plot_->setFocus();
    if (CursorEditable()) doc_.deleteChiPoint(doc_.cursor());
}

// Chi goes back to its value at the last extraction and mu x follows; the point is then shown
// corrected. The changed flag is left alone.
void ExafsWindow::UndoChiPoint()
{
    plot_->setFocus();
    if (CursorEditable()) doc_.restoreChiPoint(doc_.cursor());
}

void ExafsWindow::MoveChiPoint(int step)
{
    if (!CursorEditable()) return;
    const int i = doc_.cursor();
    const QScopedValueRollback<bool> inPlace(nudging_, true);
    doc_.setChiAt(i, NudgedValue(plotSurface_, spectrum_.Chi[i], step));
}

void ExafsWindow::ChiRecomputed()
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
    if (isVisible()) paintPlot();
}

void ExafsWindow::ChiCommand(int code)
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
    paintPlot();
}

void ExafsWindow::EndUsedRangeAtCursor()
{
    if (doc_.setSaveLastFromChi(doc_.cursor(), markerStart_, markerEnd_, kWaveNoUnit).refused)
        prompter_.beep();
}

void ExafsWindow::MarkerStartAtCursor()
{
    const int c = doc_.cursor();
    if (c < spectrum_.ChiFirst || c >= markerEnd_ || !spectrum_.WaveNo.has(c)) {
        prompter_.beep();
        return;
    }
    markerStart_ = c;
    RangeResult marks;
    marks.shown.push_back({RangeLabel::DispStart, spectrum_.WaveNo[c], kWaveNoUnit});
    doc_.showMarks(marks);
}

void ExafsWindow::MarkerEndAtCursor()
{
    const RangeResult marks =
        SetRangeEnd(RangeLabel::DispEnd, spectrum_.WaveNo, kWaveNoUnit, markerEnd_, doc_.cursor(),
                    std::min(spectrum_.ChiLast, spectrum_.WaveNo.hi()), markerStart_);
    if (marks.refused) prompter_.beep();
    else doc_.showMarks(marks);
}

void ExafsWindow::UseAllPoints()
{
    doc_.useAllPointsFromChi();
    ShowRegionWithMarkers();
}
