#pragma once
// Runs the reader that belongs to a format code and finishes a successful read: title, caption,
// encoder commands, the loaded file's name.
#include "base/UiText.h"
#include "store/RawReader.h"

struct LoadResult {
    QString fileTitle;             // the open dialog's tag: the proposed name of every output
    QString caption;               // the main window's caption
    bool encoderCommandsEnabled = false;  // both encoder commands of the edit menu
    int linesNotRead = 0;                 // data lines after the announced points (ReadOutcome)
};

inline constexpr UiText kNotReadableText{"LoadRawFile",
                                         QT_TRANSLATE_NOOP("LoadRawFile", "解析できないデータ形式です")};
inline constexpr UiText kReadFailedText{
    "LoadRawFile", QT_TRANSLATE_NOOP("LoadRawFile", "データファイルの読み込みに失敗しました")};
// The message of a read that failed, naming the file on its second line.
QString ReadFailedText(const QString& path);
inline constexpr UiText kProgramCaption{"LoadRawFile",
                                        QT_TRANSLATE_NOOP("LoadRawFile", "Ｘ線吸収スペクトル確認")};

// The reader of a code, or none for codes that are recognised but not read.
RawReader ReaderFor(int code);

// Reads `file` (open for binary reading) into a copy of `spectrum` and swaps the copy in only on
// success; on failure the person has been told and `spectrum` is untouched. Windows that show
// data of the previous file are the caller's to close first. `result` is written only on success:
// after a failure the previous file's caption and commands stand. The file is closed.
bool LoadRawFile(int code, QFile& file, Spectrum& spectrum, Prompter& prompter, LoadResult& result);
// The same for data on any device open for reading (a buffer in memory serves as well as a file),
// which came from `path`: the loaded file's name, the file title and the caption are taken from it.
bool LoadRawFile(int code, QIODevice& device, const QString& path, Spectrum& spectrum, Prompter& prompter,
                 LoadResult& result);
// The same with the given reader in place of the code's own (null: the code is not read), for
// trying the dispatcher's rules with a reader of one's choice.
bool LoadWithReader(int code, RawReader reader, QFile& file, Spectrum& spectrum, Prompter& prompter,
                    LoadResult& result);
bool LoadWithReader(int code, RawReader reader, QIODevice& device, const QString& path, Spectrum& spectrum,
                    Prompter& prompter, LoadResult& result);
// The same with the reader's questions answered from `options` where they hold the answer; the
// answers the person gives are written back (ReadContext).
bool LoadRawFile(int code, QFile& file, Spectrum& spectrum, Prompter& prompter, ReadOptions& options,
                 LoadResult& result);
bool LoadRawFile(int code, QIODevice& device, const QString& path, Spectrum& spectrum, Prompter& prompter,
                 ReadOptions& options, LoadResult& result);
bool LoadWithReader(int code, RawReader reader, QIODevice& device, const QString& path, Spectrum& spectrum,
                    Prompter& prompter, ReadOptions& options, LoadResult& result);
