#pragma once
// A number given on the command line: C notation, no group separators ("8,979" is refused
// rather than read as 8979, since elsewhere it means 8.979), and finite.
#include <QLocale>
#include <QString>
#include <cmath>
#include <optional>

inline std::optional<double> OptionNumber(const QString& text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}
