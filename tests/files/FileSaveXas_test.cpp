/*
 * Checks the command that saves a spectrum as an XAS file: the name it proposes, the bytes it
 * writes and what it leaves behind after a cancel or a failure. SetUp sends a synthetic file
 * through the real reader and marks the spectrum as changed. A test queues the user's answers in a
 * ScriptedPrompter, calls FileSaveXAS and then looks at the folder, the IsChanged flag and the
 * dialog state. A finished save clears the flag and moves the proposed folder and name on, while a
 * cancel or a failed write keeps the flag set.
 */
#include "files/XasFile.h"

#include "files/SafeFile.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"
#include "synth/XasSynth.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// A spectrum from a raw file as the open flow leaves it: all points used, unsaved.
class FileSaveXasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        XasSynthRecipe recipe;
        recipe.scan.points = 60;
        QFile file(dir.write("RAW.XAS", MakeXasFile(recipe)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Reading gets a prompter of its own, so that seen() in the tests starts with the save
        // dialog.
        ScriptedPrompter reading;
        reading.allowReports();
        ReadContext ctx{file, spectrum, reading};
        ASSERT_TRUE(ReadXasFile(ctx));
        // Set after the read, which fills the header. IsChanged likewise follows the reset, so the
        // flag is surely up when a test begins.
        MeasHeader::setText(spectrum.DataHeader.SpectrumTitle,
                            QStringLiteral("F-SPring-8(Bragg Angle/degree)"));
        spectrum.resetAfterOpen();
        spectrum.IsChanged = true;
        // Two dots, because the proposal must stop at the first one: CU001, not CU001.DAT.
        dialogs.openTag = QStringLiteral("CU001.DAT.BAK");
        dialogs.saveInitialDir = dir.path("");
    }

    // The file the save command must write for the current spectrum.
    QByteArray ExpectedBytes() const
    {
        // Works on a copy, since the saved title differs from the one in the spectrum. The bytes
        // come from the program's own functions, so a comparison with them shows that the command
        // stored these points under this title, but does not check the layout itself.
        MeasHeader h = spectrum.DataHeader;
        h.SpectrumTitle = XasSaveKindFor(h).title;
        const SavedPoints p = CollectSavedPoints(spectrum);
        return *XasFileBytes(h, p.angles, p.energies, p.mus, 1, p.count);
    }

    TestDir dir;
    Spectrum spectrum;
    FileDialogState dialogs;
};

} // namespace

TEST_F(FileSaveXasTest, ProposesTheLoadedFileThenTheLastSavedName)
{
    const QString first = dir.path("OUT1.XAS");
    ScriptedPrompter prompter;
    // The answers are used in the order they are queued, one per save.
    prompter.expectSaveFile(first).expectSaveFile(dir.path("sub.d/OUT2.XAS"));
    ASSERT_TRUE(FileSaveXAS(spectrum, dialogs, prompter));

    const FileDialogSpec& asked = prompter.seen().at(0).dialog;
    EXPECT_EQ(asked.title, QStringLiteral("出力ファイル"));
    EXPECT_EQ(asked.filter, QStringLiteral("吸収スペクトル (.XAS)|*.XAS|All Files|*.*"));
    EXPECT_EQ(asked.filterIndex, 1);
    EXPECT_EQ(asked.defaultExt, QStringLiteral("XAS|XAS"));
    EXPECT_EQ(asked.initialDir, dir.path(""));
    EXPECT_EQ(asked.fileName, QStringLiteral("CU001"));
    EXPECT_EQ(ReadAll(first), ExpectedBytes());
    // The F- prefix is kept and the facility name replaced, which gives exactly 40 characters.
    EXPECT_EQ(ReadAll(first).left(40), QByteArray("F-X-ray Abs. Spectr.(Bragg Angle/degree)"));
    EXPECT_FALSE(spectrum.IsChanged);
    EXPECT_EQ(dialogs.saveFileTitle, QStringLiteral("OUT1.XAS"));
    EXPECT_EQ(dialogs.saveInitialDir, dir.path("") + u'/');

    // The next save starts where the last one went, under its name; a dot in a folder name is
    // no extension.
    QDir(dir.path("")).mkdir("sub.d");
    // The first save cleared the flag, so it is raised again to start the second from a changed
    // spectrum. The folder has to exist by then, because a save into a missing one fails.
    spectrum.IsChanged = true;
    ASSERT_TRUE(FileSaveXAS(spectrum, dialogs, prompter));
    EXPECT_EQ(prompter.seen().at(1).dialog.fileName, QStringLiteral("OUT1"));
    EXPECT_EQ(prompter.seen().at(1).dialog.initialDir, dir.path("") + u'/');
    EXPECT_EQ(dialogs.saveInitialDir, dir.path("sub.d/"));
    EXPECT_EQ(dialogs.saveFileTitle, QStringLiteral("OUT2.XAS"));
    EXPECT_EQ(ReadAll(dir.path("sub.d/OUT2.XAS")), ExpectedBytes());
}

