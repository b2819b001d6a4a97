/*
 * Puts together the SPring-8 report from shared header lines and the values in Spring8Extras, then
 * hands it as one text to the prompter.
 */
#include "import/Spring8Report.h"

#include "base/NumberText.h"
#include "import/PfConditions.h"
#include "import/ReportText.h"

#include <QCoreApplication>
#include <QStringList>

QString Spring8ReportText(const MeasHeader& h, const Spring8Extras& x)
{
    QStringList lines;
    lines << FileNameLine(h) << SampleLine(h) << DateLine(h, x.EndTime) << CrystalLine(h)
          << RingLine(h, x.EndCurrent) << DarkCurrentLine(h);
    // The planned total comes from the extras, the current repetition from the header: 3 and 2
    // read "3回のうち 2回目".
    lines << QCoreApplication::translate("Spring8Report",
                                         "測定開始時分光器角度 : %1度      繰り返し  %2回のうち %3回目")
                 .arg(ShortForm(h.StartAngle), QString::number(x.Repetitions), QString::number(h.Repetition));
    lines << QCoreApplication::translate("Spring8Report", "パラメータファイル名 : %1").arg(x.ParamFile);
    // Called before the point count is added, so the block lines stand above it.
    AppendPfBlockLines(lines, h, QCoreApplication::translate("PfConditions", "度"));
    lines << PointCountLine(h);
    return JoinLines(lines);
}

void ShowSpring8Report(Prompter& prompter, const MeasHeader& header, const Spring8Extras& extras)
{
    prompter.showConditions(kSpring8ReportCaption, Spring8ReportText(header, extras));
}
