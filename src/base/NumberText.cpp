#include "base/NumberText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading number of a text as it stands, blanks inside it passed over: the sign, the
// mantissa's significant digits (up to what a 64-bit integer holds exactly) with the power of ten
// they are scaled by, and whether anything was left over that only a full conversion can round.
struct Scanned {
    bool any = false;  // a mantissa digit was seen
    bool negative = false;
    std::uint64_t mantissa = 0;
    int significant = 0;  // digits in `mantissa`, leading zeros not counted
    long exponent = 0;    // power of ten applied to `mantissa`
    bool lost = false;    // more significant digits than `mantissa` holds
};

constexpr int kMantissaDigits = NumberDetail::kMantissaDigits;
// Beyond this the exponent only decides between 0 and an overflow.
constexpr long kExponentLimit = 100000;

class Scanner {
public:
    // With `text`, the number is also written out in full ("-12.5E3"), for the rare number whose
    // digits do not fit the mantissa.
    Scanner(const char* p, const char* end, std::string* text = nullptr) : p_(p), end_(end), text_(text) {}

    Scanned scan()
    {
        skipBlanks();
        if (p_ < end_ && (*p_ == '+' || *p_ == '-')) out_.negative = *p_++ == '-';
        digits(false);
        skipBlanks();
        if (p_ < end_ && *p_ == '.') {
            ++p_;
            write('.');
            digits(true);
        }
        if (!out_.any) return out_;
        skipBlanks();
        if (p_ < end_ && (*p_ == 'E' || *p_ == 'e' || *p_ == 'D' || *p_ == 'd')) exponentPart();
        return out_;
    }

private:
    void skipBlanks()
    {
        while (p_ < end_ && IsBlank(*p_)) ++p_;
    }

    void digits(bool fraction)
    {
        for (;;) {
            skipBlanks();
            if (p_ >= end_ || !IsDigit(*p_)) return;
            write(*p_);
            const int d = *p_++ - '0';
            out_.any = true;
            if (out_.significant == 0 && d == 0) {
                if (fraction) --out_.exponent;
            } else if (out_.significant < kMantissaDigits) {
                out_.mantissa = out_.mantissa * 10 + std::uint64_t(d);
                ++out_.significant;
                if (fraction) --out_.exponent;
            } else {
                out_.lost = true;
                if (!fraction) ++out_.exponent;
            }
        }
    }

    // An exponent without digits is no exponent; blanks between its digits are passed over.
    void exponentPart()
    {
        const char* q = p_ + 1;
        while (q < end_ && IsBlank(*q)) ++q;
        bool negative = false;
        if (q < end_ && (*q == '+' || *q == '-')) negative = *q++ == '-';
        long value = 0;
        bool any = false;
        for (; q < end_ && (IsDigit(*q) || IsBlank(*q)); ++q) {
            if (IsBlank(*q)) continue;
            any = true;
            if (value < kExponentLimit) value = value * 10 + (*q - '0');
        }
        if (!any) return;
        out_.exponent += negative ? -value : value;
        if (text_) *text_ += (negative ? "e-" : "e") + std::to_string(value);
    }

    void write(char c)
    {
        if (text_) *text_ += c;
    }

    const char* p_;
    const char* end_;
    std::string* text_;
    Scanned out_;
};

// The double nearest to the scanned number, as strtod would round it; 0 for a number beyond the
// range of a double.
double ToDouble(const Scanned& s)
{
    if (s.mantissa == 0) return s.negative ? -0.0 : 0.0;
    double v = 0;
    if (!s.lost && s.mantissa <= (std::uint64_t(1) << 53) && s.exponent >= -22 && s.exponent <= 22) {
        const double m = double(s.mantissa);
        v = s.exponent >= 0 ? m * NumberDetail::kPowersOfTen[s.exponent]
                            : m / NumberDetail::kPowersOfTen[-s.exponent];
    } else {
        // mantissa digits, then the exponent: "1234E-5"
        char text[48];
        char* end = std::to_chars(text, text + 24, s.mantissa).ptr;
        *end++ = 'e';
        end = std::to_chars(end, text + sizeof text, s.exponent).ptr;
        const std::from_chars_result r = std::from_chars(text, end, v);
        if (r.ec != std::errc()) return 0.0;  // beyond a double: too large, or too small to tell from 0
    }
    return s.negative ? -v : v;
}

// The significant digits of a number and the power of ten of the first: 1.5E-05 is "15", -5.
struct Digits {
    char digits[32];  // room for a copy of 16 bytes from any digit on
    int count = 0;
    int exponent = 0;
};

// Reads the digits out of std::to_chars' scientific form ("-1.2345e+03"), trailing zeros dropped.
Digits DigitsOf(const char* text, const char* end)
{
    Digits d;
    const char* p = text + (*text == '-' ? 1 : 0);
    const char* e = end - 4;  // a single's exponent has two digits: "e+03", "e-38"
    d.digits[0] = *p;
    d.count = 1;
    if (p + 1 < e) {  // "d.ddd": at most 8 digits after the point, copied as 16 bytes at once
        std::memcpy(d.digits + 1, p + 2, 16);
        d.count += int(e - p - 2);
    }
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    const int magnitude = (e[2] - '0') * 10 + (e[3] - '0');
    d.exponent = e[1] == '-' ? -magnitude : magnitude;
    return d;
}

