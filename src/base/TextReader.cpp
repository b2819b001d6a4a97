#include "base/TextReader.h"

#include "base/Cp932.h"

#include <algorithm>

TextReader TextReader::fromDevice(QIODevice& device)
{
    device.seek(0);
    return TextReader(device.readAll());
}

QByteArray TextReader::readLine()
{
    if (atEnd()) return {};
    const qsizetype start = pos_;
    qsizetype end = start;
    while (end < bytes_.size() && bytes_[end] != '\r' && bytes_[end] != '\n') ++end;
    pos_ = end;
    if (pos_ < bytes_.size()) {
        // CR LF is one line end; a CR or an LF alone is one as well.
        if (bytes_[pos_] == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
    }
    return bytes_.mid(start, end - start);
}

QString TextReader::readTextLine() { return Cp932::decode(readLine()); }

QByteArray TextReader::readBytes(qsizetype count)
{
    const qsizetype n = std::clamp<qsizetype>(count, 0, bytes_.size() - pos_);
    QByteArray out = bytes_.mid(pos_, n);
    pos_ += n;
    return out;
}

void TextReader::seek(qsizetype position)
{
    pos_ = std::clamp<qsizetype>(position, 0, bytes_.size());
}
