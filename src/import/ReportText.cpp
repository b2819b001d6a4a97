#include "import/ReportText.h"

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
