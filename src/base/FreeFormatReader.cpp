#include "base/FreeFormatReader.h"

#include "base/Cp932.h"
#include "base/NumberText.h"
#include "base/SpaceRun.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// Processors since about 2015 classify 32 bytes in one go and shift by a register without moving
// the count first: the number loop is built a second time for them and chosen when the program runs.
#define MIRAVEL_WIDE_WINDOWS 1
#endif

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

// What each of 32 bytes is, one bit per byte in memory order: only what every plain number
// needs, the rare rest is asked of the bytes themselves.
struct ByteClasses {
    std::uint64_t space;  // blank, tab, CR or LF
    std::uint64_t point;
    std::uint64_t body;  // digit or point
};

// Bytes classified together. The numbers are read from two of these side by side, so that an item
// that begins in the first may end in the second.
constexpr int kWindow = 32;

#if defined(__SSE2__)
// One load and a few compares for 16 bytes, part of every x86-64.
inline ByteClasses Classify16(const char* p)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto is = [&v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    const auto bits = [](__m128i m) { return std::uint64_t(std::uint32_t(_mm_movemask_epi8(m))); };
    const __m128i point = is('.');
    // '0' to '9' moved to the bottom of the signed range: below -128 + 10 is a digit.
    const __m128i shifted = _mm_add_epi8(v, _mm_set1_epi8(char(0x80 - '0')));
    const __m128i digit = _mm_cmplt_epi8(shifted, _mm_set1_epi8(-128 + 10));
    // Tab and CR are the two bytes that OR 4 makes CR.
    const __m128i tabOrCr = _mm_cmpeq_epi8(_mm_or_si128(v, _mm_set1_epi8(4)), _mm_set1_epi8('\r'));
    const __m128i space = _mm_or_si128(_mm_or_si128(is(' '), is('\n')), tabOrCr);
    return {bits(space), bits(point), bits(_mm_or_si128(digit, point))};
}

inline ByteClasses Classify(const char* p)
{
    const ByteClasses low = Classify16(p);
    const ByteClasses high = Classify16(p + 16);
    return {low.space | high.space << 16, low.point | high.point << 16, low.body | high.body << 16};
}
#else
inline ByteClasses Classify(const char* p)
{
    ByteClasses c{};
    for (int k = 0; k < kWindow; ++k) {
        const std::uint64_t bit = std::uint64_t(1) << k;
        if (IsSpace(p[k])) c.space |= bit;
        if (p[k] == '.') c.point |= bit;
        if (p[k] == '.' || NumberDetail::IsDigit(p[k])) c.body |= bit;
    }
    return c;
}
#endif

#if MIRAVEL_WIDE_WINDOWS
// The same classes from one 32-byte load, the same compares.
__attribute__((target("avx2"))) inline ByteClasses ClassifyWide(const char* p)
{
    // No lambdas here: they would not take the function's target.
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i point = _mm256_cmpeq_epi8(v, _mm256_set1_epi8('.'));
    const __m256i shifted = _mm256_add_epi8(v, _mm256_set1_epi8(char(0x80 - '0')));
    const __m256i digit = _mm256_cmpgt_epi8(_mm256_set1_epi8(-128 + 10), shifted);
    const __m256i tabOrCr =
        _mm256_cmpeq_epi8(_mm256_or_si256(v, _mm256_set1_epi8(4)), _mm256_set1_epi8('\r'));
    const __m256i blankOrLf = _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(' ')),
                                              _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n')));
    const __m256i space = _mm256_or_si256(blankOrLf, tabOrCr);
    return {std::uint32_t(_mm256_movemask_epi8(space)), std::uint32_t(_mm256_movemask_epi8(point)),
            std::uint32_t(_mm256_movemask_epi8(_mm256_or_si256(digit, point)))};
}
#endif

// How the loop below classifies its windows.
struct PlainWindows {
    static ByteClasses classify(const char* p) { return Classify(p); }
};
#if MIRAVEL_WIDE_WINDOWS
struct WideWindows {
    __attribute__((target("avx2"))) static ByteClasses classify(const char* p) { return ClassifyWide(p); }
};
#endif

