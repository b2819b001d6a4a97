#include "import/Spring8Report.h"

#include "base/NumberText.h"
#include "import/ReportText.h"

#include <QStringList>
#include <algorithm>

namespace {
const QString kTab = QStringLiteral("\t");

// One line per block: start and end angle, step, points and counting time, decimal points aligned.
QString BlockLine(const MeasHeader& header, int b)
{
    const ScanBlock& block = header.block(b);
    const float end = b < header.NumBlocks ? header.block(b + 1).StartValue : header.ScanEnd;
    return QStringLiteral(" ブロック ") + QString::number(b) + kTab + AlignNumber(4, block.StartValue) +
           QStringLiteral(" -") + AlignNumber(4, end) + QStringLiteral("度") + kTab + QStringLiteral("間隔") +
           AlignNumber(4, block.StepValue) + QStringLiteral("度") + kTab +
           AlignNumber(4, float(block.PointCount)) + QStringLiteral("点") + kTab +
           AlignNumber(4, block.CountTime) + QStringLiteral("秒積算");
}
} // namespace

QString Spring8ReportText(const MeasHeader& h, const Spring8Extras& x)
{
    QStringList lines;
    lines << QStringLiteral("測定データファイル名 : ") + h.DataFileName;
    lines << QStringLiteral("試料 : ") + TrimRight(h.SampleText);
    lines << QStringLiteral("測定日時 : ") + h.MeasDate + u' ' + h.MeasTime.trimmed() + QStringLiteral(" - ") +
                 x.EndTime;
    lines << QStringLiteral("分光結晶 : ") + h.CrystalName + QStringLiteral("   d = ") + ShortForm(h.Dspacing) +
                 QStringLiteral("Å ");
    lines << QStringLiteral("リングエネルギー : ") + ShortForm(h.RingEnergy) + QStringLiteral("GeV        電流 : ") +
                 ShortForm(h.RingCurrent) + QStringLiteral("mA - ") + ShortForm(x.EndCurrent) + QStringLiteral("mA");
    lines << QStringLiteral("暗電流      Io : ") + ShortForm(h.DarkIo) + QStringLiteral("counts/s       I : ") +
                 ShortForm(h.DarkI) + QStringLiteral("counts/s");
    lines << QStringLiteral("測定開始時分光器角度 : ") + ShortForm(h.StartAngle) + QStringLiteral("度      繰り返し  ") +
                 QString::number(x.Repetitions) + QStringLiteral("回のうち ") + QString::number(h.Repetition) +
                 QStringLiteral("回目");
    lines << QStringLiteral("パラメータファイル名 : ") + x.ParamFile;
    for (int b = 1; b <= std::min<int>(h.NumBlocks, kMaxBlocks); ++b) lines << BlockLine(h, b);
    lines << QStringLiteral("全データ数 : ") + QString::number(h.NumPoints);
    return lines.join(QStringLiteral("\r\n"));
}

void ShowSpring8Report(Prompter& prompter, const MeasHeader& header, const Spring8Extras& extras)
{
    prompter.showConditions(kSpring8ReportCaption, Spring8ReportText(header, extras));
}
