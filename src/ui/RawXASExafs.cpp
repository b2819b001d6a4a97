// What the main window does for the EXAFS window: have the rough chi extracted and the window
// opened, close it, and run the menu shortcuts the EXAFS window hands over. The two windows
// share the document and follow its signals; neither tells the other about an edit.
#include "ui/RawXAS.h"

#include "ui/PlotViewWidget.h"
#include "ui/RoughChi.h"

#include <QAction>

// An edge at one of the last points leaves no region to extract: the command only beeps. A
// region that fixes no background opens the window on a chi of zeros, with a beep.
void RawXAS::ShowExafsWindow()
{
    const RoughChiStatus status = doc_.showExafs();
    if (status != RoughChiStatus::Done) prompter_.beep();
    if (status == RoughChiStatus::NoRegion) return;
    active_ = false;  // the EXAFS window, opened now, drives the cursor
    if (!exafs_) {
        exafs_ = new RoughChi(doc_, prompter_, this);
        connect(exafs_, &RoughChi::mainShortcut, this, &RawXAS::RunMenuShortcut);
        connect(exafs_, &RoughChi::helpRequested, this, &RawXAS::ShowUsage);
    }
    exafs_->Form_Refresh(doc_.cursor());
}

RoughChi* RawXAS::exafsWindow() const { return exafs_; }

void RawXAS::CloseExafsWindow()
{
    if (exafs_) exafs_->close();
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
