// The point commands and range marks at the cursor, the two range views and the range panel,
// and how the view follows what the document says changed. Each menu item, tool key and the
// open flow reach the commands only through these methods; the edits themselves are the
// document's, and the view redraws when the document tells it, whoever made the change.
#include "ui/MainWindow.h"

#include "correct/PointCorrection.h"
#include "plot/Nudge.h"
#include "plot/XasView.h"
#include "ui/PlotViewWidget.h"
#include "ui/RangePanel.h"

#include <QScopedValueRollback>

namespace {
VerticalScale VisibleRangeOf(const PlotSurface& view) { return {view.ScaleTop(), view.ScaleHeight()}; }
}  // namespace

void MainWindow::FollowDocument()
{
    connect(&doc_, &SpectrumDocument::aboutToChangePoint, this, &MainWindow::ErasePointBeforeChange);
    connect(&doc_, &SpectrumDocument::pointChanged, this, &MainWindow::DrawChangedPoint);
    connect(&doc_, &SpectrumDocument::valuesChanged, this, &MainWindow::paintView);
    connect(&doc_, &SpectrumDocument::rangesChanged, this, &MainWindow::FollowRanges);
    connect(&doc_, &SpectrumDocument::spectrumReplaced, this, &MainWindow::ShowReplacedSpectrum);
    connect(&doc_, &SpectrumDocument::cursorMoved, this, &MainWindow::ShowCursor);
    connect(&doc_, &SpectrumDocument::marksChanged, this, [this] {
        if (rangePanel_) rangePanel_->ShowMarks(doc_.marks());
    });
}

// The cross is off the view while the point changes, so that drawing it again over the new
// pixel leaves the point intact when it is erased later.
void MainWindow::ErasePointBeforeChange(int i)
{
    ClearCursor();
    ErasePoint(viewSurface_, spectrum_, i);
}

void MainWindow::DrawChangedPoint(int i)
{
    const bool inPlace =
        nudging_ || !spectrum_.Mue.has(i) || VisibleRangeOf(viewSurface_).strictlyInside(spectrum_.Mue[i]);
    if (!inPlace) {
        RepaintRescaled();  // ends by drawing the cursor again
        return;
    }
    // The point first, then the cross over it, so that erasing the cross restores the point.
    DrawPoint(viewSurface_, spectrum_, i);
    RedrawCursor();
}

// A drawn range set elsewhere (an undo, the EXAFS window's use of all points) is drawn at once.
void MainWindow::FollowRanges()
{
    if (spectrum_.PlotFirst != paintedFirst_ || spectrum_.PlotLast != paintedLast_) RepaintRescaled();
}

void MainWindow::RepaintRescaled()
{
    viewState_.NeedRescale = true;
    paintView();
}

void MainWindow::ShowRangePanelForOpen()
{
    if (!rangePanel_) rangePanel_ = new RangePanel(this);
    rangePanel_->OpenForNewFile();
}

void MainWindow::PointRefused()
{
    prompter_.beep();
    setXAScursor(doc_.cursor());
}

void MainWindow::DeleteCursorPoint()
{
    view_->setFocus();
    if (!doc_.deletePoint(doc_.cursor())) PointRefused();
}

void MainWindow::CorrectCursorPoint()
{
    view_->setFocus();
    if (!doc_.correctPoint(doc_.cursor())) PointRefused();
}

void MainWindow::UndoCursorPoint()
{
    view_->setFocus();
    if (!doc_.restorePoint(doc_.cursor())) PointRefused();
}

void MainWindow::NudgePoint(int count)
{
    const int i = doc_.cursor();
    if (!spectrum_.Mue.has(i)) return;
    const QScopedValueRollback<bool> inPlace(nudging_, true);
    doc_.nudgePoint(i, NudgedValue(viewSurface_, spectrum_.Mue[i], count));
}

void MainWindow::ShowMarkOutcome(const MarkOutcome& outcome)
{
    if (outcome.refused) prompter_.beep();
    if (outcome.chiUnfitted) prompter_.beep();
}

// A refused edge gives the view the keys back, as using all points always does.
void MainWindow::MarkEdge()
{
    const MarkOutcome outcome = doc_.setEdge(doc_.cursor());
    ShowMarkOutcome(outcome);
    if (outcome.refused) view_->setFocus();
}
void MainWindow::MarkChiFirst() { ShowMarkOutcome(doc_.setChiFirst(doc_.cursor())); }
void MainWindow::MarkChiLast() { ShowMarkOutcome(doc_.setChiLast(doc_.cursor())); }
void MainWindow::MarkSaveFirst() { ShowMarkOutcome(doc_.setSaveFirst(doc_.cursor())); }
void MainWindow::MarkSaveLast() { ShowMarkOutcome(doc_.setSaveLast(doc_.cursor())); }
void MainWindow::MarkDispFirst() { ShowMarkOutcome(doc_.setDispFirst(doc_.cursor())); }
void MainWindow::MarkDispLast() { ShowMarkOutcome(doc_.setDispLast(doc_.cursor())); }

// The range views draw anew even when the range is the one drawn: the scale follows the values
// as they are now.
void MainWindow::DrawUsedRange()
{
    doc_.drawUsedRange();
    RepaintRescaled();
}

void MainWindow::DrawDisplayRange()
{
    doc_.drawDisplayRange();
    RepaintRescaled();
}

void MainWindow::UseAllPoints()
{
    const MarkOutcome outcome = doc_.useAllPoints();
    RepaintRescaled();
    ShowMarkOutcome(outcome);
    view_->setFocus();
}
