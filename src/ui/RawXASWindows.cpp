// What the main window hands to other windows and dialogs: the edge selection of the open flow,
// the measured-data information, the EXAFS window and the exports (the angle corrections are in
// RawXASAngles.cpp). Each is one method here; a command not yet built refuses with a beep.
#include "ui/RawXAS.h"

#include "ui/MeasCondForm.h"
#include "ui/RawDataInfo.h"

// Until the edge dialog exists the first guess of the open flow is taken as the edge.
void RawXAS::SelectEdgeForOpen() {}

// The main window owns the measured-data window and the condition window (it is their parent,
// here and when the prompter shows them for a reader): they show the file that is loaded, so
// they go before another is read.
void RawXAS::CloseDataWindows()
{
    CloseExafsWindow();
    RawDataInfo::closeInfo();
    MeasCondForm::closeReport();
}

void RawXAS::ShowMeasInfo()
{
    RawDataInfo::showFor(this, spectrum_);
}

void RawXAS::ShowExafsWindow() { prompter_.beep(); }
// Until the EXAFS window exists there is none to close.
void RawXAS::CloseExafsWindow() {}
void RawXAS::SetChiCursor(int) {}
void RawXAS::RefreshChi() {}
// Until the EXAFS window exists there is no chi to extract again.
void RawXAS::RecomputeChi(bool) {}

void RawXAS::SaveAscii() { prompter_.beep(); }
void RawXAS::SaveIntensity(bool) { prompter_.beep(); }
