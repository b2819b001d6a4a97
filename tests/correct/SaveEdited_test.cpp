// Edits reach the saved spectrum: a deleted point is left out, a corrected one keeps its new
// value, an undone one its value as read.
#include "correct/PointCommands.h"
#include "files/XasFile.h"

#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"
#include "synth/XasSynth.h"

#include <gtest/gtest.h>

namespace {
Spectrum ReadSpectrum(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    Spectrum s;
    ScriptedPrompter prompter;
    prompter.allowReports();
    ReadContext ctx{file, s, prompter};
    EXPECT_TRUE(ReadXasFile(ctx));
    return s;
}

TEST(SaveEdited, ADeletedPointIsAbsentFromTheSavedFileAndOnlyThere)
{
    TestDir dir;
    XasSynthRecipe recipe;
    recipe.scan.points = 60;
    Spectrum s = ReadSpectrum(dir.write("in.XAS", MakeXasFile(recipe)));
    s.resetAfterOpen();
    s.placeEdge();
    const Spectrum asRead = s;

    DeletePointAt(s, 10);
    s.Mue[20] += 0.5f;  // a spike to correct
    ASSERT_TRUE(CorrectPointAt(s, 20));
    const float corrected = s.Mue[20];
    DeletePointAt(s, 30);
    UndoPointAt(s, 30);
    EXPECT_EQ(s.numPoints(), 60);  // the deleted point is still in the store
    ASSERT_TRUE(s.IsChanged);

    const QString out = dir.path("out.XAS");
    ScriptedPrompter prompter;
    prompter.expectSaveFile(out);
    FileDialogState dialogs;
    ASSERT_TRUE(FileSaveXAS(s, dialogs, prompter));
    EXPECT_FALSE(s.IsChanged);

    const Spectrum saved = ReadSpectrum(out);
    ASSERT_EQ(saved.numPoints(), 59);
    for (int i = 1; i <= 59; ++i) {
        const int from = i < 10 ? i : i + 1;
        EXPECT_EQ(saved.Angle[i], asRead.Angle[from]) << "saved point " << i;
        EXPECT_EQ(saved.Mue[i], from == 20 ? corrected : asRead.Mue[from]) << "saved point " << i;
    }
}
} // namespace
