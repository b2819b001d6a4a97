// Keys pressed in the spectrum view. Keys that are also menu shortcuts (Delete, F1, Ctrl+R) are
// taken by the menu before the view sees them, so they act once; the view handles them only when
// no enabled menu item claimed them.
#include "ui/MainWindow.h"

void MainWindow::viewKeyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    const KeyAction action = LookUpKey(key, modifiers);
    switch (action.command) {
    case KeyCommand::Nothing: return;
    case KeyCommand::Beep: prompter_.beep(); return;
    case KeyCommand::MoveBy: setXAScursor(doc_.cursor() + action.step); return;
    case KeyCommand::MoveToPlotFirst: setXAScursor(spectrum_.PlotFirst); return;
    case KeyCommand::MoveToPlotLast: setXAScursor(spectrum_.PlotLast); return;
    case KeyCommand::Usage: ShowUsage(); return;
    case KeyCommand::DeletePoint: DeleteCursorPoint(); return;
    case KeyCommand::CorrectPoint: CorrectCursorPoint(); return;
    case KeyCommand::UndoPoint: UndoCursorPoint(); return;
    case KeyCommand::UsedRangeStart: MarkSaveFirst(); return;
    case KeyCommand::UsedRangeEnd: MarkSaveLast(); return;
    case KeyCommand::DrawUsedRange: DrawUsedRange(); return;
    case KeyCommand::DrawDisplayRange: DrawDisplayRange(); return;
    case KeyCommand::UseAllPoints: UseAllPoints(); return;
    case KeyCommand::EdgeAtCursor: MarkEdge(); return;
    case KeyCommand::ManualAngle: CorrectAngleManual(); return;
    case KeyCommand::Nudge: NudgePoint(action.step); return;
    case KeyCommand::DisplayRangeStart: MarkDispFirst(); return;
    case KeyCommand::DisplayRangeEnd: MarkDispLast(); return;
    case KeyCommand::ChiRegionStart: MarkChiFirst(); return;
    case KeyCommand::ChiRegionEnd: MarkChiLast(); return;
    }
}
