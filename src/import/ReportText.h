#pragma once
// Small text pieces of the measurement reports: header fields as a window shows them, trailing
// blanks cut, and lines joined with CR LF.
#include <QString>
#include <QStringList>

// A header text field as it is shown: a field never filled holds NUL characters, shown as blanks.
QString ShownText(const QString& field);
// The text without its trailing blanks (other characters, NUL included, stay).
QString TrimRight(const QString& text);
// The lines joined by CR LF, the last without a line end.
QString JoinLines(const QStringList& lines);
