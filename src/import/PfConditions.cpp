#include "import/PfConditions.h"

#include "base/NumberText.h"
#include "import/ReportText.h"

#include <QStringList>

namespace {

const QString kTab = QStringLiteral("\t");

QString ChannelModeText(int code)
{
    switch (code) {
    case 1: return QStringLiteral("Io");
    case 2: return QStringLiteral("透過");
    case 3: return QStringLiteral("蛍光");
    case 4: return QStringLiteral("収量");
    default: return QString::number(code);
    }
}

QString BlockUnitText(int code)
{
    if (code == 1) return QStringLiteral("度");
    if (code == 2) return QStringLiteral("eV");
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
    return QStringLiteral(" ブロック ") + QString::number(k) + kTab + AlignNumber(4, b.StartValue) +
           QStringLiteral(" -") + AlignNumber(4, end) + unit + kTab + QStringLiteral("間隔") +
           AlignNumber(4, b.StepValue) + unit + kTab + AlignNumber(4, float(b.PointCount)) +
           QStringLiteral("点") + kTab + AlignNumber(4, b.CountTime) + QStringLiteral("秒積算");
}

QString Pf9809ConditionsText(const MeasHeader& h, const PfRunInfo& info)
{
    QStringList lines;
    lines << FileNameLine(h) << SampleLine(h);
    lines << DateLine(h, info.EndDate + u' ' + info.EndTime);
    lines << CrystalLine(h) << RingLine(h, info.EndCurrent);
    lines << QStringLiteral(" チャンネル") + kTab + QStringLiteral("測定モード") + kTab + QStringLiteral("オフセット");
    for (int n = info.FirstChannel; n <= info.LastChannel; ++n) {
        const int code = info.ChannelCode.has(n) ? info.ChannelCode[n] : 0;
        const float offset = info.ChannelOffset.has(n) ? info.ChannelOffset[n] : 0.0f;
        lines << QStringLiteral(" 　　　　") + QString::number(n) + kTab + ChannelModeText(code) + kTab + kTab +
                     ShortForm(offset);
    }
    lines << StartAngleLine(h);
    lines << QStringLiteral("パラメータファイル名 : ") + info.ParamFile;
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
    AppendPfBlockLines(lines, h, QStringLiteral("度"));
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
