#include "base/TextReader.h"

#include "base/Cp932.h"

#include <QBuffer>
#include <algorithm>
#include <cstring>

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
    qsizetype end = start;
    while (end < size && data[end] != '\r' && data[end] != '\n') ++end;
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
