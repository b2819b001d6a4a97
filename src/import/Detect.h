#pragma once
// Tells a data file's format from its first 120 characters.
#include "base/Prompter.h"
#include "import/FormatCode.h"

#include <QFile>
#include <QString>

// Reads characters up to a CR or LF; CR and LF before the first other character are skipped.
// No value at the end of the file.
std::optional<QString> ReadTextLine(QIODevice& file);
// Looks for the column heading line of a FEFF output after its first five lines.
int ScanFeffHeader(QIODevice& file);
// The format code; on FormatUnknown the person has been told (and the file closed).
int DetectFileFormat(QFile& file, Prompter& prompter);

inline const QString kReadTitle = QStringLiteral("データファイル読み込み");
inline const QString kTechnosQuestion = QStringLiteral("Technos EXAC800 シリーズのデータですか?");
