#pragma once
// Text as the suite's files hold it: code page 932 (Shift-JIS), in fields of a fixed byte width.
#include <QByteArray>
#include <QString>

namespace Cp932 {
QByteArray encode(const QString& text);
// Undecodable bytes, such as half of a double-byte character, become U+FFFD.
QString decode(const QByteArray& bytes);
// The text of a fixed-width field. A writer that cuts a double-byte character in half at the
// field's end leaves its first byte there; that half reads as nothing, so the text stays free of
// a replacement character and is written back with a blank in its place.
QString decodeFixed(const QByteArray& bytes);
// The code page 932 form cut or padded with blanks to exactly `width` bytes. A double-byte
// character that does not fit whole at the end is dropped and its place filled with a blank, so
// no field ever ends in half a character that would corrupt the text of the next field.
QByteArray encodeFixed(const QString& text, int width);
// The first byte of a double-byte character, and the range its second byte must lie in.
inline bool isLeadByte(uchar b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
inline bool isTrailByte(uchar b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }
}

// A fixed-width text as memory holds it: left-justified, padded with blanks or cut to `width`
// characters.
QString FixedWidth(const QString& text, int width);
