#include "base/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>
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
} // namespace

namespace Cp932 {

QByteArray encode(const QString& text)
{
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    RequireValid(encoder.isValid());
    return encoder.encode(text);
}

QString decode(const QByteArray& bytes)
{
    QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
    RequireValid(decoder.isValid());
    QString out = decoder.decode(bytes);
    // A lead byte at the very end is held back by the decoder; it stands for a cut character.
    const QByteArray back = encode(out);
    if (back.size() < bytes.size() && bytes.startsWith(back)) out += QChar(0xFFFD);
    return out;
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