// The bits below bit `n`.
inline std::uint64_t Below(int n) { return (std::uint64_t(1) << n) - 1; }
// The first bit at or after `from` (below 64) that is not set in `mask`; 64 when there is none.
inline int FirstClear(std::uint64_t mask, int from) { return __builtin_ctzll(~(mask >> from)) + from; }

// The value of the number text of at most eight bytes that ends before `end`: `count` digits and
// a point `point` bytes before the end (0 for none). The eight bytes before `end` are read at
// once, the last digit the top byte; the bytes before the point move up into its place, those
// before the first digit are cleared, and pairs, fours and all eight are summed by three
// multiplications.
inline std::uint64_t ShortDigits(const char* end, int count, int point)
{
    std::uint64_t d;
    std::memcpy(&d, end - 8, 8);
    d ^= 0x3030303030303030u;  // digits become 0 to 9
    if (point) {
        const std::uint64_t from = std::uint64_t(-1) << (8 * (8 - point));  // the point's byte and up
        d = (d & (from << 8)) | ((d & ~from) << 8);
    }
    d &= std::uint64_t(-1) << (8 * (8 - count));
    d = (d * 10 + (d >> 8)) & 0x00FF00FF00FF00FFu;
    d = (d * 100 + (d >> 16)) & 0x0000FFFF0000FFFFu;
    return (d * 10000 + (d >> 32)) & 0x00000000FFFFFFFFu;
}

// Whether bytes [from, to) hold a line end.
inline bool HasLineEnd(const char* from, const char* to) { return std::find_if(from, to, IsLineEnd) != to; }

// Whether the bytes [at, first) of a window, not all blanks, are blanks, the comma that ends the
// item before (after that item's number, `pending`, and before any line end) and blanks, with a
// sign at the end or not: the number at `first` is then the next item.
inline bool AfterComma(const ByteClasses& c, const char* p, int at, int first, bool pending)
{
    const int s = FirstClear(c.space, at);
    if (!pending || p[s] != ',' || HasLineEnd(p + at, p + s)) return false;
    const int next = FirstClear(c.space, s + 1);
    return next == first || (next == first - 1 && (p[next] == '-' || p[next] == '+'));
}

// The item at byte `at` (below kWindow) of the two windows `c` of the text at `p`, when it is a
// plain number of at most eight bytes (digits and at most one point) with a sign or not, ending
// with a blank, a comma or a line end: the number into `out` and the end of its text from `p`; 0
// for any other item. `pending`: `at` is right after a number whose blanks and comma or line end
// are not passed yet, so that a comma after blanks belongs to that item; after a line end or
// another comma it is an empty one. The eight bytes before `p` are the text's too.
//
// The end of the number is found from `at` alone, as the first byte after `at` that ends a run of
// number bytes (one that is none after one that is): `at` is the end of the number before, which
// ends no run, or the first byte, whose run is the one wanted. That is all the next item waits
// for, a shift and a count from `at`; whether the item is a plain number is checked beside it.
// `at` is below 2 * kWindow - 1, so that the shift stays in range.
inline int PlainInWindow(const ByteClasses& c, const char* p, int at, bool pending, double& out)
{
    const std::uint64_t ends = ~c.body & c.body << 1;
    const int to = __builtin_ctzll(ends >> (at + 1) | std::uint64_t(1) << 62) + at + 1;
    const int first = __builtin_ctzll(c.body >> at | std::uint64_t(1) << 63) + at;
    if (to >= 2 * kWindow - 1) return 0;  // also when there is no number byte
    // Before the number only blanks and line ends, or a sign right before it; or a comma.
    std::uint64_t other = ~c.space & Below(first) & ~Below(at);
    // The comma right at the end of the number before (", " between values) ends that item: it
    // is the lowest bit of `other`, as a comma is neither a blank nor a number byte.
    if (pending && p[at] == ',') other &= other - 1;
    bool negative = false;
    if (other) {
        const bool sign =
            other == std::uint64_t(1) << (first - 1) && (p[first - 1] == '-' || p[first - 1] == '+');
        if (!sign && !AfterComma(c, p, at, first, pending)) return 0;
        negative = p[first - 1] == '-';
    }
    const int length = to - first;
    const std::uint64_t point = c.point >> first & Below(length);
    // A point alone, two points or more than eight bytes go the general way: one branch for all,
    // as they are rare.
    const int digits = length - int(point != 0);
    if ((length > 8) | ((point & (point - 1)) != 0) | (digits == 0)) return 0;
    if (!(c.space >> to & 1) && p[to] != ',') return 0;
    const int fraction = point ? length - 1 - __builtin_ctzll(point) : 0;
    const std::uint64_t mantissa = ShortDigits(p + to, digits, point ? fraction + 1 : 0);
    // At most eight digits and a power of ten that a double holds: one rounding, as strtod's. The
    // sign is its bit, set on a value that is 0 or above: no branch for it.
    const double v = double(mantissa) / NumberDetail::kPowersOfTen[fraction];
    out = std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) | std::uint64_t(negative) << 63);
    return to;
}

