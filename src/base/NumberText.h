#pragma once
// Reading numbers out of file text, and the number texts the program writes.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// The leading number of a text, 0 when there is none: leading blanks skipped, an optional sign,
// digits, an optional decimal point with digits and an optional exponent after E or D; blanks
// between the digits are passed over and reading stops at the first other character.
// Reads the bytes in place, without allocating; a number is rounded as strtod rounds it, and one
// beyond the range of a double reads as 0.
double ReadNumber(const char* begin, const char* end);
double ReadNumber(QByteArrayView text);
double ReadNumber(const QByteArray& text);
double ReadNumber(const QString& text);
namespace NumberDetail {
inline constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Digits a 64-bit mantissa holds exactly.
inline constexpr int kMantissaDigits = 19;
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline constexpr std::uint64_t kIntPowersOfTen[] = {1,      10,      100,      1000,     10000,
                                                    100000, 1000000, 10000000, 100000000};

// Appends the run of digits at `p` to `mantissa` (which wraps beyond 19 digits: the caller counts
// them) and returns where the run ends. Eight bytes are looked at together: the loop that ends at
// the first non-digit would cost a mispredicted branch for every number of a file.
inline const char* DigitRun(const char* p, const char* end, std::uint64_t& mantissa)
{
    while (end - p >= 8) {
        std::uint64_t bytes;
        std::memcpy(&bytes, p, 8);
        const std::uint64_t x = bytes ^ 0x3030303030303030u;  // digits become 0..9
        // A byte above 9 gets its top bit. A carry out of such a byte only reaches later bytes,
        // never the first non-digit itself.
        const std::uint64_t other = ((x + 0x7676767676767676u) | x) & 0x8080808080808080u;
        const int n = other ? __builtin_ctzll(other) / 8 : 8;  // bytes are in memory order
        if (n == 0) return p;
        // The n digits into the top bytes, the first the most significant, then pairwise sums.
        std::uint64_t d = x << (8 * (8 - n));
        d = (d * 10 + (d >> 8)) & 0x00FF00FF00FF00FFu;
        d = (d * 100 + (d >> 16)) & 0x0000FFFF0000FFFFu;
        d = (d * 10000 + (d >> 32)) & 0x00000000FFFFFFFFu;
        mantissa = mantissa * kIntPowersOfTen[n] + d;
        p += n;
        if (n < 8) return p;
    }
    while (p < end && IsDigit(*p)) mantissa = mantissa * 10 + std::uint64_t(*p++ - '0');
    return p;
}
}  // namespace NumberDetail

// The number written plainly at `p`, without blanks: sign, digits, point, digits, exponent after
// E or D. The end of its text, or null when it is no such number or one that needs the full
// reading above (many digits, a large exponent); `value` is then left alone. Inline: the readers
// call it for every value that is not read the shortest way.
inline const char* ReadPlainNumber(const char* p, const char* end, double& value)
{
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    std::uint64_t mantissa = 0;
    const char* digits = p;
    p = NumberDetail::DigitRun(p, end, mantissa);
    int count = int(p - digits);
    int exponent = 0;
    if (p < end && *p == '.') {
        const char* fraction = ++p;
        p = NumberDetail::DigitRun(p, end, mantissa);
        exponent = -int(p - fraction);
        count -= exponent;
    }
    // Up to 19 digits the mantissa is exact, leading zeros counted too.
    if (count == 0 || count > NumberDetail::kMantissaDigits) return nullptr;
    if (p < end && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) {
        ++p;
        bool down = false;
        if (p < end && (*p == '-' || *p == '+')) down = *p++ == '-';
        const char* e = p;
        int power = 0;
        while (p < end && NumberDetail::IsDigit(*p) && p - e < 4) power = power * 10 + (*p++ - '0');
        if (p == e || (p < end && NumberDetail::IsDigit(*p))) return nullptr;
        exponent += down ? -power : power;
    }
    // A mantissa a double holds exactly, scaled by an exact power of ten, rounds once: the result
    // is the correctly rounded value without a full conversion.
    if (mantissa > (std::uint64_t(1) << 53) || exponent < -22 || exponent > 22) return nullptr;
    const double m = double(mantissa);
    const double v =
        exponent >= 0 ? m * NumberDetail::kPowersOfTen[exponent] : m / NumberDetail::kPowersOfTen[-exponent];
    value = negative ? -v : v;
    return p;
}

namespace NumberDetail {
template <typename Int>
Int RoundTo(double value)
{
    if (std::isnan(value)) return 0;
    // Below 2^51 adding and taking away 1.5 * 2^52 rounds to an integer in the default rounding
    // mode, halves to even, as nearbyint does, without a call into the maths library.
    const double magic = 6755399441055744.0;
    const double r = std::fabs(value) < 2251799813685248.0 ? (value + magic) - magic : value;
    if (r <= double(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    if (r >= double(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return static_cast<Int>(r);
}
}  // namespace NumberDetail

// Rounds to the nearest integer, halves to even, limited to the range of the target.
inline qint16 RoundToInt16(double value) { return NumberDetail::RoundTo<qint16>(value); }
inline qint32 RoundToInt32(double value) { return NumberDetail::RoundTo<qint32>(value); }

// The general (short) form of a single: the shortest text, at most seven significant digits,
// that reads back as the same single; "0" before the point of a magnitude below 1; exponent
// form such as 1.5E-05 below 1E-04 and from 1E+07 up.
QString ShortForm(float value);
// The same layout with as many digits as the single needs to read back exactly (at most 9), the
// exponent form from 1E+09 up: for files other programs read the values from.
QString RoundTripForm(float value);
// The general form with at most `mostDigits` (7 or 9) significant digits, written as ASCII at
// `out`, which has room for kGeneralFormSize bytes (bytes past the text's end may be written
// too); returns the end of the text. The form for writing many numbers without a string each.
inline constexpr int kGeneralFormSize = 32;
char* WriteGeneralForm(char* out, float value, int mostDigits);
// The same without the zero in front of the decimal point: .5 and -.5.
QString BareForm(float value);
// Right-aligns the bare form so that its decimal point stands in column `width`.
QString AlignNumber(int width, float value);
