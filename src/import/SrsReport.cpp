/*
 * Builds the SRS report from header values alone and shows it under the station caption; only the
 * crystal line is worded here.
 */
#include "import/SrsReport.h"

#include "base/NumberText.h"
#include "import/ReportText.h"

#include <QCoreApplication>
#include <QStringList>

QString SrsReportText(const MeasHeader& h)
{
    QStringList lines;
    lines << FileNameLine(h) << SampleLine(h) << DateLine(h);
    // Unlike the Photon Factory reports, no blank after the angstrom sign.
    lines << QCoreApplication::translate("SrsReport", "分光結晶 : %1   d = %2%3")
                 .arg(h.CrystalName, ShortForm(h.Dspacing), kAngstrom);
    // The form without an end current, as no such value is passed in.
    lines << RingLine(h);
    return JoinLines(lines);
}

void ShowSrsReport(Prompter& prompter, const MeasHeader& header)
{
    prompter.showConditions(StationCaption(header), SrsReportText(header));
}
