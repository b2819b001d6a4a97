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
    lines << QStringLiteral("測定データファイル名 : ") + h.DataFileName;
    lines << QStringLiteral("試料 : ") + TrimRight(h.SampleText);
    lines << QStringLiteral("測定日時 : ") + h.MeasDate + QStringLiteral("  ") + h.MeasTime;
    lines << QStringLiteral("分光結晶 : ") + h.CrystalName + QStringLiteral("   d = ") + ShortForm(h.Dspacing) +
                 QStringLiteral("Å");
    lines << QStringLiteral("リングエネルギー : ") + ShortForm(h.RingEnergy) + QStringLiteral("GeV        電流 : ") +
                 ShortForm(h.RingCurrent) + QStringLiteral("mA");
    return lines.join(QStringLiteral("\r\n"));
}

void ShowSrsReport(Prompter& prompter, const MeasHeader& header)
{
    prompter.showConditions(SrsReportCaption(header), SrsReportText(header));
}
