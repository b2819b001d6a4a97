#include "base/FreeFormatReader.h"

#include "base/Cp932.h"
#include "base/NumberText.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool EndsItem(char c) { return IsBlank(c) || IsLineEnd(c) || c == ','; }

// The blanks after an item and the one comma or line end that closes it belong to it.
inline qsizetype PastItemEnd(const char* t, qsizetype pos, qsizetype size)
{
    while (pos < size && IsBlank(t[pos])) ++pos;
    if (pos < size && t[pos] == ',') return pos + 1;
    if (pos < size && IsLineEnd(t[pos]))
        return pos + (t[pos] == '\r' && pos + 1 < size && t[pos + 1] == '\n' ? 2 : 1);
    return pos;
}

}  // namespace

bool FreeFormatReader::atLineStart() const
{
    const qsizetype pos = in_.position();
    return pos == 0 || IsLineEnd(in_.bytes()[pos - 1]);
}

void FreeFormatReader::skipBlanksAndLineEnds()
{
    const QByteArray& t = in_.bytes();
    qsizetype pos = in_.position();
    while (pos < t.size() && (IsBlank(t[pos]) || IsLineEnd(t[pos]))) ++pos;
    in_.seek(pos);
}

std::optional<QByteArrayView> FreeFormatReader::item()
{
    const char* t = in_.bytes().constData();
    const qsizetype size = in_.bytes().size();
    qsizetype pos = in_.position();
    while (pos < size && (IsBlank(t[pos]) || IsLineEnd(t[pos]))) ++pos;
    if (pos >= size) {
        in_.seek(pos);
        return std::nullopt;
    }
    if (t[pos] == ',') {
        in_.seek(pos + 1);
        return QByteArrayView();
    }
    QByteArrayView out;
    if (t[pos] == '"') {
        qsizetype close = pos + 1;
        while (close < size && t[close] != '"' && !IsLineEnd(t[close])) ++close;
        out = QByteArrayView(t + pos + 1, close - pos - 1);
        pos = close < size && t[close] == '"' ? close + 1 : close;
    } else {
        const qsizetype start = pos;
        while (pos < size && !EndsItem(t[pos])) ++pos;
        out = QByteArrayView(t + start, pos - start);
    }
    in_.seek(PastItemEnd(t, pos, size));
    return out;
}

bool FreeFormatReader::numbers(double* out, int count)
{
    // A plain number that fills its item is read in the same pass that finds the item's end; any
    // other item goes the general way. This loop reads every value of a file's body.
    const char* const begin = in_.bytes().constData();
    const char* const end = begin + in_.bytes().size();
    const char* p = begin + in_.position();
    for (int k = 0; k < count; ++k) {
        while (p < end && (IsBlank(*p) || IsLineEnd(*p))) ++p;
        const char* after = p < end ? ReadPlainNumber(p, end, out[k]) : nullptr;
        if (after && (after == end || EndsItem(*after))) {
            p = begin + PastItemEnd(begin, after - begin, end - begin);
            continue;
        }
        in_.seek(p - begin);
        const std::optional<QByteArrayView> i = item();
        if (!i) return false;
        out[k] = ReadNumber(*i);
        p = begin + in_.position();
    }
    in_.seek(p - begin);
    return true;
}

bool FreeFormatReader::number(double& out) { return numbers(&out, 1); }

std::optional<double> FreeFormatReader::number()
{
    double v;
    if (!number(v)) return std::nullopt;
    return v;
}

std::optional<QString> FreeFormatReader::text()
{
    const std::optional<QByteArrayView> i = item();
    if (!i) return std::nullopt;
    return Cp932::decode(i->toByteArray());
}

bool FreeFormatReader::nextItemIs(const QByteArray& start)
{
    skipBlanksAndLineEnds();
    return QByteArrayView(in_.bytes()).sliced(in_.position()).startsWith(start);
}

bool FreeFormatReader::passLineStart(int count)
{
    dropRestOfLine();
    if (in_.atEnd()) return false;
    // Characters, not bytes: a double-byte character of the label counts once.
    const QByteArray& t = in_.bytes();
    qsizetype pos = in_.position();
    for (int k = 0; k < count && pos < t.size() && !IsLineEnd(t[pos]); ++k) {
        const bool pair =
            Cp932::isLeadByte(uchar(t[pos])) && pos + 1 < t.size() && Cp932::isTrailByte(uchar(t[pos + 1]));
        pos += pair ? 2 : 1;
    }
    in_.seek(pos);
    return true;
}

void FreeFormatReader::dropRestOfLine()
{
    if (!atLineStart()) in_.readLine();
}
