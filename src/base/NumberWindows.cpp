#include "base/NumberWindows.h"

#include "base/NumberText.h"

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
// the count first, and those with 64-byte compares classify a window in one: the loop is built
// again for each and chosen when the program runs.
#define MIRAVEL_WIDE_WINDOWS 1
#endif

using NumberWindows::kWindow;

namespace {

#if !defined(__SSE2__)
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSpace(char c) { return IsBlank(c) || c == '\r' || c == '\n'; }
#endif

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
    std::uint64_t cr;
};

// The classes of two halves side by side, the second one `bits` bytes up.
inline ByteClasses Beside(const ByteClasses& low, const ByteClasses& high, int bits)
{
    return {low.body | high.body << bits,   low.point | high.point << bits, low.space | high.space << bits,
            low.blank | high.blank << bits, low.comma | high.comma << bits, low.sign | high.sign << bits,
            low.minus | high.minus << bits, low.cr | high.cr << bits};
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
    const __m128i cr = is('\r');
    return {bits(_mm_or_si128(digit, point)),
            bits(point),
            bits(_mm_or_si128(blank, _mm_or_si128(cr, is('\n')))),
            bits(blank),
            bits(is(',')),
            bits(_mm_or_si128(minus, is('+'))),
            bits(minus),
            bits(cr)};
}

inline ByteClasses Classify(const char* p)
{
    return Beside(Beside(Classify16(p), Classify16(p + 16), 16),
                  Beside(Classify16(p + 32), Classify16(p + 48), 16), 32);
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
        if (p[k] == '\r') c.cr |= bit;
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
    const __m256i cr = _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\r'));
    const __m256i lineEnd = _mm256_or_si256(cr, _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n')));
    const __m256i minus = _mm256_cmpeq_epi8(v, _mm256_set1_epi8('-'));
    const __m256i sign = _mm256_or_si256(minus, _mm256_cmpeq_epi8(v, _mm256_set1_epi8('+')));
    const auto bits = [](__m256i m) __attribute__((target("avx2")))
    {
        return std::uint64_t(std::uint32_t(_mm256_movemask_epi8(m)));
    };
    return {bits(_mm256_or_si256(digit, point)),
            bits(point),
            bits(_mm256_or_si256(blank, lineEnd)),
            bits(blank),
            bits(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(','))),
            bits(sign),
            bits(minus),
            bits(cr)};
}
#endif

#if MIRAVEL_WIDE_WINDOWS
// The same classes of all 64 bytes from one load, the compares straight into bit masks.
__attribute__((target("avx512f,avx512bw"))) inline std::uint64_t Is(__m512i v, char c)
{
    return _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(c));
}

__attribute__((target("avx512f,avx512bw"))) inline ByteClasses Classify64(__m512i v)
{
    const std::uint64_t point = Is(v, '.');
    const std::uint64_t digit =
        _mm512_cmplt_epu8_mask(_mm512_sub_epi8(v, _mm512_set1_epi8('0')), _mm512_set1_epi8(10));
    const std::uint64_t blank = Is(v, ' ') | Is(v, '\t');
    const std::uint64_t minus = Is(v, '-');
    const std::uint64_t cr = Is(v, '\r');
    return {digit | point, point, blank | cr | Is(v, '\n'), blank, Is(v, ','), minus | Is(v, '+'), minus, cr};
}
#endif

