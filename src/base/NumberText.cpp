#include "base/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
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

// Fewest significant digits (1..7) whose %g text reads back as the same single.
int ShortestDigits(float value)
{
    char buf[64];
    for (int p = 1; p < 7; ++p) {
        std::snprintf(buf, sizeof buf, "%.*e", p - 1, double(value));
        if (std::strtof(buf, nullptr) == value) return p;
    }
    return 7;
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

QString ShortForm(float value)
{
    if (value == 0.0f || std::isnan(value)) return QStringLiteral("0");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const int digits = ShortestDigits(value);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, double(value));
    // buf is d.ddddde±XX: split mantissa digits and exponent.
    std::string s(buf);
    const size_t ePos = s.find('e');
    const int exponent = std::atoi(s.c_str() + ePos + 1);
    const bool negative = s[0] == '-';
    const size_t mantStart = negative ? 1 : 0;
    const std::string mant = s.substr(mantStart, ePos - mantStart);
    std::string digitsOnly;
    for (char c : mant) if (c != '.') digitsOnly += c;
    while (digitsOnly.size() > 1 && digitsOnly.back() == '0') digitsOnly.pop_back();

    std::string out;
    if (exponent < -4 || exponent >= 7) {
        out.push_back(digitsOnly[0]);
        if (digitsOnly.size() > 1) {
            out.append(1, '.');
            out.append(digitsOnly, 1, std::string::npos);
        }
        char ex[16];
        std::snprintf(ex, sizeof ex, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += ex;
    } else if (exponent < 0) {
        out.assign("0.");
        out.append(size_t(-exponent - 1), '0');
        out.append(digitsOnly);
    } else {
        const size_t intLen = size_t(exponent) + 1;
        if (digitsOnly.size() <= intLen) {
            out = digitsOnly + std::string(intLen - digitsOnly.size(), '0');
        } else {
            out.assign(digitsOnly, 0, intLen);
            out.append(1, '.');
            out.append(digitsOnly, intLen, std::string::npos);
        }
    }
    return QString::fromLatin1((negative ? "-" : "") + out);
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
