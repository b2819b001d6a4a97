#include "base/FreeFormatReader.h"

#include "base/Cp932.h"
#include "base/NumberText.h"
#include "base/SpaceRun.h"

#include "base/NumberWindows.h"

#include <algorithm>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsSpace(char c) { return IsBlank(c) || IsLineEnd(c); }
bool EndsItem(char c) { return IsBlank(c) || IsLineEnd(c) || c == ','; }

// The blanks after an item and the one comma or line end that closes it belong to it.
inline qsizetype PastItemEnd(const char* t, qsizetype pos, qsizetype size)
{
    pos = PastSpaces(t + pos, t + size, IsBlank) - t;
    if (pos < size && t[pos] == ',') return pos + 1;
    if (pos < size && IsLineEnd(t[pos]))
        return pos + (t[pos] == '\r' && pos + 1 < size && t[pos + 1] == '\n' ? 2 : 1);
    return pos;
}

// The plain numbers that the windows take from `p` on, where the text has bytes enough around it;
// `p` and `pending` as NumberWindows::Read leaves them.
int NumbersInWindows(const char* begin, const char*& p, const char* end, bool& pending, double* out,
                     int count)
{
    if (end - p < NumberWindows::kWindow || p - begin < 8) return 0;
    const NumberWindows::Reading r = NumberWindows::Read(p, end, pending, out, count);
    p = r.at;
    pending = r.pending;
    return r.count;
}

}  // namespace

bool FreeFormatReader::atLineStart() const
{
    const qsizetype pos = in_.position();
    return pos == 0 || IsLineEnd(in_.bytes()[pos - 1]);
}

void FreeFormatReader::skipBlanksAndLineEnds()
{
    const char* t = in_.bytes().constData();
    const char* end = t + in_.bytes().size();
    in_.seek(PastSpaces(t + in_.position(), end, IsSpace) - t);
}

std::optional<QByteArrayView> FreeFormatReader::item()
{
    const char* t = in_.bytes().constData();
    const qsizetype size = in_.bytes().size();
    qsizetype pos = in_.position();
    pos = PastSpaces(t + pos, t + size, IsSpace) - t;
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
    // Plain numbers are read from windows of the text, their items' ends found in the same pass;
    // any other item goes the general way. This loop reads every value of a file's body.
    const char* const begin = in_.bytes().constData();
    const char* const end = begin + in_.bytes().size();
    const char* p = begin + in_.position();
    bool pending = false;  // `p` is right after a number, before the blanks and comma that end it
    for (int k = 0; k < count;) {
        const int n = NumbersInWindows(begin, p, end, pending, out + k, count - k);
        if (n > 0) {
            k += n;
            continue;
        }
        if (pending) p = begin + PastItemEnd(begin, p - begin, end - begin);
        pending = false;
        in_.seek(p - begin);
        if (!oneNumber(out[k++])) return false;
        p = begin + in_.position();
    }
    if (pending) {
        // Most often the last value of a line: CR LF ends it.
        if (end - p >= 2 && p[0] == '\r' && p[1] == '\n') p += 2;
        else p = begin + PastItemEnd(begin, p - begin, end - begin);
    }
    in_.seek(p - begin);
    return true;
}

// Not inline: it would crowd the loop above, which only comes here for the rare other item and
// for the last bytes of the text.
__attribute__((noinline)) bool FreeFormatReader::oneNumber(double& out)
{
    const char* const begin = in_.bytes().constData();
    const char* const end = begin + in_.bytes().size();
    const char* p = PastSpaces(begin + in_.position(), end, IsSpace);
    const char* after = p < end ? ReadPlainNumber(p, end, out) : nullptr;
    if (after && (after == end || EndsItem(*after))) {
        in_.seek(PastItemEnd(begin, after - begin, end - begin));
        return true;
    }
    in_.seek(p - begin);
    const std::optional<QByteArrayView> i = item();
    if (!i) return false;
    out = ReadNumber(*i);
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
    // Asked before every point of some files: the first byte mostly tells.
    const QByteArrayView rest = QByteArrayView(in_.bytes()).sliced(in_.position());
    return start.isEmpty() || (!rest.isEmpty() && rest.front() == start.front() && rest.startsWith(start));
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

int FreeFormatReader::plainNumbers(double* out, int count)
{
    // The loop of numbers() without its general way: an item the windows do not take is tried as a
    // plain number, the way numbers() tries it first, and ends the run when it is none.
    const char* const begin = in_.bytes().constData();
    const char* const end = begin + in_.bytes().size();
    const char* p = begin + in_.position();
    bool pending = false;  // `p` is right after a number, before the blanks and comma that end it
    int k = 0;
    while (k < count) {
        const int n = NumbersInWindows(begin, p, end, pending, out + k, count - k);
        if (n > 0) {
            k += n;
            continue;
        }
        if (pending) p = begin + PastItemEnd(begin, p - begin, end - begin);
        pending = false;
        p = PastSpaces(p, end, IsSpace);
        const char* after = p < end ? ReadPlainNumber(p, end, out[k]) : nullptr;
        if (!after || (after != end && !EndsItem(*after))) break;
        ++k;
        p = begin + PastItemEnd(begin, after - begin, end - begin);
    }
    if (pending) p = begin + PastItemEnd(begin, p - begin, end - begin);
    in_.seek(p - begin);
    return k;
}

void FreeFormatDetail::UseBaselineNumberLoop(bool baseline)
{
    NumberWindows::UseBuild(baseline ? 0 : NumberWindows::Builds() - 1);
}
