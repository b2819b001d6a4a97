// The point commands and range marks at the cursor, the two range views and the range panel.
// Each menu item, tool key and the open flow reach them only through these methods; until a
// command is built it refuses with a beep, as a command that does not apply does.
#include "ui/RawXAS.h"

void RawXAS::ShowRangePanelForOpen() {}

void RawXAS::DeleteCursorPoint() { prompter_.beep(); }
void RawXAS::CorrectCursorPoint() { prompter_.beep(); }
void RawXAS::UndoCursorPoint() { prompter_.beep(); }

void RawXAS::MarkEdge() { prompter_.beep(); }
void RawXAS::MarkChiFirst() { prompter_.beep(); }
void RawXAS::MarkChiLast() { prompter_.beep(); }
void RawXAS::MarkSaveFirst() { prompter_.beep(); }
void RawXAS::MarkSaveLast() { prompter_.beep(); }
void RawXAS::MarkDispFirst() { prompter_.beep(); }
void RawXAS::MarkDispLast() { prompter_.beep(); }
void RawXAS::DrawUsedRange() { prompter_.beep(); }
void RawXAS::DrawDisplayRange() { prompter_.beep(); }
void RawXAS::UseAllPoints() { prompter_.beep(); }
