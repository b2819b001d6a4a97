// What the main window hands to other windows and dialogs: the measured-data information and
// the closing of the windows that show the previous file (the EXAFS window is in MainWindowExafs.cpp,
// the exports in MainWindowExports.cpp, the angle corrections in MainWindowAngles.cpp).
#include "ui/MainWindow.h"

#include "ui/ConditionsWindow.h"
#include "ui/MeasuredDataWindow.h"

// The main window owns the measured-data window and the condition window (it is their parent,
// here and when the prompter shows them for a reader): they show the file that is loaded, so
// they go before another is read.
void MainWindow::CloseDataWindows()
{
    CloseExafsWindow();
    MeasuredDataWindow::closeInfo();
    ConditionsWindow::closeReport();
}

void MainWindow::ShowMeasInfo()
{
    MeasuredDataWindow::showFor(this, doc_, {[this] { return EdgeTableOrEnd(); }, &prompter_});
}