// The scientific form of `value` rounded to `count` significant digits.
Digits RoundedDigits(float value, int count)
{
    char text[48];
    const char* end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, count - 1).ptr;
    return DigitsOf(text, end);
}

bool SameDigits(const Digits& a, const Digits& b)
{
    return a.count == b.count && a.exponent == b.exponent &&
           std::memcmp(a.digits, b.digits, size_t(a.count)) == 0;
}

// Powers of ten from 1E-60 to 1E+60, near enough for the bound below.
double PowerOfTen(int exponent)
{
    static const std::array<double, 121> powers = [] {
        std::array<double, 121> p{};
        for (int k = 0; k < 121; ++k) p[size_t(k)] = std::pow(10.0, k - 60);
        return p;
    }();
    return powers[size_t(std::clamp(exponent, -60, 60) + 60)];
}

// The shortest text cut to `most` digits, which is the correctly rounded text of `value` of that
// length unless a halfway point of that length lies between the two (the shortest text lies
// within half a single's step of the value): no value then, nor for a value too small for the
// bound. Saves a second, slower conversion for most numbers of a file.
std::optional<Digits> CutDigits(const Digits& shortest, int most, float value)
{
    const float magnitude = std::fabs(value);
    if (!(magnitude >= std::numeric_limits<float>::min()) || shortest.count - most > 2) return std::nullopt;
    // The digits past `most`, two of them: 50 is the halfway point.
    int tail = 0;
    for (int k = most; k < most + 2; ++k)
        tail = tail * 10 + (k < shortest.count ? shortest.digits[k] - '0' : 0);
    const double unit = PowerOfTen(shortest.exponent - most - 1);  // of the second digit past
    const double halfStep = std::ldexp(1.0, std::ilogb(magnitude) - 24);
    if (std::fabs(double(tail - 50)) <= halfStep / unit + 1) return std::nullopt;
    Digits cut = shortest;
    cut.count = most;
    if (tail > 50) {
        int k = most - 1;
        while (k >= 0 && cut.digits[k] == '9') cut.digits[k--] = '0';
        if (k >= 0) {
            ++cut.digits[k];
        } else {  // 9.999999 became 10.00000
            cut.digits[0] = '1';
            ++cut.exponent;
        }
    }
    while (cut.count > 1 && cut.digits[cut.count - 1] == '0') --cut.count;
    return cut;
}

// The seven digits of `value` correctly rounded, found with one multiplication: no value when the
// product lies near a halfway point (where its own rounding could tip it), when the rounding ends
// in 0 (a shorter text may read back), or where two texts of seven digits fit within one step of
// a single (a shorter one might then read back although the nearest does not end in 0). Any
// shorter text that read back would otherwise be the nearest of seven digits, ending in 0; so
// these seven digits are the general form's, for nearly every measured value.
std::optional<Digits> SevenDigits(float value)
{
    const double v = std::fabs(double(value));
    if (!(v >= 1e-30 && v < 1e30)) return std::nullopt;
    // From the bits, without calls into the maths library: this runs for every value of a file.
    const int binary = int((std::bit_cast<std::uint32_t>(value) >> 23) & 0xFFu) - 127;
    int e = (binary * 78913) >> 18;  // floor(binary * log10(2)): the decimal exponent or one less
    if (v >= PowerOfTen(e + 1)) ++e;
    const double spacing = PowerOfTen(e - 6);
    const double step = std::bit_cast<double>(std::uint64_t(binary - 23 + 1023) << 52);  // 2^(binary-23)
    if (!(spacing > step)) return std::nullopt;
    const double scaled = v * PowerOfTen(6 - e);
    // Adding and taking away 1.5 * 2^52 rounds to an integer, halves to even, as nearbyint does.
    const double rounded = (scaled + 6755399441055744.0) - 6755399441055744.0;
    if (std::fabs(std::fabs(scaled - rounded) - 0.5) < 1e-6 || !(rounded >= 1e6 && rounded < 1e7))
        return std::nullopt;
    auto m = std::uint32_t(rounded);
    if (m % 10 == 0) return std::nullopt;
    Digits d;
    d.count = 7;
    d.exponent = e;
    for (int k = 6; k >= 0; --k, m /= 10) d.digits[k] = char('0' + m % 10);
    return d;
}

