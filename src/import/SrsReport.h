#pragma once
// The measurement-condition report of a Daresbury SRS file, shown before its points are read.
#include "base/Prompter.h"
#include "store/MeasHeader.h"

#include <QString>

// The report's lines joined by CR LF, without a line end after the last.
QString SrsReportText(const MeasHeader& header);
// Fills the measurement-condition window with the report and shows it without waiting.
void ShowSrsReport(Prompter& prompter, const MeasHeader& header);
