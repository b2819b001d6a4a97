/*
 * Builds the report pieces from a MeasHeader without changing it. Text fields go in whole or
 * through TrimRight, most numbers go through ShortForm, and the result fills a translated
 * template. The functions keep no state and can be called in any order; a report collects their
 * lines in a list and ends with JoinLines.
 */
#include "import/ReportText.h"

#include "base/NumberText.h"
#include "store/MeasHeader.h"

#include <QCoreApplication>

#include <algorithm>

QString ShownText(const QString& field)
{
    QString out = field;
    out.replace(QChar(0), u' ');
    return out;
}

QString TrimRight(const QString& text)
{
    // n ends just past the last character that is not a blank, so an empty or all-blank text gives
    // an empty string.
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ') --n;
    return text.left(n);
}

QString JoinLines(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }

int ShownBlocks(const MeasHeader& h) { return std::min<int>(h.NumBlocks, kMaxBlocks); }

// Blocks count from 1. With 3 shown blocks, k = 2 gives the start of block 3 and k = 3 gives
// ScanEnd, so block(k + 1) never goes past the shown blocks.
float BlockEnd(const MeasHeader& h, int k) { return k < ShownBlocks(h) ? h.block(k + 1).StartValue : h.ScanEnd; }

QString StationCaption(const MeasHeader& h)
{
    return QCoreApplication::translate("ReportText", "%1 測定データ ").arg(TrimRight(h.StationName));
}

QString FileNameLine(const MeasHeader& h)
{
    return QCoreApplication::translate("ReportText", "測定データファイル名 : %1").arg(h.DataFileName);
}

QString SampleLine(const MeasHeader& h)
{
    return QCoreApplication::translate("ReportText", "試料 : %1").arg(TrimRight(h.SampleText));
}

QString DateLine(const MeasHeader& h)
{
    return QCoreApplication::translate("ReportText", "測定日時 : %1  %2").arg(h.MeasDate, h.MeasTime);
}

QString DateLine(const MeasHeader& h, const QString& end)
{
    // One arg call with all three strings fills the places in a single pass, so a percent sign and
    // digit inside a value is not taken for a place.
    return QCoreApplication::translate("ReportText", "測定日時 : %1 %2 - %3")
        .arg(h.MeasDate, h.MeasTime.trimmed(), end);
}

QString CrystalLine(const MeasHeader& h)
{
    return QCoreApplication::translate("ReportText", "分光結晶 : %1   d = %2%3 ")
        .arg(h.CrystalName, ShortForm(h.Dspacing), kAngstrom);
}

QString RingLine(const MeasHeader& h)
{
    return QCoreApplication::translate("ReportText", "リングエネルギー : %1GeV        電流 : %2mA")
        .arg(ShortForm(h.RingEnergy), ShortForm(h.RingCurrent));
}

QString RingLine(const MeasHeader& h, float endCurrent)
{
    // The shorter line already ends in mA, so currents of 300 and 250 read "300mA - 250mA".
    return QCoreApplication::translate("ReportText", "%1 - %2mA").arg(RingLine(h), ShortForm(endCurrent));
}

QString DarkCurrentLine(const MeasHeader& h)
{
    return QCoreApplication::translate("ReportText", "暗電流      Io : %1counts/s       I : %2counts/s")
        .arg(ShortForm(h.DarkIo), ShortForm(h.DarkI));
}

QString StartAngleLine(const MeasHeader& h)
{
    return QCoreApplication::translate("ReportText", "測定開始時分光器角度 : %1度      繰り返し  %2回")
        .arg(ShortForm(h.StartAngle), QString::number(h.Repetition));
}

QString CountTimeLine(float ioTime, float iTime)
{
    return QCoreApplication::translate("ReportText", "積算時間     Io : %1秒     I : %2秒")
        .arg(ShortForm(ioTime), ShortForm(iTime));
}

QString PointCountLine(const MeasHeader& h)
{
    return QCoreApplication::translate("ReportText", "全データ数 : %1").arg(h.NumPoints);
}
