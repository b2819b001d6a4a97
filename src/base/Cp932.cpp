#include "base/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr const char* kCodecName = "windows-31j";

void RequireValid(bool valid)
{
    if (!valid) {
        std::fprintf(stderr, "Miravel: this Qt build has no code page 932 (windows-31j) codec\n");
        std::abort();
    }
}

// Whether the last byte is a lead byte with nothing after it. The bytes are walked from the start,
// as the codec reads them, because a trail byte can have the same value as a lead byte.
bool EndsInHalfCharacter(const QByteArray& bytes)
{
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (!Cp932::isLeadByte(uchar(bytes[i]))) ++i;
        else if (i + 1 == bytes.size()) return true;
        else i += Cp932::isTrailByte(uchar(bytes[i + 1])) ? 2 : 1;
    }
    return false;
}

// ICU's table for this code page swaps the control codes 0x1A, 0x1C and 0x7F, and stands for an
// illegal byte with U+001A. The suite's files end their heading with CR LF SUB (0x0D 0x0A 0x1A),
// so control codes are kept out of the codec and pass through as themselves. They never occur
// inside a double-byte character, so cutting the text at them is exact.
bool IsControl(char16_t c) { return c < 0x20 || c == 0x7F; }

QString DecodeRun(QStringDecoder& decoder, const QByteArray& run)
{
    // A line feed after the run makes the codec give up a lead byte left over at its end
    // instead of holding it back; the line feed itself comes out last and is dropped.
    QString out = decoder.decode(run + '\n');
    decoder.resetState();
    if (out.endsWith(u'\n')) out.chop(1);
    out.replace(QChar(0x1A), QChar(0xFFFD)); // the codec's stand-in for an undecodable byte
    return out;
}

// Whether the codec maps every printable ASCII byte to the same character and back, as code page
// 932 does (0x5C is the backslash and 0x7E the tilde there, not the yen sign and the overline of
// JIS X 0201). Asked of the codec once, so that plain ASCII text, most of every data file, need
// not go through it.
bool AsciiIsItself()
{
    static const bool same = [] {
        QByteArray ascii;
        for (int b = 0x20; b < 0x7F; ++b) ascii += char(b);
        QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
        QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
        RequireValid(decoder.isValid() && encoder.isValid());
        const QString text = decoder.decode(ascii);
        return text == QLatin1String(ascii) && QByteArray(encoder.encode(text)) == ascii;
    }();
    return same;
}

bool IsAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

bool IsAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

QByteArray EncodeRun(QStringView run)
{
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    RequireValid(encoder.isValid());
    QByteArray out = encoder.encode(run);
    if (!encoder.hasError()) return out;
    // Some character has no code here: encode one by one and write "?" for each such character,
    // as the system's own conversion does, rather than the codec's two-byte stand-in.
    // (A fresh encoder for each character: the codec's error mark outlives resetState.)
    out.clear();
    for (qsizetype i = 0; i < run.size(); ++i) {
        const qsizetype len = run[i].isHighSurrogate() && i + 1 < run.size() ? 2 : 1;
        QStringEncoder one(kCodecName, QStringConverter::Flag::Stateless);
        const QByteArray ch = one.encode(run.mid(i, len));
        out += one.hasError() ? QByteArray("?") : ch;
        i += len - 1;
    }
    return out;
}
} // namespace

namespace Cp932 {

QByteArray encode(const QString& text)
{
    if (IsAscii(text) && AsciiIsItself()) return text.toLatin1();  // control codes pass as themselves too
    QByteArray out;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !IsControl(text[i].unicode())) continue;
        if (i > start) out += EncodeRun(QStringView(text).mid(start, i - start));
        if (i < text.size()) out += char(text[i].unicode());
        start = i + 1;
    }
    return out;
}

QString decode(const QByteArray& bytes)
{
    if (IsAscii(bytes) && AsciiIsItself()) return QString::fromLatin1(bytes);
    QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
    RequireValid(decoder.isValid());
    QString out;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && !IsControl(uchar(bytes[i]))) continue;
        if (i > start) out += DecodeRun(decoder, bytes.mid(start, i - start));
        if (i < bytes.size()) out += QChar(char16_t(uchar(bytes[i])));
        start = i + 1;
    }
    return out;
}

QString decodeFixed(const QByteArray& bytes)
{
    return decode(EndsInHalfCharacter(bytes) ? bytes.chopped(1) : bytes);
}

QByteArray encodeFixed(const QString& text, int width)
{
    QByteArray out;
    out.reserve(width);
    for (int i = 0; i < text.size(); ++i) {
        int len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray ch = encode(text.mid(i, len));
        i += len - 1;
        if (out.size() + ch.size() > width) break;
        out += ch;
    }
    while (out.size() < width) out += ' ';
    return out;
}

} // namespace Cp932

QString FixedWidth(const QString& text, int width)
{
    if (text.size() >= width) return text.left(width);
    return text + QString(width - text.size(), u' ');
}
