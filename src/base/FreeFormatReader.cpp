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

// What each of 64 bytes is, one bit per byte in memory order: only what every plain number and
// the separators between them need, the rare rest is left to the general way.
struct ByteClasses {
    std::uint64_t body;  // digit or point
    std::uint64_t point;
    std::uint64_t space;  // blank, tab, CR or LF
    std::uint64_t blank;  // blank or tab
    std::uint64_t comma;
    std::uint64_t sign;  // + or -
    std::uint64_t minus;
};

// Bytes classified together: about one line of a file's body, six numbers or so.
constexpr int kWindow = 64;

// The classes of two halves side by side, the second one `bits` bytes up.
inline ByteClasses Beside(const ByteClasses& low, const ByteClasses& high, int bits)
{
    return {low.body | high.body << bits,   low.point | high.point << bits, low.space | high.space << bits,
            low.blank | high.blank << bits, low.comma | high.comma << bits, low.sign | high.sign << bits,
            low.minus | high.minus << bits};
}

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
    const __m128i blank = _mm_or_si128(is(' '), is('\t'));
    const __m128i minus = is('-');
    return {bits(_mm_or_si128(digit, point)),
            bits(point),
            bits(_mm_or_si128(blank, _mm_or_si128(is('\r'), is('\n')))),
            bits(blank),
            bits(is(',')),
            bits(_mm_or_si128(minus, is('+'))),
            bits(minus)};
}

inline ByteClasses Classify(const char* p)
{
    return Beside(Beside(Classify16(p), Classify16(p + 16), 16), Beside(Classify16(p + 32), Classify16(p + 48), 16),
                  32);
}
#else
inline ByteClasses Classify(const char* p)
{
    ByteClasses c{};
    for (int k = 0; k < kWindow; ++k) {
        const std::uint64_t bit = std::uint64_t(1) << k;
        if (p[k] == '.' || NumberDetail::IsDigit(p[k])) c.body |= bit;
        if (p[k] == '.') c.point |= bit;
        if (IsSpace(p[k])) c.space |= bit;
        if (IsBlank(p[k])) c.blank |= bit;
        if (p[k] == ',') c.comma |= bit;
        if (p[k] == '-' || p[k] == '+') c.sign |= bit;
        if (p[k] == '-') c.minus |= bit;
    }
    return c;
}
#endif

#if MIRAVEL_WIDE_WINDOWS
// The same classes of 32 bytes from one load, the same compares.
__attribute__((target("avx2"))) inline ByteClasses Classify32(const char* p)
{
    // No lambdas here: they would not take the function's target.
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i point = _mm256_cmpeq_epi8(v, _mm256_set1_epi8('.'));
    const __m256i shifted = _mm256_add_epi8(v, _mm256_set1_epi8(char(0x80 - '0')));
    const __m256i digit = _mm256_cmpgt_epi8(_mm256_set1_epi8(-128 + 10), shifted);
    const __m256i blank = _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(' ')),
                                          _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\t')));
    const __m256i lineEnd = _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\r')),
                                            _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n')));
    const __m256i minus = _mm256_cmpeq_epi8(v, _mm256_set1_epi8('-'));
    const __m256i sign = _mm256_or_si256(minus, _mm256_cmpeq_epi8(v, _mm256_set1_epi8('+')));
    const auto bits = [](__m256i m) __attribute__((target("avx2"))) {
        return std::uint64_t(std::uint32_t(_mm256_movemask_epi8(m)));
    };
    return {bits(_mm256_or_si256(digit, point)),
            bits(point),
            bits(_mm256_or_si256(blank, lineEnd)),
            bits(blank),
            bits(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(','))),
            bits(sign),
            bits(minus)};
}
#endif

// How the loop below classifies its windows.
struct PlainWindows {
    static ByteClasses classify(const char* p) { return Classify(p); }
};
#if MIRAVEL_WIDE_WINDOWS
struct WideWindows {
    __attribute__((target("avx2"))) static ByteClasses classify(const char* p)
    {
        return Beside(Classify32(p), Classify32(p + 32), 32);
    }
};
#endif

// The bits below bit `n` (below 64).
inline std::uint64_t Below(int n) { return (std::uint64_t(1) << n) - 1; }

// How a number text of at most eight bytes is read, by the place of its point counted back from
// the end of the text (0 for none, 1 for a point at the end): the bytes of the eight before that
// end that move up by one byte into the point's place (those from the point down), and the power
// of ten the digits are divided by.
struct PointStep {
    std::uint64_t moves;
    double divisor;
};
constexpr PointStep kPointSteps[] = {{0, 1e0},
                                     {~std::uint64_t(0), 1e0},
                                     {0x00FFFFFFFFFFFFFFu, 1e1},
                                     {0x0000FFFFFFFFFFFFu, 1e2},
                                     {0x000000FFFFFFFFFFu, 1e3},
                                     {0x00000000FFFFFFFFu, 1e4},
                                     {0x0000000000FFFFFFu, 1e5},
                                     {0x000000000000FFFFu, 1e6},
                                     {0x00000000000000FFu, 1e7}};

