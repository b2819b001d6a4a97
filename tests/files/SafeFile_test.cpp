#include "files/SafeFile.h"

#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

namespace {

const QString kTitle = QStringLiteral("XASファイル保存中");

QStringList Entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A folder on a tiny file system of its own, mounted in a mount namespace private to this test
// process, so nothing outside the process sees it. Needs the right to mount; without it the
// disk-full test is skipped.
class TinyDisk {
public:
    explicit TinyDisk(const QString& dir) : dir_(QFile::encodeName(dir))
    {
        if (unshare(CLONE_NEWNS) != 0) return;
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
        mounted_ = mount("tmpfs", dir_.constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~TinyDisk()
    {
        if (mounted_) umount(dir_.constData());
    }
    bool mounted() const { return mounted_; }

private:
    QByteArray dir_;
    bool mounted_ = false;
};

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

TEST(SafeFile, UnwritablePlacesAreReportedAndNothingIsLeft)
{
    TestDir dir;
    dir.write("plain.txt", "a file, not a folder");
    QDir(dir.path("")).mkdir("folder.XAS");
    const QString targets[] = {
        dir.path("missing/S1.XAS"),    // the folder does not exist
        dir.path("plain.txt/S1.XAS"),  // the "folder" is a file
        dir.path("folder.XAS"),        // the target is a folder
    };
    for (const QString& target : targets) {
        ScriptedPrompter prompter;
        prompter.expectMessage(QStringLiteral("ファイル %1 に書き込めません。保存先のフォルダがあるか、"
                                              "書き込みが許可されているかを確かめてください。")
                                   .arg(target),
                               kTitle, MsgIcon::Critical);
        EXPECT_FALSE(SafeWriteFile(target, "data", prompter, kTitle)) << target.toStdString();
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
