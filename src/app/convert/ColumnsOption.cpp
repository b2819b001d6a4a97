/*
 * Handles --columns in two stages: its text is parsed once without any file, then the request is
 * resolved against each file's labels and column count, a QString in either variant being the
 * reason for refusal.
 */
#include "app/convert/ColumnsOption.h"

#include <QStringList>

std::variant<ColumnRequest, QString> ReadColumnsOption(const QString& text)
{
    std::variant<ColumnRequest, QString> request = ParseColumnRequest(text);
    if (const QString* why = std::get_if<QString>(&request)) return QStringLiteral("--columns: ") + *why;
    return request;
}

std::variant<ColumnChoice, QString> ColumnAnswerFor(const ColumnSetup& setup, const ColumnRequest& request)
{
    std::variant<ColumnChoice, QString> choice = ResolveColumnRequest(request, setup.labels);
    if (std::holds_alternative<QString>(choice)) return choice;
    // Numbers beyond the file's columns are told here, with the listing, rather than by the reader.
    const ColumnChoice& c = std::get<ColumnChoice>(choice);
    QVector<int> named = c.i.value_or(QVector<int>());
    for (const std::optional<int>& n : {c.energy, c.i0, c.reference})
        if (n) named << *n;
    for (int n : named) {
        if (n > setup.columnCount())
            return QStringLiteral("the file has no column %1 (it has %2)").arg(n).arg(setup.columnCount());
    }
    return choice;
}

QString ColumnListing(const ColumnSetup& setup)
{
    QStringList lines;
    for (int n = 1; n <= setup.columnCount(); ++n) {
        QString line = QStringLiteral("  ") + setup.columnName(n);
        // The first row can be shorter than the column count; columns count from 1 but the row
        // from 0, so column 3 shows element 2.
        if (!setup.firstRows.isEmpty() && n <= setup.firstRows.front().size())
            line += QStringLiteral("  (first value %1)").arg(setup.firstRows.front()[n - 1]);
        lines << line;
    }
    return lines.join(u'\n');
}
