/*
 * Checks deleting, correcting and undoing a single point of a small test spectrum. Deleting keeps
 * the value and recolours the point, correcting replaces Mue by a value computed from the
 * neighbours, and undoing copies MueOrg back and resets the colour. The commands share Mue,
 * PointColor and IsChanged, so several tests run them in sequence.
 */
#include "correct/PointCommands.h"

#include "TestStore.h"

#include <gtest/gtest.h>

namespace {
TEST(DeletePointAt, KeepsTheValueAndMarksThePointGrey)
{
    Spectrum s = MakeTestSpectrum(50);
    const float mu = s.Mue[10];
    EXPECT_TRUE(DeletePointAt(s, 10));
    EXPECT_EQ(s.PointColor[10], PointDeleted);
    EXPECT_EQ(s.Mue[10], mu);
    EXPECT_EQ(s.numPoints(), 50);
}

TEST(PointCommands, DeleteThenUndoLeavesThePointAsReadButTheSpectrumUnsaved)
{
    Spectrum s = MakeTestSpectrum(50, false);
    ASSERT_FALSE(s.IsChanged);
    DeletePointAt(s, 10);
    EXPECT_TRUE(UndoPointAt(s, 10));
    EXPECT_EQ(s.PointColor[10], PointNormal);
    EXPECT_EQ(s.Mue[10], s.MueOrg[10]);
    EXPECT_TRUE(s.IsChanged);  // the deletion is still unsaved as far as anyone knows
}

TEST(PointCommands, CorrectTwiceThenUndoReturnsTheValueAsRead)
{
    Spectrum s = MakeTestSpectrum(50);
    const float asRead = s.Mue[20];
    // Undo restores from MueOrg, so the spike has to stand there too to count as the value as
    // read.
    s.Mue[20] = 1.9f;  // a spike
    s.MueOrg[20] = 1.9f;
    ASSERT_TRUE(CorrectPointAt(s, 20));
    const float first = s.Mue[20];
    EXPECT_NEAR(first, asRead, 1e-4);
    EXPECT_EQ(s.PointColor[20], PointCorrected);

    s.Mue[19] += 0.1f;  // a neighbour moved by hand in between
    CorrectPointAt(s, 20);
    EXPECT_NE(s.Mue[20], first);

    // One undo takes back both corrections: it returns to 1.9, not to the first corrected value.
    UndoPointAt(s, 20);
    EXPECT_EQ(s.Mue[20], 1.9f);
    EXPECT_EQ(s.PointColor[20], PointNormal);
}

TEST(CorrectPointAt, ADeletedPointIsSavedAgainOnceCorrected)
{
    Spectrum s = MakeTestSpectrum(50);
    DeletePointAt(s, 5);
    CorrectPointAt(s, 5);
    EXPECT_EQ(s.PointColor[5], PointCorrected);
}

TEST(CorrectPointAt, ARefusedCorrectionLeavesThePointAndTheFlagsAlone)
{
    // With four points only three neighbours remain, one short of the four a correction needs.
    Spectrum s = MakeTestSpectrum(4, false);
    DeletePointAt(s, 2);
    s.IsChanged = false;
    const float mu = s.Mue[2];
    EXPECT_FALSE(CorrectPointAt(s, 2));
    EXPECT_EQ(s.Mue[2], mu);
    EXPECT_EQ(s.PointColor[2], PointDeleted);
    EXPECT_FALSE(s.IsChanged);
}

TEST(UndoPointAt, PutsBackTheValueAsReadWhereverItLies)
{
    Spectrum s = MakeTestSpectrum(50);
    // The point was neither deleted nor corrected, yet undo copies MueOrg over it all the same.
    s.MueOrg[7] = 5.0f;
    EXPECT_TRUE(UndoPointAt(s, 7));
    EXPECT_EQ(s.Mue[7], 5.0f);
}

TEST(PointCommands, ACursorOffTheArraysIsRefused)
{
    Spectrum s = MakeTestSpectrum(50);
    for (int i : {0, 51}) {
        EXPECT_FALSE(DeletePointAt(s, i));
        EXPECT_FALSE(CorrectPointAt(s, i));
        EXPECT_FALSE(UndoPointAt(s, i));
    }
}
} // namespace
