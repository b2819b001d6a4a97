#pragma once
// The point commands of the main window on the cursor point: delete, correct from the
// neighbours, undo. Each changes the spectrum and tells the window what to redraw; the window
// erases and redraws the cursor around it, and asks the EXAFS window to follow while it is shown.
#include "correct/PointCorrection.h"
#include "store/Store.h"

struct PointCommandResult {
    PointChange change;          // change.redraw == Refused: nothing changed, beep
    qint32 color = PointNormal;  // colour to draw the new point in
    bool refreshChi = false;     // the EXAFS window, if shown, recomputes this point's chi
};

// Marks point i deleted: kept in every array and drawn grey, left out only of a saved XAS file.
// Sets IsChanged.
PointCommandResult DeletePointAt(Spectrum& spectrum, int i);

// Replaces Mue(i) by the parabola of its energy neighbours and marks it corrected (a deleted point
// is saved again). Sets IsChanged. Refused, with the point untouched, when the neighbours fix no
// parabola.
PointCommandResult CorrectPointAt(Spectrum& spectrum, int i, const VerticalScale& visible);

// Puts Mue(i) back to the value as read, however often it was changed, and marks it normal.
// Leaves IsChanged alone: an earlier change may still be unsaved elsewhere.
PointCommandResult UndoPointAt(Spectrum& spectrum, int i, const VerticalScale& visible);
