#include "import/TechnosReport.h"

#include "base/NumberText.h"
#include "import/ReportText.h"

namespace {

const QString kTab = QStringLiteral("\t");

QString BlockLine(const MeasHeader& header, int b)
{
    const ScanBlock& block = header.block(b);
    const float end = BlockEnd(header, b);
    return QStringLiteral(" ブロック ") + QString::number(b) + kTab + AlignNumber(7, block.StartValue) +
           kTab + u'-' + AlignNumber(7, end) + QStringLiteral("eV") + kTab + QStringLiteral("間隔") +
           AlignNumber(5, block.StepValue) + QStringLiteral("eV") + kTab +
           AlignNumber(4, block.PointCount) + QStringLiteral("点");
}

QString ModeLine(const TechnosConditions& c)
{
    QString line = QStringLiteral("測定モード ") + c.Mode + kTab;
    if (c.Mode == QLatin1String("FT"))
        line += QStringLiteral("積算時間 ") + ShortForm(float(c.Preset * 0.01)) + QStringLiteral("秒");
    else if (c.Mode == QLatin1String("FC"))
        line += QStringLiteral("積算最低カウント ") + QString::number(c.Preset) + QStringLiteral("counts");
    return line + (c.Alternate ? QStringLiteral("     交互測定") : QStringLiteral("     同時測定"));
}

} // namespace

QString TechnosReportCaption(const TechnosConditions& conditions, const MeasHeader& header)
{
    return QStringLiteral("Technos ") + ShownText(header.StationName) +
           (conditions.WorkStation ? QStringLiteral(" SUN WorkStation") : QStringLiteral(" PC-9801")) +
           QStringLiteral(" 測定データ  ");
}

QString TechnosReportText(const TechnosConditions& c, const MeasHeader& h)
{
    const bool ws = c.WorkStation;
    QStringList lines;
    lines << QStringLiteral("試料 : ") + TrimRight(c.Sample);
    if (ws) {
        lines << QStringLiteral("コメント : ") + TrimRight(c.Comment);
        lines << QStringLiteral("スリット : ") + TrimRight(c.Slit);
    }
    lines << QStringLiteral("測定日時 : ") + ShownText(h.MeasDate) + QStringLiteral("  ") + ShownText(h.MeasTime);
    lines << QStringLiteral("分光結晶 : ") + c.Crystal + QStringLiteral("   2d = ") + ShortForm(c.TwoD) + u' ' +
                 kAngstrom + QStringLiteral("    ") + QString::number(c.ReflectionOrder) + QStringLiteral("次光");
    if (ws)
        lines << QStringLiteral("Ｘ線源出力 :") + ShortForm(h.RingEnergy) + QStringLiteral("kV   ") +
                     ShortForm(h.RingCurrent) + QStringLiteral("mA");
    // The readers refuse other block counts; the limit only keeps a stray header inside the table.
    for (int b = 1; b <= ShownBlocks(h); ++b) lines << BlockLine(h, b);
    if (ws) {
        lines << ModeLine(c);
        lines << QStringLiteral("吸収端 : ") + ShownText(h.EdgeElement) + u'-' + c.Edge +
                     QStringLiteral("      エネルギー : ") + ShortForm(h.EdgeEnergy) + QStringLiteral("eV");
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
