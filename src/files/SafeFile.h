#pragma once
// The one way this program writes an output file. The bytes go to a temporary file beside the
// target, which replaces the target only once it is complete, so a full disk, a missing folder
// or a crash while writing never costs the person the file they had. A target that is not a
// regular file (a device, a FIFO) is no file to keep and is written in place, never replaced.
#include "base/Prompter.h"

#include <QByteArray>
#include <QString>

enum class WriteFailure { None, DiskFull, CannotWrite };

// The path that stands for the standard output of the process, as command-line programs take "-".
inline const QString kStandardOutputPath = QStringLiteral("-");

// Why a write failed, as the system answered it, in the terms the person can act on.
enum class WriteReason { None, DiskFull, NotAllowed, NoFolder, IsFolder, Other };

struct WriteOutcome {
    WriteReason reason = WriteReason::None;
    QString systemText;  // the system's reason in the program's words; shown for WriteReason::Other
    WriteFailure failure() const;
};

// Writes `bytes` as the whole new content of `path`. On failure the old file is as it was and no
// temporary file is left behind. kStandardOutputPath writes to the standard output.
WriteOutcome WriteFileWithReason(const QString& path, const QByteArray& bytes);
// The same, telling only the kind of failure.
WriteFailure WriteWholeFile(const QString& path, const QByteArray& bytes);

// The text that tells the person why `path` was not written.
QString WriteFailureText(const WriteOutcome& outcome, const QString& path);
// The same when only the kind of failure is known.
QString WriteFailureText(WriteFailure failure, const QString& path);

// WriteFileWithReason, and on failure its text under `title` with the critical icon.
bool SafeWriteFile(const QString& path, const QByteArray& bytes, Prompter& prompter,
                   const QString& title);

// While one lives, the bytes of every write are refused as if the system had answered
// `systemError` (an errno value) when they went to the temporary file: tests use it to see what
// the person is told and that the old file stays as it was, on any machine.
class SimulatedWriteError {
public:
    explicit SimulatedWriteError(int systemError);
    ~SimulatedWriteError();
    SimulatedWriteError(const SimulatedWriteError&) = delete;
    SimulatedWriteError& operator=(const SimulatedWriteError&) = delete;

private:
    int previous_;
};
