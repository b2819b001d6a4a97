/*
 * Lays out measurement conditions as tab-separated report text. The two Show functions take the
 * caption from the header, have the matching text function build the lines and pass both to the
 * prompter. The layouts share their block lines; the 9809 report adds end values, a channel table
 * and the parameter file from PfRunInfo, while the column report shows the dark currents.
 */
#include "import/PfConditions.h"

#include "base/NumberText.h"
#include "import/ReportText.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString ChannelModeText(int code)
{
    switch (code) {
    case 1: return QStringLiteral("Io");
    case 2: return QCoreApplication::translate("PfConditions", "透過");
    case 3: return QCoreApplication::translate("PfConditions", "蛍光");
    case 4: return QCoreApplication::translate("PfConditions", "収量");
    default: return QString::number(code);
    }
}

QString BlockUnitText(int code)
{
    if (code == 1) return QCoreApplication::translate("PfConditions", "度");
    if (code == 2) return QStringLiteral("eV");
    // Another code gives no unit, and the block lines then show bare numbers.
    return {};
}

} // namespace

void AppendPfBlockLines(QStringList& lines, const MeasHeader& h, const QString& unit)
{
    for (int k = 1; k <= ShownBlocks(h); ++k) lines << PfBlockLine(h, k, unit);
}

QString PfBlockLine(const MeasHeader& h, int k, const QString& unit)
{
    const ScanBlock& b = h.block(k);
    const float end = BlockEnd(h, k);
    // The unit is the fourth argument and stands in two places, after the end and after the step;
    // the one arg call fills both.
    return QCoreApplication::translate("PfConditions", " ブロック %1\t%2 -%3%4\t間隔%5%4\t%6点\t%7秒積算")
        .arg(QString::number(k), AlignNumber(4, b.StartValue), AlignNumber(4, end), unit,
             AlignNumber(4, b.StepValue), AlignNumber(4, float(b.PointCount)), AlignNumber(4, b.CountTime));
}

QString Pf9809ConditionsText(const MeasHeader& h, const PfRunInfo& info)
{
    QStringList lines;
    lines << FileNameLine(h) << SampleLine(h);
    lines << DateLine(h, info.EndDate + u' ' + info.EndTime);
    lines << CrystalLine(h) << RingLine(h, info.EndCurrent);
    lines << QCoreApplication::translate("PfConditions", " チャンネル\t測定モード\tオフセット");
    // Both ends are included: channels 1 to 3 give three rows, and a last channel below the first
    // gives none. The counter is an int, so it can step past the qint16 limit of 32767 and end the
    // loop.
    for (int n = info.FirstChannel; n <= info.LastChannel; ++n) {
        // A channel without an entry counts as code 0, which ChannelModeText shows as the number
        // itself.
        const int code = info.ChannelCode.has(n) ? info.ChannelCode[n] : 0;
        const float offset = info.ChannelOffset.has(n) ? info.ChannelOffset[n] : 0.0f;
        lines << QCoreApplication::translate("PfConditions", " 　　　　%1\t%2\t\t%3")
                     .arg(QString::number(n), ChannelModeText(code), ShortForm(offset));
    }
    lines << StartAngleLine(h);
    lines << QCoreApplication::translate("PfConditions", "パラメータファイル名 : %1").arg(info.ParamFile);
    AppendPfBlockLines(lines, h, BlockUnitText(info.BlockUnit));
    lines << PointCountLine(h);
    return JoinLines(lines);
}

QString PfColumnConditionsText(const MeasHeader& h)
{
    QStringList lines;
    lines << FileNameLine(h) << SampleLine(h);
    lines << DateLine(h) << CrystalLine(h) << RingLine(h) << DarkCurrentLine(h);
    lines << StartAngleLine(h);
    AppendPfBlockLines(lines, h, QCoreApplication::translate("PfConditions", "度"));
    lines << PointCountLine(h);
    return JoinLines(lines);
}

void ShowPf9809Conditions(Prompter& prompter, const MeasHeader& header, const PfRunInfo& info)
{
    prompter.showConditions(StationCaption(header), Pf9809ConditionsText(header, info));
}

void ShowPfColumnConditions(Prompter& prompter, const MeasHeader& header)
{
    prompter.showConditions(StationCaption(header), PfColumnConditionsText(header));
}
