// What the main window does for the EXAFS window: extract the rough chi and have the window
// opened, recompute it when the edge or the ranges move, pass on changed points, and run the
// menu shortcuts the EXAFS window hands over. The window itself is reached by signals only.
#include "ui/RawXAS.h"

#include "exafs/RoughChi.h"
#include "ui/PlotViewWidget.h"

#include <QAction>

// An edge at one of the last points leaves no region to extract: the command only beeps. A
// region that fixes no background opens the window on a chi of zeros, with a beep.
void RawXAS::ShowExafsWindow()
{
    const RoughChiStatus status = CalcRoughChi(spectrum_);
    if (status != RoughChiStatus::Done) prompter_.beep();
    if (status == RoughChiStatus::NoRegion) return;
    MainActive = false;  // the EXAFS window, opened now, drives the cursors
    ChiDisped = true;
    emit exafsOpened(cursor_);
}

void RawXAS::CloseExafsWindow() { emit exafsCloseRequested(); }

void RawXAS::RefreshChi() { emit chiPointChanged(cursor_); }

// The EXAFS window always shows the new chi at once: after a refit every value has moved, and a
// plot left as it was would show points the cursor no longer reads. The main window stays the
// active one, so its cursor keeps driving the EXAFS cursor.
void RawXAS::RecomputeChi(bool)
{
    const RoughChiStatus status = CalcRoughChi(spectrum_);
    if (status != RoughChiStatus::Done) prompter_.beep();
    if (status != RoughChiStatus::NoRegion) emit chiRecomputed();
}

void RawXAS::RunMenuShortcut(int key)
{
    activateWindow();
    raise();
    view_->setFocus();
    const QKeySequence shortcut(Qt::CTRL | Qt::Key(key));
    for (QAction* action : findChildren<QAction*>()) {
        if (action->shortcut() == shortcut && action->isEnabled()) {
            action->trigger();
            return;
        }
    }
}
