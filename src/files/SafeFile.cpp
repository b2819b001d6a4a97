#include "files/SafeFile.h"

#include "base/Paths.h"

#include <QSaveFile>

namespace {
// Qt reports a write that ran out of space (ENOSPC) as a resource error.
WriteFailure FailureOf(const QSaveFile& file)
{
    return file.error() == QFileDevice::ResourceError ? WriteFailure::DiskFull
                                                      : WriteFailure::CannotWrite;
}
} // namespace

WriteFailure WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(LocalPath(path));
    // Unbuffered, so that a failing write is seen by the save file itself and the commit below
    // refuses to put a short file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return FailureOf(file);
    if (file.write(bytes) != bytes.size()) {
        const WriteFailure failure = FailureOf(file);
        file.cancelWriting();
        return failure; // the temporary file goes with `file`
    }
    if (!file.commit()) return FailureOf(file);
    return WriteFailure::None;
}

QString WriteFailureText(WriteFailure failure, const QString& path)
{
    switch (failure) {
    case WriteFailure::None:
        return {};
    case WriteFailure::DiskFull:
        return QStringLiteral("ディスクがいっぱいです。ファイル %1 は保存されていません。").arg(path);
    case WriteFailure::CannotWrite:
        break;
    }
    return QStringLiteral("ファイル %1 に書き込めません。保存先のフォルダがあるか、書き込みが"
                          "許可されているかを確かめてください。")
        .arg(path);
}

bool SafeWriteFile(const QString& path, const QByteArray& bytes, Prompter& prompter,
                   const QString& title)
{
    const WriteFailure failure = WriteWholeFile(path, bytes);
    if (failure == WriteFailure::None) return true;
    prompter.message(WriteFailureText(failure, path), title, MsgIcon::Critical);
    return false;
}
