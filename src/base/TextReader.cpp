#include "base/TextReader.h"

#include "base/Cp932.h"

#include <QBuffer>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The first CR or LF from `p` on, or `end`. Eight bytes are looked at together: the readers find
// the end of every line of a file this way, and most lines are tens of bytes long.
const char* FindLineEnd(const char* p, const char* end)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    while (end - p >= 8) {
        std::uint64_t bytes;
        std::memcpy(&bytes, p, 8);
        const std::uint64_t cr = bytes ^ (kOnes * '\r');  // a CR becomes 0
        const std::uint64_t lf = bytes ^ (kOnes * '\n');
        // A zero byte gets its top bit; a borrow only marks bytes after the first zero.
        const std::uint64_t found = (((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHighs;
        if (found) return p + __builtin_ctzll(found) / 8;  // bytes are in memory order
        p += 8;
    }
    while (p < end && *p != '\r' && *p != '\n') ++p;
    return p;
}

}  // namespace

TextReader TextReader::fromDevice(QIODevice& device)
{
    device.seek(0);
    // Bytes already in memory are shared, not copied.
    if (const QBuffer* buffer = qobject_cast<const QBuffer*>(&device)) {
        device.seek(device.size());
        return TextReader(buffer->data());
    }
    return TextReader(device.readAll());
}

QByteArrayView TextReader::readLineView()
{
    if (atEnd()) return {};
    const char* data = bytes_.constData();
    const qsizetype size = bytes_.size();
    const qsizetype start = pos_;
    const qsizetype end = FindLineEnd(data + start, data + size) - data;
    pos_ = end;
    if (pos_ < size) {
        // CR LF is one line end; a CR or an LF alone is one as well.
        if (data[pos_] == '\r' && pos_ + 1 < size && data[pos_ + 1] == '\n') ++pos_;
        ++pos_;
    }
    return QByteArrayView(data + start, end - start);
}

QString TextReader::readTextLine() { return Cp932::decode(readLine()); }

QByteArray TextReader::readBytes(qsizetype count)
{
    const qsizetype n = std::clamp<qsizetype>(count, 0, bytes_.size() - pos_);
    QByteArray out = bytes_.mid(pos_, n);
    pos_ += n;
    return out;
}
