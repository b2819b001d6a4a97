#include "import/Spring8Report.h"

#include "base/NumberText.h"
#include "import/PfConditions.h"
#include "import/ReportText.h"

#include <QStringList>

QString Spring8ReportText(const MeasHeader& h, const Spring8Extras& x)
{
    QStringList lines;
    lines << FileNameLine(h) << SampleLine(h) << DateLine(h, x.EndTime) << CrystalLine(h)
          << RingLine(h, x.EndCurrent) << DarkCurrentLine(h);
    lines << QStringLiteral("測定開始時分光器角度 : ") + ShortForm(h.StartAngle) + QStringLiteral("度      繰り返し  ") +
                 QString::number(x.Repetitions) + QStringLiteral("回のうち ") + QString::number(h.Repetition) +
                 QStringLiteral("回目");
    lines << QStringLiteral("パラメータファイル名 : ") + x.ParamFile;
    AppendPfBlockLines(lines, h, QStringLiteral("度"));
    lines << PointCountLine(h);
    return JoinLines(lines);
}

void ShowSpring8Report(Prompter& prompter, const MeasHeader& header, const Spring8Extras& extras)
{
    prompter.showConditions(kSpring8ReportCaption, Spring8ReportText(header, extras));
}
