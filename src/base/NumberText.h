#pragma once
// Reading numbers out of file text, and the number texts the program writes.
#include <QString>
#include <QByteArray>
#include <QByteArrayView>

// The leading number of a text, 0 when there is none: leading blanks skipped, an optional sign,
// digits, an optional decimal point with digits and an optional exponent after E or D; blanks
// between the digits are passed over and reading stops at the first other character.
// Reads the bytes in place, without allocating; a number is rounded as strtod rounds it, and one
// beyond the range of a double reads as 0.
double ReadNumber(const char* begin, const char* end);
double ReadNumber(QByteArrayView text);
double ReadNumber(const QByteArray& text);
double ReadNumber(const QString& text);

// Rounds to the nearest integer, halves to even, limited to the range of the target.
qint16 RoundToInt16(double value);
qint32 RoundToInt32(double value);

// The general (short) form of a single: the shortest text, at most seven significant digits,
// that reads back as the same single; "0" before the point of a magnitude below 1; exponent
// form such as 1.5E-05 below 1E-04 and from 1E+07 up.
QString ShortForm(float value);
// The same without the zero in front of the decimal point: .5 and -.5.
QString BareForm(float value);
// Right-aligns the bare form so that its decimal point stands in column `width`.
QString AlignNumber(int width, float value);
