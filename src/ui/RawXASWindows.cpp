// What the main window hands to other windows and dialogs: the edge selection of the open flow,
// the measured-data information, the EXAFS window, the exports and the angle corrections. Each
// is one method here; a command not yet built refuses with a beep.
#include "ui/RawXAS.h"

// Until the edge dialog exists the first guess of the open flow is taken as the edge.
void RawXAS::SelectEdgeForOpen() {}

void RawXAS::CloseDataWindows() {}

void RawXAS::ShowMeasInfo()
{
    prompter_.showMeasInfo(spectrum_.DataHeader);
}

void RawXAS::ShowExafsWindow() { prompter_.beep(); }
void RawXAS::SetChiCursor(int) {}
void RawXAS::RefreshChi() {}
// Until the EXAFS window exists there is no chi to extract again.
void RawXAS::RecomputeChi(bool) {}

void RawXAS::SaveAscii() { prompter_.beep(); }
void RawXAS::SaveIntensity(bool) { prompter_.beep(); }
void RawXAS::CorrectAngleManual() { prompter_.beep(); }
void RawXAS::AnglesFromEncoder() { prompter_.beep(); }
void RawXAS::CorrectAngleByEncoder() { prompter_.beep(); }
