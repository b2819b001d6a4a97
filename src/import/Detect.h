#pragma once
// Tells a data file's format from its first 120 characters.
#include "base/Prompter.h"
#include "base/ReadOptions.h"
#include "base/UiText.h"
#include "import/FormatCode.h"

#include <QIODevice>
#include <QString>
#include <optional>

// Reads characters up to a CR or LF; CR and LF before the first other character are skipped.
// No value when the file ends before a line end.
std::optional<QString> ReadTextLine(QIODevice& file);
// Looks for the column heading line of a FEFF output after its first five lines: the FEFF code,
// 0 when the file ends after a whole line without one, no value when it ends inside a line.
std::optional<int> ScanFeffHeader(QIODevice& file);
// The format code of the data on `file` (a file or a buffer, open for reading); on FormatUnknown the
// person has been told (and the device closed). The Technos question is answered from `options`
// when they hold its answer; the one given is written back.
int DetectFileFormat(QIODevice& file, Prompter& prompter, ReadOptions& options);
// The same with every question asked.
int DetectFileFormat(QIODevice& file, Prompter& prompter);

inline constexpr UiText kReadTitle{"Detect", QT_TRANSLATE_NOOP("Detect", "データファイル読み込み")};
inline constexpr UiText kTechnosQuestion{
    "Detect", QT_TRANSLATE_NOOP("Detect", "Technos EXAC800 シリーズのデータですか?")};
inline constexpr UiText kUnknownFormatText{"Detect",
                                           QT_TRANSLATE_NOOP("Detect", "データファイルの形式が不明です")};
inline constexpr UiText kUnixTextText{
    "Detect",
    QT_TRANSLATE_NOOP("Detect", "UNIXテキスト形式のファイルの可能性があります。\r\n"
                                "UNIXテキスト形式ならDOSテキスト形式に変換してから読み込んでください。")};
