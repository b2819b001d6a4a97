#pragma once
// The measurement-condition report of a SPring-8 BL01B1 file, shown while the file is read.
#include "base/Prompter.h"
#include "base/UiText.h"
#include "store/MeasHeader.h"

#include <QString>

// Header values of a SPring-8 file that only the report shows.
struct Spring8Extras {
    float EndCurrent = 0;   // ring current at the end of the scan, mA
    QString EndTime;        // date and time at the end of the scan
    QString ParamFile;      // measurement parameter file of the beamline
    qint16 Repetitions = 0; // number of repetitions planned
};

inline constexpr UiText kSpring8ReportCaption{
    "Spring8Report", QT_TRANSLATE_NOOP("Spring8Report", "SPring-8 BL01B1 測定データ")};

// The report's lines joined by CR LF, without a line end after the last.
QString Spring8ReportText(const MeasHeader& header, const Spring8Extras& extras);
// Fills the measurement-condition window with the report and shows it without waiting.
void ShowSpring8Report(Prompter& prompter, const MeasHeader& header, const Spring8Extras& extras);