// The classes of the second window beside those of the first.
inline ByteClasses Beside(const ByteClasses& first, const ByteClasses& second)
{
    return {first.space | second.space << kWindow, first.point | second.point << kWindow,
            first.body | second.body << kWindow};
}

// The plain numbers from `p` on, up to `count` of them into `out`, until another item or the
// last bytes of the text: how many were read, with `p` moved to the last one's end. The text is
// classified a window at a time at fixed steps from `p`, so that the classes of the next window
// do not wait for the numbers of the one before. A window is classified when an item reaches
// into it: until then its classes are 0, which no number passes, so that a short line's few
// values cost one window. Built into a function of its own for each way of classifying, where the
// masks stay in registers.
template <typename Windows>
inline __attribute__((always_inline)) int WindowNumbers(const char*& p, const char* end, bool& pending,
                                                        double* out, int count)
{
    const char* base = p;
    ByteClasses c = Windows::classify(base);
    bool both = false;  // the second window is classified too
    int at = 0;
    int k = 0;
    bool after = pending;
    while (k < count) {
        // An item that starts late in the first window most often ends in the second.
        if (!both && at > kWindow - 12) {
            c = Beside(c, Windows::classify(base + kWindow));
            both = true;
        }
        const int n = PlainInWindow(c, base, at, after, out[k]);
        if (n == 0) {
            if (both) break;
            c = Beside(c, Windows::classify(base + kWindow));
            both = true;
            continue;
        }
        ++k;
        at = n;
        after = true;
        if (at >= kWindow && k < count) {
            if (end - base < 3 * kWindow) break;
            if (!both) c = Beside(c, Windows::classify(base + kWindow));
            base += kWindow;
            at -= kWindow;
            c = {c.space >> kWindow, c.point >> kWindow, c.body >> kWindow};
            both = false;
        }
    }
    p = base + at;
    pending = after;
    return k;
}

__attribute__((noinline, flatten)) int PlainWindowNumbers(const char*& p, const char* end, bool& pending,
                                                          double* out, int count)
{
    return WindowNumbers<PlainWindows>(p, end, pending, out, count);
}

#if MIRAVEL_WIDE_WINDOWS
// Only integer and bit operations change: the values are the same, bit for bit.
__attribute__((noinline, flatten, target("avx2,bmi,bmi2"))) int
WideWindowNumbers(const char*& p, const char* end, bool& pending, double* out, int count)
{
    return WindowNumbers<WideWindows>(p, end, pending, out, count);
}
#endif

using WindowLoop = int (*)(const char*&, const char*, bool&, double*, int);

WindowLoop ChosenWindowLoop()
{
#if MIRAVEL_WIDE_WINDOWS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2")) return WideWindowNumbers;
#endif
    return PlainWindowNumbers;
}

// The loop built for this processor, chosen once when the program starts.
std::atomic<WindowLoop> gWindowLoop{ChosenWindowLoop()};

// The plain numbers from `p` on, as WindowNumbers reads them, by the loop built for this processor.
int NumbersInWindows(const char*& p, const char* end, bool& pending, double* out, int count)
{
    return gWindowLoop.load(std::memory_order_relaxed)(p, end, pending, out, count);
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
        const int n = end - p >= 2 * kWindow && p - begin >= 8
                          ? NumbersInWindows(p, end, pending, out + k, count - k)
                          : 0;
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
        const int n = end - p >= 2 * kWindow && p - begin >= 8
                          ? NumbersInWindows(p, end, pending, out + k, count - k)
                          : 0;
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
    gWindowLoop.store(baseline ? PlainWindowNumbers : ChosenWindowLoop(), std::memory_order_relaxed);
}
