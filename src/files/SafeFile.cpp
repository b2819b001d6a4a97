#include "files/SafeFile.h"

#include "base/Paths.h"
#include "base/SystemErrorText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>

namespace {

int gSimulatedError = 0;

WriteReason ReasonOf(int systemError)
{
    switch (systemError) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:  // the person's share of the disk is used up: to them the disk is full
#endif
        return WriteReason::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return WriteReason::NotAllowed;
    case ENOENT:
    case ENOTDIR: return WriteReason::NoFolder;
    case EISDIR: return WriteReason::IsFolder;
    default: return WriteReason::Other;
    }
}

// The outcome of a failed step, from the error number the system gave for it. The save file
// refuses a folder or a read-only file by its own checks, before the system is asked, and so
// leaves no number: those are told apart by looking at the target. The reason is in the
// program's words, which speak the interface language; the system's would be English.
WriteOutcome Failed(int systemError, const QFileDevice& file)
{
    if (systemError != 0) return {ReasonOf(systemError), SystemErrorText(systemError)};
    const QString reason = FileErrorText(file.error());
    const QFileInfo target(file.fileName());
    if (target.isDir()) return {WriteReason::IsFolder, reason};
    if (target.exists() && !target.isWritable()) return {WriteReason::NotAllowed, reason};
    return {WriteReason::Other, reason};
}

bool WriteAll(QFileDevice& file, const QByteArray& bytes)
{
    if (gSimulatedError != 0) {
        errno = gSimulatedError;
        return false;
    }
    return file.write(bytes) == bytes.size();
}

QString CannotWriteText(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("SafeFile", "ファイル %1 に書き込めません。%2").arg(path, reason);
}

// A device, a FIFO or a socket is where the bytes go, not a file to keep: it is written as it
// stands. Put in its place, a regular file would take the name from whatever the node served
// (a console, a pipe another program reads, the system's null device).
bool WritesInPlace(const QString& path)
{
    const QFileInfo target(path);
    return target.exists() && !target.isFile() && !target.isDir();
}

WriteOutcome WriteThrough(QFile& file, const QByteArray& bytes)
{
    if (!WriteAll(file, bytes)) return Failed(errno, file);
    errno = 0;
    if (!file.flush()) return Failed(errno, file);
    return {};
}

WriteOutcome WriteInPlace(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return Failed(errno, file);
    errno = 0;
    return WriteThrough(file, bytes);
}

WriteOutcome WriteToStandardOutput(const QByteArray& bytes)
{
    std::fflush(stdout);  // what the C stream holds goes first
    QFile file;
    errno = 0;
    if (!file.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        return Failed(errno, file);
    errno = 0;
    return WriteThrough(file, bytes);
}

} // namespace

WriteFailure WriteOutcome::failure() const
{
    switch (reason) {
    case WriteReason::None: return WriteFailure::None;
    case WriteReason::DiskFull: return WriteFailure::DiskFull;
    default: return WriteFailure::CannotWrite;
    }
}

WriteOutcome WriteFileWithReason(const QString& path, const QByteArray& bytes)
{
    if (path == kStandardOutputPath) return WriteToStandardOutput(bytes);
    if (WritesInPlace(LocalPath(path))) return WriteInPlace(LocalPath(path), bytes);
    QSaveFile file(LocalPath(path));
    // Each step is followed at once by a look at the system's error number: nothing may run in
    // between that could overwrite it.
    errno = 0;
    // Unbuffered, so that a failing write is seen by the save file itself and the commit below
    // refuses to put a short file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return Failed(errno, file);
    errno = 0;
    if (!WriteAll(file, bytes)) {
        const WriteOutcome outcome = Failed(errno, file);
        file.cancelWriting();
        return outcome;  // the temporary file goes with `file`
    }
    errno = 0;
    if (!file.commit()) return Failed(errno, file);
    return {};
}

WriteFailure WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    return WriteFileWithReason(path, bytes).failure();
}

QString WriteFailureText(const WriteOutcome& outcome, const QString& path)
{
    switch (outcome.reason) {
    case WriteReason::None: return {};
    case WriteReason::DiskFull:
        return QCoreApplication::translate("SafeFile",
                                           "ディスクがいっぱいです。ファイル %1 は保存されていません。")
            .arg(path);
    case WriteReason::NotAllowed:
        return CannotWriteText(
            path, QCoreApplication::translate("SafeFile", "保存先への書き込みが許可されていません。"));
    case WriteReason::NoFolder:
        return CannotWriteText(path,
                               QCoreApplication::translate("SafeFile", "保存先のフォルダがありません。"));
    case WriteReason::IsFolder:
        return CannotWriteText(path,
                               QCoreApplication::translate("SafeFile", "同じ名前のフォルダがあります。"));
    case WriteReason::Other: break;
    }
    if (outcome.systemText.isEmpty()) return WriteFailureText(WriteFailure::CannotWrite, path);
    return CannotWriteText(path, QCoreApplication::translate("SafeFile", "理由: %1").arg(outcome.systemText));
}

QString WriteFailureText(WriteFailure failure, const QString& path)
{
    switch (failure) {
    case WriteFailure::None:
        return {};
    case WriteFailure::DiskFull: return WriteFailureText(WriteOutcome{WriteReason::DiskFull, {}}, path);
    case WriteFailure::CannotWrite:
        break;
    }
    return CannotWriteText(
        path, QCoreApplication::translate("SafeFile", "保存先のフォルダがあるか、書き込みが許可されているかを"
                                                      "確かめてください。"));
}

bool SafeWriteFile(const QString& path, const QByteArray& bytes, Prompter& prompter,
                   const QString& title)
{
    const WriteOutcome outcome = WriteFileWithReason(path, bytes);
    if (outcome.reason == WriteReason::None) return true;
    prompter.message(WriteFailureText(outcome, path), title, MsgIcon::Critical);
    return false;
}

SimulatedWriteError::SimulatedWriteError(int systemError) : previous_(gSimulatedError)
{
    gSimulatedError = systemError;
}

SimulatedWriteError::~SimulatedWriteError() { gSimulatedError = previous_; }
