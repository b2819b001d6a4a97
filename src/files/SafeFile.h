#pragma once
// The one way this program writes an output file. The bytes go to a temporary file beside the
// target, which replaces the target only once it is complete, so a full disk, a missing folder
// or a crash while writing never costs the person the file they had.
#include "base/Prompter.h"

#include <QByteArray>
#include <QString>

enum class WriteFailure { None, DiskFull, CannotWrite };

// Writes `bytes` as the whole new content of `path`. On failure the old file is as it was and no
// temporary file is left behind.
WriteFailure WriteWholeFile(const QString& path, const QByteArray& bytes);

// The text that tells the person why `path` was not written.
QString WriteFailureText(WriteFailure failure, const QString& path);

// WriteWholeFile, and on failure its text under `title` with the critical icon.
bool SafeWriteFile(const QString& path, const QByteArray& bytes, Prompter& prompter,
                   const QString& title);
