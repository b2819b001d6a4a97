/*
 * Checks how paths are split into title, folder and extension, which names count as existing
 * files, and how a data folder setting becomes a drive and a directory. The splitting cases are
 * pure text in tables, so Windows and Unix paths are checked alike on either platform; only the
 * existence test writes a file.
 */
#include "base/Paths.h"

#include "support/TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(Paths, FileTitleDirAndExtension)
{
    // Folder and title joined give back the path, since the folder keeps its closing separator or
    // drive colon. Stripping cuts at the first dot of the title, not the last: "S1.XAS.BAK" leaves
    // "S1".
    struct Case { const char* path; const char* title; const char* dir; const char* stripped; };
    const Case cases[] = {
        {"C:\\D\\S1.XAS", "S1.XAS", "C:\\D\\", "C:\\D\\S1"},
        {"C:\\D\\S1.XAS.BAK", "S1.XAS.BAK", "C:\\D\\", "C:\\D\\S1"},
        {"C:\\X.Y\\DATA", "DATA", "C:\\X.Y\\", "C:\\X.Y\\DATA"},  // the dot is not in the name
        {"/home/kana/data/cu.xas", "cu.xas", "/home/kana/data/", "/home/kana/data/cu"},
        {"/home/kana/v1.2/DATA", "DATA", "/home/kana/v1.2/", "/home/kana/v1.2/DATA"},
        {"D:\\xafs/run2\\CU01.DAT", "CU01.DAT", "D:\\xafs/run2\\", "D:\\xafs/run2\\CU01"},
        {"C:S1.XAS", "S1.XAS", "C:", "C:S1"},
        {"a.b.c", "a.b.c", "", "a"},
        {"S1", "S1", "", "S1"},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromLatin1(c.path);
        EXPECT_EQ(FileTitleOf(path).toStdString(), c.title) << c.path;
        EXPECT_EQ(DirOf(path).toStdString(), c.dir) << c.path;
        EXPECT_EQ(StripExtension(path).toStdString(), c.stripped) << c.path;
    }
}

TEST(Paths, FileExistsNamesFilesOnly)
{
    TestDir dir;
    const QString file = dir.write("S1.XAS", "x");
    EXPECT_TRUE(FileExists(file));
    // Backslashes must work as separators on every platform, because stored paths may carry them.
    EXPECT_TRUE(FileExists(QString(file).replace(u'/', u'\\')));
    EXPECT_FALSE(FileExists(dir.path("missing.XAS")));
    EXPECT_FALSE(FileExists(QDir(dir.path("")).absolutePath()));  // a folder is no file
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_FALSE(FileExists(QStringLiteral("\"") + file + QStringLiteral("\"")));  // quotes are kept
}

TEST(Paths, SplitDataDir)
{
    struct Case { const char* value; const char* drive; const char* directory; };
    // Outer blanks are dropped and a directory ends in exactly one separator, of the kind the
    // value uses: "/srv/xafs" gains "/", "D:\DATA" gains "\".
    const Case cases[] = {
        {"D:\\DATA", "D", "\\DATA\\"},
        {"  D:\\DATA\\  ", "D", "\\DATA\\"},
        {"D", "D", ""},
        {"D:", "D", ""},
        {"E", "E", ""},
        {"1", "1", ""},         // any one character is a bare drive, not a folder "1:"
        {"", "C", ""},          // unset: the system drive
        {"\\", "C", "\\"},      // a lone backslash
        {"/srv/xafs", "C", "/srv/xafs/"},
    };
    for (const Case& c : cases) {
        const DataDirParts parts = SplitDataDir(QString::fromLatin1(c.value), QStringLiteral("C"));
        EXPECT_EQ(parts.drive.toStdString(), c.drive) << '"' << c.value << '"';
        EXPECT_EQ(parts.directory.toStdString(), c.directory) << '"' << c.value << '"';
    }
    // A drive without a directory gives the current folder, whatever the letter.
    EXPECT_EQ(DataDirPath(SplitDataDir(QStringLiteral("E:"))), QDir::currentPath());
    EXPECT_EQ(DataDirPath(SplitDataDir(QStringLiteral("/srv/xafs"))), QStringLiteral("/srv/xafs/"));
}
