#pragma once
// The measurement-condition reports of the two Photon Factory layouts: the text is built here
// from the header (and, for the 9809 layout, the values of the run that the header does not
// keep) and handed to the prompter, which shows it in the condition window.
#include "base/PointArray.h"
#include "base/Prompter.h"
#include "store/MeasHeader.h"

#include <QString>
#include <QStringList>

// What a 9809 file says about its run beyond the header; kept only for the report.
struct PfRunInfo {
    QString EndDate;
    QString EndTime;
    float EndCurrent = 0;  // mA
    QString ParamFile;
    qint16 BlockUnit = 0;  // 1 degrees, 2 eV
    qint16 FirstChannel = 0;
    qint16 LastChannel = 0;
    qint16 IoChannel = 0;
    PointArray<qint16> ChannelCode;   // FirstChannel..LastChannel
    PointArray<float> ChannelOffset;  // FirstChannel..LastChannel
};

// " ブロック k<TAB> start - end<unit><TAB>間隔 step<unit><TAB> n点<TAB> t秒積算"; the end of the
// last block is ScanEnd.
QString PfBlockLine(const MeasHeader& header, int block, const QString& unit);
// The block lines of every block the header holds.
void AppendPfBlockLines(QStringList& lines, const MeasHeader& header, const QString& unit);
// The reports, lines separated by CR LF, the last one without.
QString Pf9809ConditionsText(const MeasHeader& header, const PfRunInfo& info);
QString PfColumnConditionsText(const MeasHeader& header);

void ShowPf9809Conditions(Prompter& prompter, const MeasHeader& header, const PfRunInfo& info);
void ShowPfColumnConditions(Prompter& prompter, const MeasHeader& header);
