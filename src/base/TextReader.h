#pragma once
// Line-by-line reading of a text data file held in memory. Raw files come from Windows, old Macs
// and UNIX work stations alike, so CR LF, LF and a lone CR all end a line.
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

class TextReader {
public:
    explicit TextReader(QByteArray bytes) : bytes_(std::move(bytes)) {}
    // The whole device from its first byte, read once; the device's position is left at its end.
    static TextReader fromDevice(QIODevice& device);

    bool atEnd() const { return pos_ >= bytes_.size(); }
    // The bytes of the next line without its line end; empty at the end of the text.
    QByteArray readLine() { return readLineView().toByteArray(); }
    // The same, in place: valid as long as the reader is.
    QByteArrayView readLineView();
    // The next line decoded from code page 932.
    QString readTextLine();
    // Up to `count` bytes from the current position, for formats that mix text and binary parts.
    QByteArray readBytes(qsizetype count);

    qsizetype position() const { return pos_; }
    void seek(qsizetype position)
    {
        pos_ = position < 0 ? 0 : position > bytes_.size() ? bytes_.size() : position;
    }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    qsizetype pos_ = 0;
};