// The fewest significant digits, up to `most`, whose correctly rounded text reads back as the same
// single, or `most` digits when none does. The shortest text that reads back is nearly always the
// correctly rounded one of its length; only when it is not (at a power of two) are longer
// roundings tried one by one.
Digits FewestDigits(float value, int most)
{
    if (most == 7) {
        if (const std::optional<Digits> seven = SevenDigits(value)) return *seven;
    }
    char text[48];
    const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    const Digits shortest = DigitsOf(text, end);
    if (shortest.count > most) {
        if (const std::optional<Digits> cut = CutDigits(shortest, most, value)) return *cut;
        return RoundedDigits(value, most);
    }
    // Away from a power of two the singles around `value` are equally far on both sides: the
    // correctly rounded text of the shortest length is no farther from it than the shortest text
    // and reads back too, and to_chars gives the nearest of its length.
    if (std::bit_cast<std::uint32_t>(value) & 0x7FFFFFu) return shortest;
    const Digits rounded = RoundedDigits(value, shortest.count);
    if (SameDigits(rounded, shortest)) return shortest;
    for (int p = shortest.count + 1; p < most; ++p) {
        const char* e =
            std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, p - 1).ptr;
        float back = 0;
        if (std::from_chars(text, e, back).ec == std::errc() && back == value) return DigitsOf(text, e);
    }
    return RoundedDigits(value, most);
}

// Appends digits [from, to) of `d` at `out`; 16 bytes are written whatever their number (one move
// instead of a call for a few bytes), which the caller's room allows for.
char* Append(char* out, const Digits& d, int from, int to)
{
    std::memcpy(out, d.digits + from, 16);
    return out + (to - from);
}

// Lays the digits out: exponent form below 1E-04 and from 10^most up, else plain with "0." before
// a magnitude below 1.
char* LayOut(char* out, bool negative, const Digits& d, int most)
{
    if (negative) *out++ = '-';
    const int e = d.exponent;
    if (e < -4 || e >= most) {
        *out++ = d.digits[0];
        if (d.count > 1) {
            *out++ = '.';
            out = Append(out, d, 1, d.count);
        }
        *out++ = 'E';
        *out++ = e < 0 ? '-' : '+';
        const int magnitude = std::abs(e);
        if (magnitude < 10) *out++ = '0';
        return std::to_chars(out, out + 4, magnitude).ptr;
    }
    if (e < 0) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -e - 1, '0');
        return Append(out, d, 0, d.count);
    }
    const int whole = e + 1;
    if (d.count <= whole) {
        out = Append(out, d, 0, d.count);
        return std::fill_n(out, whole - d.count, '0');
    }
    out = Append(out, d, 0, whole);
    *out++ = '.';
    return Append(out, d, whole, d.count);
}

} // namespace

double ReadNumber(const char* begin, const char* end)
{
    // Most fields are a plain number between blanks.
    while (begin < end && IsBlank(*begin)) ++begin;
    double plain;
    if (const char* after = ReadPlainNumber(begin, end, plain)) {
        while (after < end && IsBlank(*after)) ++after;
        if (after == end) return plain;
    }
    const Scanned s = Scanner(begin, end).scan();
    if (!s.any) return 0.0;
    double v;
    if (!s.lost) {
        v = ToDouble(s);
    } else {
        std::string text;
        Scanner(begin, end, &text).scan();
        const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), v);
        if (r.ec != std::errc()) return 0.0;
        if (s.negative) v = -v;
    }
    return std::isfinite(v) ? v : 0.0;
}

double ReadNumber(QByteArrayView text) { return ReadNumber(text.data(), text.data() + text.size()); }
double ReadNumber(const QByteArray& text) { return ReadNumber(QByteArrayView(text)); }

double ReadNumber(const QString& text)
{
    // Only ASCII characters take part in a number: every other one (a full-width digit too)
    // becomes a byte that ends it.
    char buffer[128];
    const qsizetype n = text.size();
    if (n > qsizetype(sizeof buffer)) return ReadNumber(QByteArrayView(text.toLatin1()));
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t c = text[k].unicode();
        buffer[k] = c < 0x80 ? char(c) : '\x7f';
    }
    return ReadNumber(buffer, buffer + n);
}

char* WriteGeneralForm(char* out, float value, int mostDigits)
{
    if (value == 0.0f || std::isnan(value)) {
        *out++ = '0';
        return out;
    }
    if (std::isinf(value)) {
        const char* text = value > 0 ? "INF" : "-INF";
        return std::copy(text, text + std::strlen(text), out);
    }
    return LayOut(out, value < 0, FewestDigits(value, mostDigits), mostDigits);
}

QString ShortForm(float value)
{
    char text[kGeneralFormSize];
    return QString::fromLatin1(text, WriteGeneralForm(text, value, 7) - text);
}

QString RoundTripForm(float value)
{
    char text[kGeneralFormSize];
    return QString::fromLatin1(text, WriteGeneralForm(text, value, 9) - text);
}

QString BareForm(float value)
{
    QString t = ShortForm(value);
    if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0."))) t.remove(1, 1);
    return t;
}

QString AlignNumber(int width, float value)
{
    QString t = BareForm(value);
    int d;
    if (t.contains(u'E')) d = value > 0 ? 2 : 3;
    else if (t.contains(u'.')) d = t.indexOf(u'.') + 1;
    else d = t.size() + 1;
    if (width >= d) t = QString(width - d, u' ') + t;
    if (t.contains(QLatin1String(" ."))) t.replace(t.indexOf(QLatin1String(" .")), 2, QStringLiteral("0."));
    else if (t.contains(QLatin1String(" -."))) t.replace(t.indexOf(QLatin1String(" -.")), 3, QStringLiteral("-0."));
    return t;
}
