#pragma once
// The instrument conditions of a Technos EXAC measurement and the report of them that both
// Technos readers show while they read. The conditions go to the report only, not to the header.
#include "base/Prompter.h"
#include "store/MeasHeader.h"

#include <QString>
#include <array>

struct TechnosConditions {
    bool WorkStation = false;  // work-station file (SUN) or PC-9801 file
    qint16 DataSetCount = 0;   // "files"
    bool Fluorescence = false; // "fluoro"
    QString Mode = QStringLiteral("  ");  // "FC" (minimum counts) or "FT" (fixed time)
    qint32 Preset = 0;         // "value": 0.01 s for FT, counts for FC
    bool Alternate = false;    // Io and I measured alternately, not simultaneously
    QString Crystal = QString(10, u' ');  // crystal name as the file gives it
    float TwoD = 0;            // 2d in Å
    QString Edge = QStringLiteral("  ");  // "K ", "L1", "L2", "L3", "M "
    qint16 ReflectionOrder = 0;
    QString Slit = QString(56, u' ');
    QString Sample = QString(32, u' ');
    QString Comment = QString(76, u' ');
    std::array<float, 4> BlockEnds{};  // "estop1".."estop4" as written, in 0.1 eV
    float IoCountTime = 0;     // s, PC files only
    float ICountTime = 0;      // s, PC files only
};

QString TechnosReportCaption(const TechnosConditions& conditions, const MeasHeader& header);
// The report lines joined by CR LF, the last without a line end.
QString TechnosReportText(const TechnosConditions& conditions, const MeasHeader& header);
// Shows the report without waiting for the person.
void ShowTechnosReport(const TechnosConditions& conditions, const MeasHeader& header, Prompter& prompter);
