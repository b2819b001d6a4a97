/*
 * Opens a path for reading only if it leads to a regular file, and turns each other outcome into a
 * failure code and a message. Paths pass through a reversible mapping between system bytes and
 * QString, so a name that is not valid UTF-8 still reaches the system call with its own bytes.
 */
#include "import/InputFile.h"

#include "base/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // U+DC80..U+DCFF carry the bytes 0x80..0xFF

// The length of the well-formed UTF-8 sequence at `p`, 0 when there is none.
int Utf8Length(const unsigned char* p, qsizetype left)
{
    const unsigned char c = p[0];
    int n = 0;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) n = 3;
    else if (c >= 0xF0 && c <= 0xF4) n = 4;
    else return 0;
    // Checked before the loop below, which would otherwise read past the end of a path cut off
    // inside a sequence.
    if (left < n) return 0;
    for (int k = 1; k < n; ++k)
        if ((p[k] & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8 either.
    if (c == 0xE0 && p[1] < 0xA0) return 0;
    // Encoded surrogates must fail here, or they could be confused with the escapes
    // U+DC80..U+DCFF.
    if (c == 0xED && p[1] >= 0xA0) return 0;
    if (c == 0xF0 && p[1] < 0x90) return 0;
    if (c == 0xF4 && p[1] >= 0x90) return 0;
    return n;
}

OpenFailure FailureOfMode(mode_t mode)
{
    if (S_ISDIR(mode)) return OpenFailure::Folder;
    if (S_ISFIFO(mode)) return OpenFailure::Pipe;
    if (S_ISSOCK(mode)) return OpenFailure::Socket;
    // Whatever is neither regular nor one of the kinds above counts as a device.
    if (!S_ISREG(mode)) return OpenFailure::Device;
    return OpenFailure::None;
}

}  // namespace

QString PathFromBytes(const QByteArray& bytes)
{
    QString out;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype k = 0; k < size;) {
        const int n = Utf8Length(p + k, size - k);
        if (n == 0) {
            // One byte is escaped at a time: in E9 2E the E9 lacks its continuation bytes and
            // becomes U+DCE9, then 2E is read afresh as a full stop.
            out += QChar(char16_t(kEscapeBase + p[k]));
            ++k;
            continue;
        }
        out += QString::fromUtf8(bytes.constData() + k, n);
        k += n;
    }
    return out;
}

QByteArray PathBytes(const QString& path)
{
    QByteArray out;
    for (qsizetype k = 0; k < path.size(); ++k) {
        const char16_t c = path[k].unicode();
        if (c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF) {
            out += char(c - kEscapeBase);
        } else if (QChar::isHighSurrogate(c) && k + 1 < path.size() && path[k + 1].isLowSurrogate()) {
            // Both halves are encoded together and the low one is skipped. Taken alone it could
            // pass for an escaped byte: U+1F480 is D83D DC80, and DC80 would come out as byte 80.
            out += path.mid(k, 2).toUtf8();
            ++k;
        } else {
            out += QString(QChar(c)).toUtf8();
        }
    }
    return out;
}

OpenFailure FailureOfError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return OpenFailure::Missing;
    case EISDIR: return OpenFailure::Folder;
    case EACCES:
    case EPERM: return OpenFailure::NoPermission;
    case ENXIO: return OpenFailure::Device;  // a device, or a socket, with nothing behind it
    default: return OpenFailure::Other;
    }
}

OpenFailure OpenInputFile(const QString& path, QFile& file)
{
    const QByteArray bytes = PathBytes(LocalPath(path));
    // Without waiting: a named pipe opens at once, and is then refused for what it is.
    const int fd = ::open(bytes.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return FailureOfError(errno);
    struct stat status {};
    // The open descriptor is examined, not the path, so the verdict holds for the very file that
    // will be read.
    OpenFailure failure = fstat(fd, &status) == 0 ? FailureOfMode(status.st_mode) : FailureOfError(errno);
    if (failure == OpenFailure::None && !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        failure = OpenFailure::Other;
    // On success `file` owns the descriptor and closes it; on failure it must be closed here.
    if (failure != OpenFailure::None) ::close(fd);
    return failure;
}

QString OpenFailureText(OpenFailure failure, const QString& path)
{
    QString why;
    switch (failure) {
    case OpenFailure::None: return {};
    case OpenFailure::Missing: why = kNoSuchFileText; break;
    case OpenFailure::Folder:
        why = QCoreApplication::translate("InputFile", "フォルダなので読み込めません");
        break;
    case OpenFailure::Pipe:
        why = QCoreApplication::translate("InputFile", "名前付きパイプなので読み込めません");
        break;
    case OpenFailure::Device:
        why = QCoreApplication::translate("InputFile", "デバイスなので読み込めません");
        break;
    case OpenFailure::Socket:
        why = QCoreApplication::translate("InputFile", "ソケットなので読み込めません");
        break;
    case OpenFailure::NoPermission:
        why = QCoreApplication::translate("InputFile", "読み取りの権限がありません");
        break;
    case OpenFailure::Other: why = kFileInUseText; break;
    }
    return why + QStringLiteral("\r\n") + QDir::toNativeSeparators(path);
}
