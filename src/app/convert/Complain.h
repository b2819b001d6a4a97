#pragma once
// The converter's one form for what went wrong with a file: "miravel-convert: PATH: WHY" on
// standard error, flushed at once so that it stands in order with the prompter's messages.
#include <QString>
#include <QTextStream>

inline void Complain(QTextStream& err, const QString& path, const QString& why)
{
    err << "miravel-convert: " << path << ": " << why << Qt::endl;
}
