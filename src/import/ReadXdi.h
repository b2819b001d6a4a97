#pragma once
// Reader of XAS Data Interchange (XDI 1.x) files, the text format most beamlines and analysis
// programs write: a version line, "Family.Key: Value" fields, user comments, a label line and
// columns of numbers. The energy is the first column (eV, keV, or an angle in degrees with the
// crystal's spacing); mu x is a mu column of the file, or comes from its Io and I columns.
#include "base/UiText.h"
#include "store/RawReader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>
#include <variant>

#include "import/ColumnSpectrum.h"

inline constexpr UiText kXdiReadTitle{"ReadXdi", QT_TRANSLATE_NOOP("ReadXdi", "XDIファイル読み込み")};

// Whether a file's head starts with an XDI version line ("# XDI/1.0 ...").
bool IsXdiHead(QStringView head);

// The file as the standard structures it, checked line by line.
struct XdiText {
    QString version;                              // "XDI/1.0 GSE/1.0"
    QVector<std::pair<QString, QString>> fields;  // name as written, value; in file order
    QStringList comments;
    QStringList labelLine;  // the words of the label line, if any
    ColumnRows data;
    int columns = 0;
};
// The parsed file, or the refusal: "XDIファイルの N 行目: " and what is wrong there.
std::variant<XdiText, QString> ParseXdi(const QByteArray& bytes);

// Reads the file into ctx.spectrum against energy (or angle), with the header fields the file's
// fields give. False, told under "XDIファイル読み込み", when the file breaks the standard's
// rules, has no column that gives mu x and none is chosen, or gives no usable point.
bool ReadXdiFile(ReadContext& ctx);
