#pragma once
// The encoder data file: a title line, then per point of the measurement three numbers (the
// commanded angle, a value not used, the encoder angle, degrees), separated by commas, blanks or
// line ends, in the order the points were measured. Further content is not read.
#include "base/PointArray.h"
#include "base/UiText.h"

#include <QString>
#include <variant>

struct EncoderFileData {
    QString path;
    FloatArray commanded;  // 1..n, in the file's order
    FloatArray encoder;    // 1..n, in the file's order
};

inline constexpr UiText kEncoderFileTitle{"EncoderFile",
                                          QT_TRANSLATE_NOOP("EncoderFile", "エンコーダデータファイル")};

// The first n records of the file at `path`, or the message that says which file and which
// record could not be read: a file that cannot be opened, one that ends before record n, or a
// value that is not a number.
std::variant<EncoderFileData, QString> ReadEncoderFile(const QString& path, int n);
