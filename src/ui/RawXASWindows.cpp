// What the main window hands to other windows and dialogs: the measured-data information, the
// EXAFS window and the exports (the angle corrections are in RawXASAngles.cpp). Each is one
// method here; a command not yet built refuses with a beep.
#include "ui/RawXAS.h"

#include "ui/MeasCondForm.h"
#include "ui/RawDataInfo.h"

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
    RawDataInfo::showFor(this, spectrum_, {[this] { return EdgeTableOrEnd(); }, &prompter_});
}


void RawXAS::SaveAscii() { prompter_.beep(); }
void RawXAS::SaveIntensity(bool) { prompter_.beep(); }
