#include "base/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
// Only ASCII digits: a full-width digit is text, and would not survive the narrowing to char.
bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Collects the characters of the leading number, dropping blanks inside it, in the C locale's
// form so strtod reads it.
std::string LeadingNumber(const QString& text)
{
    std::string out;
    int i = 0;
    const int n = text.size();
    auto skipBlanks = [&] { while (i < n && IsBlank(text[i])) ++i; };
    auto digits = [&] {
        bool any = false;
        for (;;) {
            skipBlanks();
            if (i < n && IsAsciiDigit(text[i])) {
                out += char(text[i].unicode());
                ++i;
                any = true;
            } else {
                return any;
            }
        }
    };
    skipBlanks();
    if (i < n && (text[i] == u'+' || text[i] == u'-')) out += char(text[i++].unicode());
    bool mantissa = digits();
    skipBlanks();
    if (i < n && text[i] == u'.') {
        out += '.';
        ++i;
        mantissa = digits() || mantissa;
    }
    if (!mantissa) return {};
    skipBlanks();
    if (i < n && (text[i] == u'E' || text[i] == u'e' || text[i] == u'D' || text[i] == u'd')) {
        std::string exponent = "E";
        int j = i + 1;
        while (j < n && IsBlank(text[j])) ++j;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) exponent += char(text[j++].unicode());
        bool any = false;
        while (j < n && (IsAsciiDigit(text[j]) || IsBlank(text[j]))) {
            if (!IsBlank(text[j])) { exponent += char(text[j].unicode()); any = true; }
            ++j;
        }
        if (any) out += exponent;
    }
    return out;
}

template <typename Int>
Int RoundTo(double value)
{
    if (std::isnan(value)) return 0;
    const double r = std::nearbyint(value); // the default rounding mode rounds halves to even
    if (r <= double(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    if (r >= double(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return static_cast<Int>(r);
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

double ReadNumber(const QString& text)
{
    const std::string number = LeadingNumber(text);
    if (number.empty()) return 0.0;
    const double v = std::strtod(number.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

double ReadNumber(const QByteArray& text) { return ReadNumber(QString::fromLatin1(text)); }

qint16 RoundToInt16(double value) { return RoundTo<qint16>(value); }
qint32 RoundToInt32(double value) { return RoundTo<qint32>(value); }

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
    std::string mant = s.substr(0, ePos);
    const bool negative = mant[0] == '-';
    if (negative) mant.erase(0, 1);
    std::string digitsOnly;
    for (char c : mant) if (c != '.') digitsOnly += c;
    while (digitsOnly.size() > 1 && digitsOnly.back() == '0') digitsOnly.pop_back();

    std::string out;
    if (exponent < -4 || exponent >= 7) {
        out = digitsOnly.substr(0, 1);
        if (digitsOnly.size() > 1) out += "." + digitsOnly.substr(1);
        char ex[16];
        std::snprintf(ex, sizeof ex, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += ex;
    } else if (exponent < 0) {
        out = "0." + std::string(size_t(-exponent - 1), '0') + digitsOnly;
    } else {
        const size_t intLen = size_t(exponent) + 1;
        if (digitsOnly.size() <= intLen) {
            out = digitsOnly + std::string(intLen - digitsOnly.size(), '0');
        } else {
            out = digitsOnly.substr(0, intLen) + "." + digitsOnly.substr(intLen);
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
