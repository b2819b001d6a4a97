#include "import/Detect.h"
#include "import/InputFile.h"
#include "import/OpenSpectrumFile.h"

#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

#include <QDir>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray Bytes(const QString& path) { return PathBytes(path); }

OpenFailure Open(const QString& path)
{
    QFile file;
    return OpenInputFile(path, file);
}

bool TestDirWrite(const QByteArray& path, const QByteArray& bytes)
{
    QFile f(QString::fromUtf8(path));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// What the test makes inside its own folder, and what opening it must say.
struct Made {
    const char* name;
    bool (*make)(const QByteArray& path);
    OpenFailure expected;
};

const Made kMade[] = {
    {"plain", [](const QByteArray& p) { return TestDirWrite(p, "v"); }, OpenFailure::None},
    {"missing", [](const QByteArray&) { return true; }, OpenFailure::Missing},
    {"folder", [](const QByteArray& p) { return ::mkdir(p.constData(), 0700) == 0; }, OpenFailure::Folder},
    {"pipe", [](const QByteArray& p) { return ::mkfifo(p.constData(), 0600) == 0; }, OpenFailure::Pipe},
    // A character device like the system's null device, made here (the test runs as root).
    {"device", [](const QByteArray& p) { return ::mknod(p.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
     OpenFailure::Device},
};

QString FolderOf(const TestDir& dir) { return QFileInfo(dir.path(QStringLiteral("x"))).absolutePath(); }

}  // namespace

// Each kind of path gets its own reason, at once: a named pipe without a writer is not waited on.
TEST(InputFile, EveryKindOfPathGetsItsOwnReason)
{
    TestDir dir;
    for (const Made& m : kMade) {
        const QString path = dir.path(QString::fromLatin1(m.name));
        if (!m.make(Bytes(path))) {
            ASSERT_NE(m.expected, OpenFailure::Device) << "only a device node may be out of reach";
            GTEST_SKIP() << "no device node can be made here";
        }
        EXPECT_EQ(Open(path), m.expected) << m.name;
    }
}

// With a writer, a pipe is still no file: refused without reading its bytes.
TEST(InputFile, APipeWithAWriterIsRefusedUnread)
{
    TestDir dir;
    const QString path = dir.path("pipe");
    ASSERT_EQ(::mkfifo(Bytes(path).constData(), 0600), 0);
    const int writer = ::open(Bytes(path).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "9809", 4), 4);
    EXPECT_EQ(Open(path), OpenFailure::Pipe);
    char left[8];
    EXPECT_EQ(::read(writer, left, sizeof left), 4) << "the bytes were not taken";
    ::close(writer);
}

// Permission bits do not stop root: a child process that has become an ordinary user tries.
TEST(InputFile, AFileWithoutReadPermissionSaysSo)
{
    EXPECT_EQ(FailureOfError(EACCES), OpenFailure::NoPermission);
    EXPECT_EQ(FailureOfError(EPERM), OpenFailure::NoPermission);
    TestDir dir;
    const QString path = dir.write("locked.dat", "9809");
    ASSERT_EQ(::chmod(Bytes(path).constData(), 0), 0);
    ASSERT_EQ(::chmod(Bytes(QFileInfo(path).absolutePath()).constData(), 0755), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (getuid() == 0 && setresuid(65534, 65534, 65534) != 0) _exit(2);
        _exit(Open(path) == OpenFailure::NoPermission ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A name that is not UTF-8 keeps its bytes from the command line to the open.
TEST(InputFile, ANameThatIsNotUtf8OpensItsFile)
{
    for (const QByteArray& name : {QByteArray("caf\xe9.dat"), QByteArray("\xff\xfe"),
                                   QByteArray("\xed\xa0\x80x"), QByteArray("Cu_\xe9\x8a\x85.dat")}) {
        EXPECT_EQ(PathBytes(PathFromBytes(name)), name);
    }
    EXPECT_EQ(PathFromBytes("Cu_\xe9\x8a\x85.dat"), QStringLiteral("Cu_銅.dat"));
    TestDir dir;
    const QByteArray path = Bytes(FolderOf(dir)) + "/caf\xe9.dat";
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "bytes", 5), 5);
    ::close(fd);
    QFile file;
    ASSERT_EQ(OpenInputFile(PathFromBytes(path), file), OpenFailure::None);
    EXPECT_EQ(file.readAll(), QByteArray("bytes"));
}

// The open command tells the reason and the file, and the spectrum stays.
TEST(InputFile, TheOpenCommandTellsTheReasonAndTheFile)
{
    TestDir dir;
    const QString pipe = dir.path("pipe.dat");
    ASSERT_EQ(::mkfifo(Bytes(pipe).constData(), 0600), 0);
    ScriptedPrompter prompter;
    prompter
        .expectMessage(QStringLiteral("名前付きパイプなので読み込めません\r\n") + pipe, kReadTitle,
                       MsgIcon::Critical)
        .expectMessage(QStringLiteral("フォルダなので読み込めません\r\n") + FolderOf(dir), kReadTitle,
                       MsgIcon::Critical);
    Spectrum spectrum;
    EXPECT_EQ(OpenSpectrumFile(pipe, OpenKind::New, spectrum, prompter).status, OpenStatus::NotOpened);
    EXPECT_EQ(OpenSpectrumFile(FolderOf(dir), OpenKind::New, spectrum, prompter).status,
              OpenStatus::NotOpened);
    EXPECT_EQ(spectrum.numPoints(), 0);
}
