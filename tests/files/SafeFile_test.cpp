#include "files/SafeFile.h"

#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"
#include "support/TinyDisk.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace {

const QString kTitle = QStringLiteral("XASファイル保存中");

QStringList Entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

// Fills the file system that holds `path` to the last byte.
void FillUp(const QString& path)
{
    QFile filler(path);
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray chunk(4096, 'f');
    while (filler.write(chunk) == chunk.size()) {}
}

} // namespace

TEST(SafeFile, ReplacesAnExistingFileWhole)
{
    TestDir dir;
    const QString path = dir.write("S1.XAS", QByteArray(5000, 'o'));
    ScriptedPrompter prompter;
    EXPECT_TRUE(SafeWriteFile(path, "new", prompter, kTitle));
    EXPECT_EQ(ReadAll(path), QByteArray("new"));
    EXPECT_EQ(Entries(dir.path("")), QStringList{"S1.XAS"});
}

TEST(SafeFile, UnwritablePlacesAreReportedWithTheReasonAndNothingIsLeft)
{
    TestDir dir;
    dir.write("plain.txt", "a file, not a folder");
    QDir(dir.path("")).mkdir("folder.XAS");
    struct Case {
        QString target, reason;
    };
    const Case cases[] = {
        {dir.path("missing/S1.XAS"), QStringLiteral("保存先のフォルダがありません。")},
        {dir.path("plain.txt/S1.XAS"), QStringLiteral("保存先のフォルダがありません。")},  // a file
        {dir.path("folder.XAS"), QStringLiteral("同じ名前のフォルダがあります。")},
    };
    for (const Case& c : cases) {
        ScriptedPrompter prompter;
        prompter.expectMessage(QStringLiteral("ファイル %1 に書き込めません。%2").arg(c.target, c.reason),
                               kTitle, MsgIcon::Critical);
        EXPECT_FALSE(SafeWriteFile(c.target, "data", prompter, kTitle)) << c.target.toStdString();
        EXPECT_EQ(Entries(dir.path("")), (QStringList{"folder.XAS", "plain.txt"}));
        EXPECT_EQ(dir.read("plain.txt"), QByteArray("a file, not a folder"));
    }
}

TEST(SafeFile, AFullDiskKeepsTheOldFile)
{
    TestDir outer;
    QDir(outer.path("")).mkdir("disk");
    const QString disk = outer.path("disk");
    TinyDisk tiny(disk);
    if (!tiny.mounted()) GTEST_SKIP() << "no right to mount a small file system here";

    const QString target = disk + QStringLiteral("/S1.XAS");
    const QByteArray old(1000, 'o');
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    FillUp(disk + QStringLiteral("/filler"));

    // A small file goes through Qt's write buffer, whose failure shows only when it is flushed:
    // a save file would then put an empty file in place of the old one.
    for (const int size : {2000, 20000}) {
        ScriptedPrompter prompter;
        prompter.expectMessage(QStringLiteral("ディスクがいっぱいです。ファイル %1 は保存されていません。").arg(target),
                               kTitle, MsgIcon::Critical);
        EXPECT_FALSE(SafeWriteFile(target, QByteArray(size, 'n'), prompter, kTitle)) << size;
        EXPECT_EQ(ReadAll(target), old) << size;
        EXPECT_EQ(Entries(disk), (QStringList{"S1.XAS", "filler"})) << size;
    }
}

TEST(SafeFile, AFolderWithoutTheRightToWriteKeepsTheOldFile)
{
    TestDir outer;
    QDir(outer.path("")).mkdir("disk");
    const QString folder = outer.path("disk");
    // The administrator may write into any folder, so for that account the folder is a small
    // file system mounted read-only.
    const bool administrator = geteuid() == 0;
    std::optional<TinyDisk> tiny;
    if (administrator) {
        tiny.emplace(folder);
        if (!tiny->mounted()) GTEST_SKIP() << "no right to mount a small file system here";
    }
    const QString target = folder + QStringLiteral("/S1.XAS");
    const QByteArray old(1000, 'o');
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    if (administrator) ASSERT_TRUE(tiny->makeReadOnly());
    else ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));

    ScriptedPrompter prompter;
    prompter.expectMessage(
        QStringLiteral("ファイル %1 に書き込めません。保存先への書き込みが許可されていません。").arg(target),
        kTitle, MsgIcon::Critical);
    EXPECT_FALSE(SafeWriteFile(target, QByteArray(100, 'n'), prompter, kTitle));
    EXPECT_EQ(ReadAll(target), old);
    EXPECT_EQ(Entries(folder), QStringList{"S1.XAS"});
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(SafeFile, TheSystemsReasonIsToldInTheProgramsWords)
{
    // A file larger than the process may write: the system refuses it with a reason the system
    // would tell in English only.
    TestDir dir;
    const QString target = dir.write("S1.XAS", "old");
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 1000;
    void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    ScriptedPrompter prompter;
    prompter.expectMessage(
        QStringLiteral("ファイル %1 に書き込めません。理由: ファイルが大きすぎます。").arg(target), kTitle,
        MsgIcon::Critical);
    const bool written = SafeWriteFile(target, QByteArray(5000, 'n'), prompter, kTitle);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadAll(target), QByteArray("old"));
    EXPECT_EQ(Entries(dir.path("")), QStringList{"S1.XAS"});
}

// A FIFO or a device is where the bytes go, not a file to keep: it gets them as it stands and is
// never replaced by a regular file. Both are made in the test's own folder; a device node needs
// the administrator's right to make one, and is the null device, which takes any bytes.
TEST(SafeFile, AFifoOrADeviceIsWrittenInPlace)
{
    TestDir dir;
    const QByteArray bytes(70000, 'b');  // more than a pipe holds at once
    const QString fifo = dir.path("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray received;
    std::thread reader([&] {
        QFile f(fifo);
        if (f.open(QIODevice::ReadOnly)) received = f.readAll();
    });
    ScriptedPrompter prompter;
    EXPECT_TRUE(SafeWriteFile(fifo, bytes, prompter, kTitle));
    reader.join();
    EXPECT_EQ(received, bytes);

    const QString device = dir.path("null");
    const bool madeDevice = mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    if (madeDevice) { EXPECT_TRUE(SafeWriteFile(device, bytes, prompter, kTitle)); }

    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    if (madeDevice) {
        ASSERT_EQ(stat(QFile::encodeName(device).constData(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
    EXPECT_EQ(Entries(dir.path("")), madeDevice ? (QStringList{"fifo", "null"}) : QStringList{"fifo"});
    if (!madeDevice) GTEST_SKIP() << "the FIFO passed; no right to make a device node here";
}
