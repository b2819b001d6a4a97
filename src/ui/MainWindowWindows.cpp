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

MainWindow::ShownDataWindows MainWindow::DataWindowsShown() const
{
    ShownDataWindows shown;
    if (const ConditionsWindow* report = ConditionsWindow::current())
        shown.report = std::pair(report->windowTitle(), report->panelText());
    shown.measInfo = MeasuredDataWindow::current() != nullptr;
    return shown;
}

// After a read that failed: what the windows of the spectrum that stays showed, in place of the
// report of the file that could not be read.
void MainWindow::ReopenDataWindows(const ShownDataWindows& shown)
{
    if (shown.report) ConditionsWindow::showReport(this, shown.report->first, shown.report->second);
    else ConditionsWindow::closeReport();
    if (shown.measInfo) ShowMeasInfo();
}

void MainWindow::ShowMeasInfo()
{
    MeasuredDataWindow::showFor(this, doc_, {[this] { return EdgeTableOrEnd(); }, &prompter_});
}
