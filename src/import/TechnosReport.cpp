/*
 * Turns a measurement's conditions and header into a caption and a Japanese text, and hands both
 * to the prompter. The text is gathered as a list of lines in the order shown and joined at the
 * end. The WorkStation flag picks the lines: comment, slit, source output, mode and edge for a
 * work-station file, the two counting times for a PC file.
 */
#include "import/TechnosReport.h"

#include "base/NumberText.h"
#include "import/ReportText.h"

#include <QCoreApplication>

namespace {

// The end comes from BlockEnd over the header, not from the BlockEnds of the conditions, which
// stay as written in 0.1 eV.
QString BlockLine(const MeasHeader& header, int b)
{
    const ScanBlock& block = header.block(b);
    const float end = BlockEnd(header, b);
    return QCoreApplication::translate("TechnosReport", " ブロック %1\t%2\t-%3eV\t間隔%4eV\t%5点")
        .arg(QString::number(b), AlignNumber(7, block.StartValue), AlignNumber(7, end),
             AlignNumber(5, block.StepValue), AlignNumber(4, block.PointCount));
}

QString ModeLine(const TechnosConditions& c)
{
    QString line = QCoreApplication::translate("TechnosReport", "測定モード %1\t").arg(c.Mode);
    // Preset is in hundredths of a second for FT, so 250 becomes 2.5 s, and plain counts for FC.
    // For another mode, such as the two blanks of the default, no preset is shown.
    if (c.Mode == QLatin1String("FT"))
        line += QCoreApplication::translate("TechnosReport", "積算時間 %1秒")
                    .arg(ShortForm(float(c.Preset * 0.01)));
    else if (c.Mode == QLatin1String("FC"))
        line += QCoreApplication::translate("TechnosReport", "積算最低カウント %1counts").arg(c.Preset);
    return line + (c.Alternate ? QCoreApplication::translate("TechnosReport", "     交互測定")
                               : QCoreApplication::translate("TechnosReport", "     同時測定"));
}

}  // namespace

QString TechnosReportCaption(const TechnosConditions& conditions, const MeasHeader& header)
{
    return QCoreApplication::translate("TechnosReport", "Technos %1%2 測定データ  ")
        .arg(ShownText(header.StationName),
             conditions.WorkStation ? QStringLiteral(" SUN WorkStation") : QStringLiteral(" PC-9801"));
}

QString TechnosReportText(const TechnosConditions& c, const MeasHeader& h)
{
    const bool ws = c.WorkStation;
    QStringList lines;
    lines << QCoreApplication::translate("TechnosReport", "試料 : %1").arg(TrimRight(c.Sample));
    if (ws) {
        lines << QCoreApplication::translate("TechnosReport", "コメント : %1").arg(TrimRight(c.Comment));
        lines << QCoreApplication::translate("TechnosReport", "スリット : %1").arg(TrimRight(c.Slit));
    }
    lines << QCoreApplication::translate("TechnosReport", "測定日時 : %1  %2")
                 .arg(ShownText(h.MeasDate), ShownText(h.MeasTime));
    // One arg call with all the values fills the markers in a single pass; in a chain of calls, a
    // %2 inside the crystal name would be taken for a marker.
    lines << QCoreApplication::translate("TechnosReport", "分光結晶 : %1   2d = %2 %3    %4次光")
                 .arg(c.Crystal, ShortForm(c.TwoD), kAngstrom, QString::number(c.ReflectionOrder));
    if (ws)
        lines << QCoreApplication::translate("TechnosReport", "Ｘ線源出力 :%1kV   %2mA")
                     .arg(ShortForm(h.RingEnergy), ShortForm(h.RingCurrent));
    // The readers refuse other block counts; the limit only keeps a stray header inside the table.
    for (int b = 1; b <= ShownBlocks(h); ++b) lines << BlockLine(h, b);
    if (ws) {
        lines << ModeLine(c);
        lines << QCoreApplication::translate("TechnosReport", "吸収端 : %1-%2      エネルギー : %3eV")
                     .arg(ShownText(h.EdgeElement), c.Edge, ShortForm(h.EdgeEnergy));
    } else {
        lines << CountTimeLine(c.IoCountTime, c.ICountTime);
    }
    lines << PointCountLine(h);
    return JoinLines(lines);
}

void ShowTechnosReport(const TechnosConditions& conditions, const MeasHeader& header, Prompter& prompter)
{
    prompter.showConditions(TechnosReportCaption(conditions, header), TechnosReportText(conditions, header));
}
