// What the main window does for the EXAFS window: have the rough chi extracted and the window
// opened, close it, and run the menu shortcuts the EXAFS window hands over. The two windows
// share the document and follow its signals; neither tells the other about an edit.
#include "ui/MainWindow.h"

#include "ui/ExafsWindow.h"
#include "ui/PlotViewWidget.h"

#include <QAction>

// An edge at one of the last points leaves no region to extract: the command only beeps. A
// region that fixes no background opens the window on a chi of zeros, with a beep.
void MainWindow::ShowExafsWindow()
{
    const RoughChiStatus status = doc_.showExafs();
    if (status != RoughChiStatus::Done) prompter_.beep();
    if (status == RoughChiStatus::NoRegion) return;
    active_ = false;  // the EXAFS window, opened now, drives the cursor
    if (!exafs_) {
        exafs_ = new ExafsWindow(doc_, prompter_, this);
        connect(exafs_, &ExafsWindow::mainShortcut, this, &MainWindow::RunMenuShortcut);
        connect(exafs_, &ExafsWindow::helpRequested, this, &MainWindow::ShowUsage);
    }
    exafs_->openOnRegion();
}

ExafsWindow* MainWindow::exafsWindow() const { return exafs_; }

void MainWindow::CloseExafsWindow()
{
    if (exafs_) exafs_->close();
}

void MainWindow::RunMenuShortcut(int key)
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
