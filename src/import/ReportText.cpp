#include "import/ReportText.h"

#include "base/NumberText.h"
#include "store/MeasHeader.h"

#include <algorithm>

QString ShownText(const QString& field)
{
    QString out = field;
    out.replace(QChar(0), u' ');
    return out;
}

QString TrimRight(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ') --n;
    return text.left(n);
}

QString JoinLines(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }

int ShownBlocks(const MeasHeader& h) { return std::min<int>(h.NumBlocks, kMaxBlocks); }

float BlockEnd(const MeasHeader& h, int k) { return k < ShownBlocks(h) ? h.block(k + 1).StartValue : h.ScanEnd; }

QString StationCaption(const MeasHeader& h) { return TrimRight(h.StationName) + QStringLiteral(" 測定データ "); }

QString FileNameLine(const MeasHeader& h) { return QStringLiteral("測定データファイル名 : ") + h.DataFileName; }

QString SampleLine(const MeasHeader& h) { return QStringLiteral("試料 : ") + TrimRight(h.SampleText); }

QString DateLine(const MeasHeader& h)
{
    return QStringLiteral("測定日時 : ") + h.MeasDate + QStringLiteral("  ") + h.MeasTime;
}

QString DateLine(const MeasHeader& h, const QString& end)
{
    return QStringLiteral("測定日時 : ") + h.MeasDate + u' ' + h.MeasTime.trimmed() + QStringLiteral(" - ") + end;
}

QString CrystalLine(const MeasHeader& h)
{
    return QStringLiteral("分光結晶 : ") + h.CrystalName + QStringLiteral("   d = ") + ShortForm(h.Dspacing) + kAngstrom + u' ';
}

QString RingLine(const MeasHeader& h)
{
    return QStringLiteral("リングエネルギー : ") + ShortForm(h.RingEnergy) + QStringLiteral("GeV        電流 : ") +
           ShortForm(h.RingCurrent) + QStringLiteral("mA");
}

QString RingLine(const MeasHeader& h, float endCurrent)
{
    return RingLine(h) + QStringLiteral(" - ") + ShortForm(endCurrent) + QStringLiteral("mA");
}

QString DarkCurrentLine(const MeasHeader& h)
{
    return QStringLiteral("暗電流      Io : ") + ShortForm(h.DarkIo) + QStringLiteral("counts/s       I : ") +
           ShortForm(h.DarkI) + QStringLiteral("counts/s");
}

QString StartAngleLine(const MeasHeader& h)
{
    return QStringLiteral("測定開始時分光器角度 : ") + ShortForm(h.StartAngle) + QStringLiteral("度      繰り返し  ") +
           QString::number(h.Repetition) + QStringLiteral("回");
}

QString CountTimeLine(float ioTime, float iTime)
{
    return QStringLiteral("積算時間     Io : ") + ShortForm(ioTime) + QStringLiteral("秒     I : ") + ShortForm(iTime) +
           QStringLiteral("秒");
}

QString PointCountLine(const MeasHeader& h) { return QStringLiteral("全データ数 : ") + QString::number(h.NumPoints); }
