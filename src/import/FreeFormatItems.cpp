#include "import/FreeFormatItems.h"

#include "base/NumberText.h"

namespace {
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }

// Passes over the blanks after an item and the one comma or line end that ends it, so that a line
// read next is the line after the item's own.
qsizetype PastDelimiter(const QByteArray& t, qsizetype pos)
{
    while (pos < t.size() && (t[pos] == ' ' || t[pos] == '\t')) ++pos;
    if (pos >= t.size()) return pos;
    if (t[pos] == ',') return pos + 1;
    if (t[pos] == '\r') return pos + 1 < t.size() && t[pos + 1] == '\n' ? pos + 2 : pos + 1;
    if (t[pos] == '\n') return pos + 1;
    return pos;
}
} // namespace

void SkipItemSeparators(TextReader& in)
{
    const QByteArray& t = in.bytes();
    qsizetype pos = in.position();
    while (pos < t.size() && IsSeparator(t[pos])) ++pos;
    in.seek(pos);
}

std::optional<double> ReadItemNumber(TextReader& in)
{
    SkipItemSeparators(in);
    if (in.atEnd()) return std::nullopt;
    const QByteArray& t = in.bytes();
    const qsizetype start = in.position();
    qsizetype end = start;
    while (end < t.size() && !IsSeparator(t[end])) ++end;
    in.seek(PastDelimiter(t, end));
    return ReadNumber(t.mid(start, end - start));
}

bool ReadItemNumbers(TextReader& in, double* out, int count)
{
    for (int k = 0; k < count; ++k) {
        const std::optional<double> v = ReadItemNumber(in);
        if (!v) return false;
        out[k] = *v;
    }
    return true;
}

bool NextItemIs(TextReader& in, const QByteArray& text)
{
    SkipItemSeparators(in);
    return in.bytes().mid(in.position(), text.size()) == text;
}