TEST_F(FileSaveXasTest, CancelLeavesTheFlagAndTheFilesAlone)
{
    const QString existing = dir.write("OUT.XAS", "keep me");
    const FileDialogState before = dialogs;
    ScriptedPrompter prompter;
    prompter.expectSaveFile(std::nullopt);
    EXPECT_FALSE(FileSaveXAS(spectrum, dialogs, prompter));
    EXPECT_TRUE(spectrum.IsChanged);
    EXPECT_EQ(ReadAll(existing), QByteArray("keep me"));
    // RAW.XAS comes from SetUp. Hidden files are listed too, so a temporary file would be noticed.
    EXPECT_EQ(QDir(dir.path("")).entryList(QDir::Files | QDir::Hidden), (QStringList{"OUT.XAS", "RAW.XAS"}));
    EXPECT_EQ(dialogs.saveFileTitle, before.saveFileTitle);
    EXPECT_EQ(dialogs.saveInitialDir, before.saveInitialDir);
}

TEST_F(FileSaveXasTest, ReplacesALongerExistingFile)
{
    // Far longer than the new file, whose 60 points take 8 bytes each after the header. Any part
    // of the old content left behind would break the comparison.
    const QString path = dir.write("OUT.XAS", QByteArray(100000, 'x'));
    ScriptedPrompter prompter;
    prompter.expectSaveFile(path);
    ASSERT_TRUE(FileSaveXAS(spectrum, dialogs, prompter));
    EXPECT_EQ(ReadAll(path), ExpectedBytes());
    EXPECT_FALSE(spectrum.IsChanged);
}

TEST_F(FileSaveXasTest, AFailedWriteIsReportedAndKeepsTheChanges)
{
    // The folder "gone" is never created, so the write fails without a simulated error, and the
    // message must give the missing folder as the reason.
    const QString path = dir.path("gone/OUT.XAS");
    ScriptedPrompter prompter;
    prompter.expectSaveFile(path).expectMessage(
        QStringLiteral("ファイル %1 に書き込めません。保存先のフォルダがありません。").arg(path),
        QStringLiteral("XASファイル保存中"), MsgIcon::Critical);
    EXPECT_FALSE(FileSaveXAS(spectrum, dialogs, prompter));
    EXPECT_TRUE(spectrum.IsChanged);
}

TEST_F(FileSaveXasTest, TheSystemsReasonIsToldAndTheOlderFileStays)
{
    struct Case {
        int systemError;
        QString reason;
    };
    // An empty reason stands for the full disk, which has a sentence of its own; the other errors
    // add their reason to the common one. Two different errors, EACCES and EROFS, share a text.
    const Case cases[] = {
        {ENOSPC, {}},
        {EACCES, QStringLiteral("保存先への書き込みが許可されていません。")},
        {EROFS, QStringLiteral("保存先への書き込みが許可されていません。")},
        // The system's reasons in the program's words, which follow the interface language.
        {EIO, QStringLiteral("理由: 装置の読み書きに失敗しました。")},
        {ENAMETOOLONG, QStringLiteral("理由: ファイル名が長すぎます。")},
        {ENOTSOCK, QStringLiteral("理由: システムのエラー ENOTSOCK")},  // none of its own: the name
    };
    // Recognizable content that must survive each failure in turn, since the loop uses the same
    // path throughout.
    const QByteArray older(3000, 'o');
    const QString path = dir.write("OUT.XAS", older);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.systemError);
        ScriptedPrompter prompter;
        const QString text =
            c.reason.isEmpty()
                ? QStringLiteral("ディスクがいっぱいです。ファイル %1 は保存されていません。").arg(path)
                : QStringLiteral("ファイル %1 に書き込めません。%2").arg(path, c.reason);
        prompter.expectSaveFile(path).expectMessage(text, QStringLiteral("XASファイル保存中"),
                                                    MsgIcon::Critical);
        // Created after the older file is in place and just before the save. It lasts to the end
        // of the loop body, so the next case starts without it.
        const SimulatedWriteError error(c.systemError);
        EXPECT_FALSE(FileSaveXAS(spectrum, dialogs, prompter));
        EXPECT_EQ(ReadAll(path), older);
        EXPECT_EQ(QDir(dir.path("")).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"OUT.XAS", "RAW.XAS"}))
            << "no temporary file is left";
        EXPECT_TRUE(spectrum.IsChanged);
    }
}
