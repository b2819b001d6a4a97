#pragma once
// Opening a data file for reading, with the true reason when it cannot be: a missing file, a
// folder, something that is not a plain file (a named pipe, whose open would wait for a writer
// and whose bytes are no file's; a device; a socket), a file without read permission. Nothing
// that is not a plain file is ever read.
//
// Paths come from the system as bytes, which need not be UTF-8. A path's bytes that are not are
// carried in its QString as U+DC80..U+DCFF (byte 0x80..0xFF), so that such a file opens as well.
#include "base/UiText.h"
#include <QByteArray>
#include <QFile>

#include <QString>

inline constexpr UiText kFileInUseText{"OpenSpectrumFile",
                                       QT_TRANSLATE_NOOP("OpenSpectrumFile", "このファイルは使われています")};
inline constexpr UiText kNoSuchFileText{"OpenSpectrumFile",
                                        QT_TRANSLATE_NOOP("OpenSpectrumFile", "ファイルがありません")};

enum class OpenFailure { None, Missing, Folder, Pipe, Device, Socket, NoPermission, Other };

// Opens `path` for binary reading into `file`, without waiting on a pipe or device.
OpenFailure OpenInputFile(const QString& path, QFile& file);
// The failure an open or stat that set `error` (an errno value) stands for.
OpenFailure FailureOfError(int error);
// The message for a failure, naming the file on its second line.
QString OpenFailureText(OpenFailure failure, const QString& path);

// A path given as the system's bytes; bytes that are not UTF-8 are kept as U+DC80..U+DCFF.
QString PathFromBytes(const QByteArray& bytes);
// The system's bytes of such a path.
QByteArray PathBytes(const QString& path);
