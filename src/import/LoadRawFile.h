#pragma once
// Runs the reader that belongs to a format code and finishes a successful read: title, caption,
// encoder commands, the loaded file's name.
#include "import/RawReader.h"

struct LoadResult {
    QString fileTitle;             // the open dialog's tag: the proposed name of every output
    QString caption;               // the main window's caption
    bool encoderCommandsEnabled = false;  // both encoder commands of the edit menu
};

// The reader of a code, or none for codes that are recognised but not read.
RawReader ReaderFor(int code);

// Reads `file` (open for binary reading, its path `path`) into a copy of `spectrum` and swaps the
// copy in only on success; on failure the person has been told and `spectrum` is untouched.
// Windows that show data of the previous file are the caller's to close first.
bool LoadRawFile(int code, QFile& file, Spectrum& spectrum, Prompter& prompter, LoadResult& result);