// The digits of the number text of `length` bytes (at most eight) that ends before `end`, read as
// one integer: the eight bytes before `end` are read at once, the last one the top byte; those
// before the text are cleared, those from the point down move up into its place, and pairs, fours
// and all eight are summed by three multiplications. No branch: what moves comes from a table.
inline std::uint64_t ShortDigits(const char* end, int length, std::uint64_t moves)
{
    std::uint64_t d;
    std::memcpy(&d, end - 8, 8);
    d = (d ^ 0x3030303030303030u) & std::uint64_t(-1) << ((-8 * length) & 63);  // digits become 0 to 9
    d ^= (d ^ d << 8) & moves;
    d = (d * 10 + (d >> 8)) & 0x00FF00FF00FF00FFu;
    d = (d * 100 + (d >> 16)) & 0x0000FFFF0000FFFFu;
    return (d * 10000 + (d >> 32)) & 0x00000000FFFFFFFFu;
}

// A window's numbers, found all at once: the bits where each run of number bytes starts and
// where it ends (the first byte after it), and the first byte from which the items are no longer
// all of the common kind.
struct WindowRuns {
    std::uint64_t starts;
    std::uint64_t ends;
    int limit;
};

// The bytes of runs of number bytes that no plain number of at most eight bytes has: the ninth
// byte of a run, a second point in a run, and a point alone. Runs of more than eight bytes are not
// looked into, so that the point seen before a point is looked for at most seven bytes back.
inline std::uint64_t OddRunBytes(std::uint64_t body, std::uint64_t point, std::uint64_t starts)
{
    const std::uint64_t two = body & body << 1;  // the byte before is a number byte too
    const std::uint64_t four = two & two << 2;
    const std::uint64_t ninth = four & four << 4 & body << 8;
    std::uint64_t seen = point | (point << 1 & body);  // a point here or up to 7 bytes before, in the run
    seen |= seen << 2 & two;
    seen |= seen << 4 & four;
    return ninth | (point & seen << 1) | (point & starts & ~(body >> 1));
}

// The runs of the window `c`, from byte `from` on: 0 at the reader's position, or 1 when the
// window begins on the last byte of a number read before, whose end (byte 1) is then the end of
// the item before. Every byte before `limit` is a number byte, a blank or line end, a sign right
// before a number, or the one comma that ends an item, right after its number and blanks (before
// any line end); every run before it is a plain number of at most eight bytes, and ends with a
// blank, line end or comma. A comma anywhere else is an empty item, which the general way reads.
// Only the bits of whole runs are kept: a run that reaches the window's last byte is left to the
// next window.
inline WindowRuns Runs(const ByteClasses& c, int from)
{
    const std::uint64_t after = c.body << 1;  // the bytes after a number byte
    const std::uint64_t starts = c.body & ~after;
    const std::uint64_t ends = ~c.body & after;
    // The end of each number carried over the blanks after it: the byte where they stop.
    const std::uint64_t pastBlanks = (c.blank + ends) & ~c.blank;
    const std::uint64_t allowed = c.body | c.space | (c.comma & pastBlanks) | (c.sign & starts >> 1);
    const std::uint64_t bad =
        (~allowed | (ends & ~(c.space | c.comma)) | OddRunBytes(c.body, c.point, starts)) & ~Below(from);
    return {starts & ~Below(from), ends & ~Below(2 * from), std::countr_zero(bad)};
}

// The plain numbers from `p` on, up to `count` of them into `out`, until another item or the
// last bytes of the text: how many were read, with `p` moved to the last one's end. The text is
// classified a window at a time; the next window begins on the last byte of the window's last
// whole number, so that it is known as soon as the window is classified, and its classes do not
// wait for the numbers before. The numbers of a window are taken run by run, the lowest start and
// end bits at a time: the next number waits for nothing but clearing two bits, and one test tells
// whether it is of the common kind, all else having been looked at for the window at once. Built
// into a function of its own for each way of classifying, where the masks stay in registers.
template <typename Windows>
inline __attribute__((always_inline)) int WindowNumbers(const char*& p, const char* end, bool& pending,
                                                        double* out, int count)
{
    int from = pending ? 1 : 0;
    const char* base = p - from;
    int last = from;  // the end of the last number read, from `base`
    double* const outEnd = out + count;
    double* next = out;
    while (end - base >= kWindow) {
        const ByteClasses c = Windows::classify(base);
        WindowRuns runs = Runs(c, from);
        if (runs.ends == 0) break;
        const std::uint64_t minusBefore = c.minus << 1;  // the bit after each minus
        do {
            const int first = std::countr_zero(runs.starts);
            const int to = std::countr_zero(runs.ends);
            runs.starts &= runs.starts - 1;
            runs.ends &= runs.ends - 1;
            if (to >= runs.limit) goto done;
            const int length = to - first;
            const PointStep& step = kPointSteps[length - std::countr_zero(c.point >> first | 1u << length)];
            // At most eight digits and a power of ten that a double holds: one rounding, as
            // strtod's. The sign is its bit, set on a value that is 0 or above: no branch for it.
            const double v = double(ShortDigits(base + to, length, step.moves)) / step.divisor;
            *next = std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) | (minusBefore >> first) << 63);
            last = to;
            if (++next == outEnd) goto done;
        } while (runs.ends != 0);
        base += last - 1;
        from = 1;
        last = 1;
    }
done:
    p = base + last;
    pending = pending || next != out;
    return int(next - out);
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
        const int n = end - p >= kWindow && p - begin >= 8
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
        const int n = end - p >= kWindow && p - begin >= 8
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
