#include "import/SrsReport.h"

#include "base/NumberText.h"
#include "import/ReportText.h"

#include <QStringList>

QString SrsReportCaption(const MeasHeader& h)
{
    return TrimRight(h.StationName) + QStringLiteral(" 測定データ ");
}

QString SrsReportText(const MeasHeader& h)
{
    QStringList lines;
    lines << FileNameLine(h) << SampleLine(h) << DateLine(h);
    // Unlike the Photon Factory reports, no blank after the angstrom sign.
    lines << QStringLiteral("分光結晶 : ") + h.CrystalName + QStringLiteral("   d = ") + ShortForm(h.Dspacing) + kAngstrom;
    lines << RingLine(h);
    return JoinLines(lines);
}

void ShowSrsReport(Prompter& prompter, const MeasHeader& header)
{
    prompter.showConditions(SrsReportCaption(header), SrsReportText(header));
}
