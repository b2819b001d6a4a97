#pragma once
// Small text pieces of the measurement reports: header fields as a window shows them, trailing
// blanks cut, lines joined with CR LF, and the lines that several reports word alike.
#include <QString>
#include <QStringList>

class MeasHeader;

// A header text field as it is shown: a field never filled holds NUL characters, shown as blanks.
QString ShownText(const QString& field);
// The angstrom sign U+212B after a lattice spacing: the character code page 932 holds (0x81F0),
// unlike the letter U+00C5 that looks the same.
inline const QString kAngstrom = QStringLiteral("\u212B");

// The text without its trailing blanks (other characters, NUL included, stay).
QString TrimRight(const QString& text);
// The lines joined by CR LF, the last without a line end.
QString JoinLines(const QStringList& lines);

// How many block lines a report shows: the header's blocks, never more than its table holds.
int ShownBlocks(const MeasHeader& h);
// The end of block k as a block line shows it: the next block's start, or ScanEnd for the last.
float BlockEnd(const MeasHeader& h, int k);

// "<station> 測定データ ": the caption of the Photon Factory and SRS reports.
QString StationCaption(const MeasHeader& h);

// Report lines shared by the Photon Factory, SPring-8 and SRS reports and the information window.
// "測定データファイル名 : " and the file name (all 12 characters).
QString FileNameLine(const MeasHeader& h);
// "試料 : " and the sample text without trailing blanks.
QString SampleLine(const MeasHeader& h);
// "測定日時 : " with date and time two blanks apart.
QString DateLine(const MeasHeader& h);
// "測定日時 : " with date, trimmed time, " - " and the end of the run.
QString DateLine(const MeasHeader& h, const QString& end);
// "分光結晶 : " with the crystal and "   d = " spacing, angstrom sign and a blank.
QString CrystalLine(const MeasHeader& h);
// "リングエネルギー : " with ring energy and current; with `endCurrent`, " - " and the current at
// the end of the run.
QString RingLine(const MeasHeader& h);
QString RingLine(const MeasHeader& h, float endCurrent);
// "暗電流      Io : " with the dark count rates of Io and I.
QString DarkCurrentLine(const MeasHeader& h);
// "測定開始時分光器角度 : " with the start angle and the repetition.
QString StartAngleLine(const MeasHeader& h);
// "積算時間     Io : " with the counting times of Io and I in seconds (laboratory sources).
QString CountTimeLine(float ioTime, float iTime);
// "全データ数 : " and the announced number of points.
QString PointCountLine(const MeasHeader& h);