// How the loop below classifies its windows.
struct PlainWindows {
    static ByteClasses classify(const char* p) { return Classify(p); }
};
#if MIRAVEL_WIDE_WINDOWS
struct Avx2Windows {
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
// of ten the digits are divided by, for a number without a minus and for one with it. Dividing by
// the negative power gives the negative of the quotient, bit for bit (-0 for 0), as the rounding
// does not depend on the sign.
struct PointStep {
    std::uint64_t moves;
    double divisor[2];
};
constexpr PointStep kPointSteps[] = {{0, {1e0, -1e0}},
                                     {~std::uint64_t(0), {1e0, -1e0}},
                                     {0x00FFFFFFFFFFFFFFu, {1e1, -1e1}},
                                     {0x0000FFFFFFFFFFFFu, {1e2, -1e2}},
                                     {0x000000FFFFFFFFFFu, {1e3, -1e3}},
                                     {0x00000000FFFFFFFFu, {1e4, -1e4}},
                                     {0x0000000000FFFFFFu, {1e5, -1e5}},
                                     {0x000000000000FFFFu, {1e6, -1e6}},
                                     {0x00000000000000FFu, {1e7, -1e7}}};

// The digits of the number text of `length` bytes (at most eight) that ends before `end`, read as
// one integer: the eight bytes before `end` are read at once, the last one the top byte; those
// before the text are cleared, those from the point down move up into its place, and pairs, fours
// and all eight are summed by three multiplications. No branch: what moves comes from a table.
inline std::uint32_t ShortDigits(const char* end, int length, std::uint64_t moves)
{
    std::uint64_t d;
    std::memcpy(&d, end - 8, 8);
    d = (d ^ 0x3030303030303030u) & std::uint64_t(-1) << ((-8 * length) & 63);  // digits become 0 to 9
    d ^= (d ^ d << 8) & moves;
    d = (d * 10 + (d >> 8)) & 0x00FF00FF00FF00FFu;
    d = (d * 100 + (d >> 16)) & 0x0000FFFF0000FFFFu;
    return std::uint32_t(d * 10000 + (d >> 32));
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

// The ends of `runs` before its first odd byte.
inline std::uint64_t PlainEnds(const WindowRuns& runs)
{
    return runs.limit < kWindow ? runs.ends & Below(runs.limit) : runs.ends;
}

// The end of the item whose number ends at byte `to` of the window `c`: past the blanks
// after it and the one comma or line end (CR LF as one) that closes it, as the general way passes
// them; 0 when that is not sure to be within the window. The reader is then at the next item
// itself: most calls end at the end of a line.
inline int ItemEnd(const ByteClasses& c, int to)
{
    // A line end or comma right after the number, the most common ends: the next call's position
    // is then known from the number's end alone, the branch being taken on the rest.
    const std::uint64_t lineEnd = c.space & ~c.blank;
    if (to < kWindow - 1 && (c.cr & (lineEnd & ~c.cr) >> 1) >> to & 1) return to + 2;
    if ((c.comma >> to & 1) != 0) return to + 1;
    const int at = to + std::countr_zero(~c.blank >> to);
    if (at >= kWindow - 1) return 0;
    const std::uint64_t closes = (c.comma | lineEnd) >> at & 1;
    const std::uint64_t crLf = c.cr >> at & (lineEnd & ~c.cr) >> (at + 1) & 1;
    return at + int(closes + crLf);
}

// Where the loops below stand in the text: the window's start, the byte from which its runs are
// taken, the end of the last number read (from `base`), and whether that number's item end is
// still to be passed.
struct WindowWalk {
    const char* base;
    int from;
    int last;
    bool after;

    WindowWalk(const char* p, bool pending)
        : base(p - int(pending)), from(int(pending)), last(int(pending)), after(pending)
    {}
    // The walk stops in the window `c`: past the last number's item end where that is within it.
    void stop(const ByteClasses& c)
    {
        const int itemEnd = after ? ItemEnd(c, last) : 0;
        if (itemEnd > 0) {
            last = itemEnd;
            after = false;
        }
    }
    // On to the window that begins on the last byte of the last number read.
    void next()
    {
        base += last - 1;
        from = 1;
        last = 1;
    }
    NumberWindows::Reading reading(int count) const { return {base + last, count, after}; }
};

// The plain numbers from `p` on, up to `count` of them into `out`, until another item or the
// last bytes of the text: how many were read, with `p` moved to the last one's end. The text is
// classified a window at a time; the next window begins on the last byte of the window's last
// whole number, so that it is known as soon as the window is classified, and its classes do not
// wait for the numbers before. The numbers of a window are taken run by run, the lowest start and
// end bits at a time: the next number waits for nothing but clearing two bits, and one test tells
// whether it is of the common kind, all else having been looked at for the window at once. Built
// into a function of its own for each way of classifying, where the masks stay in registers.
template <typename Windows>
inline __attribute__((always_inline)) NumberWindows::Reading
WindowNumbers(const char* p, const char* end, bool pending, double* out, int count)
{
    WindowWalk at(p, pending);
    double* const outEnd = out + count;
    double* next = out;
    while (end - at.base >= kWindow) {
        const ByteClasses c = Windows::classify(at.base);
        WindowRuns runs = Runs(c, at.from);
        const std::uint64_t minusBefore = c.minus << 1;  // the bit after each minus
        // The numbers of this window before its first odd byte, as many as are asked for: one
        // count ends the loop.
        const int whole = std::popcount(runs.ends);
        const int here = int(std::min<std::ptrdiff_t>(std::popcount(PlainEnds(runs)), outEnd - next));
        for (double* const stop = next + here; next != stop; ++next) {
            const int first = std::countr_zero(runs.starts);
            const int to = std::countr_zero(runs.ends);
            runs.starts &= runs.starts - 1;
            runs.ends &= runs.ends - 1;
            const int length = to - first;
            const PointStep& step = kPointSteps[length - std::countr_zero(c.point >> first | 1u << length)];
            // At most eight digits and a power of ten that a double holds: one rounding, as
            // strtod's.
            *next = double(ShortDigits(at.base + to, length, step.moves)) /
                    step.divisor[minusBefore >> first & 1];
            at.last = to;
        }
        at.after = at.after || here > 0;
        if (here < whole || whole == 0 || next == outEnd) {
            at.stop(c);
            break;
        }
        at.next();
    }
    return at.reading(int(next - out));
}

__attribute__((noinline, flatten)) NumberWindows::Reading
PlainWindowNumbers(const char* p, const char* end, bool pending, double* out, int count)
{
    return WindowNumbers<PlainWindows>(p, end, pending, out, count);
}

#if MIRAVEL_WIDE_WINDOWS
// Only integer and bit operations change: the values are the same, bit for bit.
__attribute__((noinline, flatten, target("avx2,bmi,bmi2"))) NumberWindows::Reading
Avx2WindowNumbers(const char* p, const char* end, bool pending, double* out, int count)
{
    return WindowNumbers<Avx2Windows>(p, end, pending, out, count);
}

// GCC 12 takes the undefined upper halves inside the 64-byte intrinsics for unset values.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#define MIRAVEL_TARGET_512                                                                                   \
    "avx512f,avx512bw,avx512dq,avx512cd,avx512vl,avx512vbmi,avx512vbmi2,avx2,bmi,bmi2,popcnt"

// The values of `count` numbers (1 to 8) of the window `v` at once into `out`, one in each 64-bit
// lane: `to` and `first`, the ends and first bytes of their texts from the window's start, in the
// lanes' low bytes; `minusBefore` the bit after each minus of the window. The same steps as
// ShortDigits and the division of the one-at-a-time loop, lane by lane, with the point found by a
// compare: an IEEE division gives the same bits in a vector lane as alone. The divisions are made
// four at a time, as a processor divides 64 bytes at half the pace of 32: a line of three or four
// numbers costs one.
__attribute__((target(MIRAVEL_TARGET_512))) inline void
EightValues(__m512i v, __m512i to, __m512i first, std::uint64_t minusBefore, double* out, int count)
{
    const __m512i length = _mm512_sub_epi64(to, first);
    // Each lane's eight bytes before its end, the last one the top byte: the end in every byte of
    // the lane, less 8 to 1. Bytes before the window come from its top, and are cleared as those
    // before the text are.
    const std::int64_t second = 0x0808080808080808;  // the low byte of a 16-byte lane's second half
    const __m512i spread =
        _mm512_shuffle_epi8(to, _mm512_set_epi64(second, 0, second, 0, second, 0, second, 0));
    const __m512i at = _mm512_add_epi8(spread, _mm512_set1_epi64(std::int64_t(0xFFFEFDFCFBFAF9F8u)));
    __m512i d = _mm512_xor_si512(_mm512_permutexvar_epi8(at, v), _mm512_set1_epi8(0x30));
    const __m512i keep = _mm512_sllv_epi64(
        _mm512_set1_epi64(-1), _mm512_slli_epi64(_mm512_sub_epi64(_mm512_set1_epi64(8), length), 3));
    d = _mm512_and_si512(d, keep);
    // The point, '.' less '0', is the one byte of the cleared text that is neither a digit nor 0.
    const __m512i pointByte =
        _mm512_maskz_mov_epi8(_mm512_cmpeq_epi8_mask(d, _mm512_set1_epi8('.' ^ 0x30)), _mm512_set1_epi8(1));
    const __mmask8 hasPoint = _mm512_test_epi64_mask(pointByte, pointByte);
    const __m512i moves =
        _mm512_maskz_sub_epi64(hasPoint, _mm512_slli_epi64(pointByte, 8), _mm512_set1_epi64(1));
    d = _mm512_ternarylogic_epi64(moves, _mm512_slli_epi64(d, 8), d, 0xCA);  // moves ? d << 8 : d
    // The digits after the point: the bytes above those that moved (8 without a point, which picks
    // the same power as 0).
    const __m512i fraction = _mm512_srli_epi64(_mm512_lzcnt_epi64(moves), 3);
    const __m512d powers = _mm512_set_pd(1e7, 1e6, 1e5, 1e4, 1e3, 1e2, 1e1, 1e0);
    const __m512i minus =
        _mm512_slli_epi64(_mm512_srlv_epi64(_mm512_set1_epi64(std::int64_t(minusBefore)), first), 63);
    const __m512d divisor = _mm512_castsi512_pd(
        _mm512_or_si512(_mm512_castpd_si512(_mm512_permutexvar_pd(fraction, powers)), minus));
    // Pairs, fours and eights of digits, the earlier one of each the higher.
    const __m512i pairs = _mm512_maddubs_epi16(d, _mm512_set1_epi16(0x010A));
    const __m512i fours = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00010064));
    const __m512i eights =
        _mm512_add_epi64(_mm512_mul_epu32(fours, _mm512_set1_epi64(10000)), _mm512_srli_epi64(fours, 32));
    const __m512d digits = _mm512_cvtepi64_pd(eights);
    const __m256d low = _mm256_div_pd(_mm512_castpd512_pd256(digits), _mm512_castpd512_pd256(divisor));
    _mm256_mask_storeu_pd(out, __mmask8(_bzhi_u32(0xF, unsigned(count))), low);
    if (count > 4) {
        const __m256d high =
            _mm256_div_pd(_mm512_extractf64x4_pd(digits, 1), _mm512_extractf64x4_pd(divisor, 1));
        _mm256_mask_storeu_pd(out + 4, __mmask8(_bzhi_u32(0xF, unsigned(count - 4))), high);
    }
}

// The loop for processors with 64-byte compares and byte permutes: a window's numbers are not taken
// one by one but all at once, the ends and first bytes of its runs packed into bytes by one
// instruction each, their values eight at a time. The runs and their checks are those of
// WindowNumbers, and so are the values, the position and `pending` on return.
__attribute__((noinline, target(MIRAVEL_TARGET_512))) NumberWindows::Reading
Avx512WindowNumbers(const char* p, const char* end, bool pending, double* out, int count)
{
    WindowWalk at(p, pending);
    int k = 0;
    const __m512i bytes =
        _mm512_set_epi64(0x3F3E3D3C3B3A3938, 0x3736353433323130, 0x2F2E2D2C2B2A2928, 0x2726252423222120,
                         0x1F1E1D1C1B1A1918, 0x1716151413121110, 0x0F0E0D0C0B0A0908, 0x0706050403020100);
    const __m512i nextEight = _mm512_add_epi8(bytes, _mm512_set1_epi8(8));
    while (end - at.base >= kWindow) {
        const __m512i v = _mm512_loadu_si512(at.base);
        const ByteClasses c = Classify64(v);
        const WindowRuns runs = Runs(c, at.from);
        // The numbers before the first odd byte, as many as are asked for. Most often the window
        // holds all those asked for, or they all go on into the next window, and the next
        // position is found from the run ends alone: the branch taken on that lets the next call
        // or window begin before the checks are through.
        const int whole = std::popcount(runs.ends);
        const int wanted = count - k;
        int here = wanted;
        int lastEnd = 0;
        if (wanted <= whole) {
            lastEnd = std::countr_zero(_pdep_u64(std::uint64_t(1) << (wanted - 1), runs.ends));
        } else {
            here = whole;
            lastEnd = 63 - std::countl_zero(runs.ends);
        }
        if (lastEnd >= runs.limit || whole == 0) {
            here = std::min(int(std::popcount(_bzhi_u64(runs.ends, unsigned(runs.limit)))), wanted);
            lastEnd = here > 0 ? std::countr_zero(_pdep_u64(std::uint64_t(1) << (here - 1), runs.ends)) : 0;
        }
        if (here > 0) {
            __m512i to = _mm512_maskz_compress_epi8(runs.ends, bytes);
            __m512i first = _mm512_maskz_compress_epi8(runs.starts, bytes);
            for (int b = 0; b < here; b += 8) {
                EightValues(v, _mm512_cvtepu8_epi64(_mm512_castsi512_si128(to)),
                            _mm512_cvtepu8_epi64(_mm512_castsi512_si128(first)), c.minus << 1, out + k + b,
                            std::min(here - b, 8));
                to = _mm512_permutexvar_epi8(nextEight, to);
                first = _mm512_permutexvar_epi8(nextEight, first);
            }
            k += here;
            at.last = lastEnd;
            at.after = true;
        }
        if (here < whole || whole == 0 || k == count) {
            at.stop(c);
            break;
        }
        at.next();
    }
    return at.reading(k);
}
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

using WindowLoop = NumberWindows::Loop;

// The builds this processor runs, from the plainest; how many there are.
int RunnableLoops(WindowLoop* loops)
{
    int n = 0;
    loops[n++] = PlainWindowNumbers;
#if MIRAVEL_WIDE_WINDOWS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2")) {
        loops[n++] = Avx2WindowNumbers;
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
            __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512cd") &&
            __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
            __builtin_cpu_supports("avx512vbmi2"))
            loops[n++] = Avx512WindowNumbers;
    }
#endif
    return n;
}

WindowLoop ChosenLoop()
{
    WindowLoop loops[3];
    return loops[RunnableLoops(loops) - 1];
}

}  // namespace

std::atomic<WindowLoop> NumberWindows::Detail::chosen{ChosenLoop()};

int NumberWindows::Builds()
{
    WindowLoop loops[3];
    return RunnableLoops(loops);
}

void NumberWindows::UseBuild(int build)
{
    WindowLoop loops[3];
    Detail::chosen.store(loops[std::min(build, RunnableLoops(loops) - 1)], std::memory_order_relaxed);
}
