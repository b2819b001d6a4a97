#include "correct/PointCommands.h"

#include "TestStore.h"

#include <gtest/gtest.h>

namespace {
const VerticalScale kView{2.0f, -2.0f};  // mu x 0 .. 2

TEST(DeletePointAt, KeepsTheValueAndRedrawsThePointGrey)
{
    Spectrum s = MakeTestSpectrum(50);
    const float mu = s.Mue[10];
    const PointCommandResult r = DeletePointAt(s, 10);
    EXPECT_EQ(s.PointColor[10], PointDeleted);
    EXPECT_EQ(s.Mue[10], mu);
    EXPECT_EQ(s.numPoints(), 50);
    EXPECT_EQ(r.change.redraw, PointRedraw::Point);
    EXPECT_EQ(r.change.newY, mu);
    EXPECT_EQ(r.color, PointDeleted);
    EXPECT_TRUE(r.refreshChi);
}

TEST(PointCommands, DeleteThenUndoLeavesThePointAsReadButTheSpectrumUnsaved)
{
    Spectrum s = MakeTestSpectrum(50, false);
    ASSERT_FALSE(s.IsChanged);
    DeletePointAt(s, 10);
    const PointCommandResult r = UndoPointAt(s, 10, kView);
    EXPECT_EQ(s.PointColor[10], PointNormal);
    EXPECT_EQ(s.Mue[10], s.MueOrg[10]);
    EXPECT_EQ(r.color, PointNormal);
    EXPECT_EQ(r.change.redraw, PointRedraw::Point);
    EXPECT_TRUE(s.IsChanged);  // the deletion is still unsaved as far as anyone knows
}

TEST(PointCommands, CorrectTwiceThenUndoReturnsTheValueAsRead)
{
    Spectrum s = MakeTestSpectrum(50);
    const float asRead = s.Mue[20];
    s.Mue[20] = 1.9f;  // a spike
    s.MueOrg[20] = 1.9f;
    const PointCommandResult first = CorrectPointAt(s, 20, kView);
    ASSERT_EQ(first.change.redraw, PointRedraw::Point);
    EXPECT_EQ(first.change.oldY, 1.9f);
    EXPECT_NEAR(s.Mue[20], asRead, 1e-4);
    EXPECT_EQ(s.PointColor[20], PointCorrected);
    EXPECT_EQ(first.color, PointCorrected);

    s.Mue[19] += 0.1f;  // a neighbour moved by hand in between
    CorrectPointAt(s, 20, kView);
    EXPECT_NE(s.Mue[20], first.change.newY);

    UndoPointAt(s, 20, kView);
    EXPECT_EQ(s.Mue[20], 1.9f);
    EXPECT_EQ(s.PointColor[20], PointNormal);
}

TEST(CorrectPointAt, ADeletedPointIsSavedAgainOnceCorrected)
{
    Spectrum s = MakeTestSpectrum(50);
    DeletePointAt(s, 5);
    CorrectPointAt(s, 5, kView);
    EXPECT_EQ(s.PointColor[5], PointCorrected);
}

TEST(CorrectPointAt, AValueOffTheViewAsksForARescale)
{
    Spectrum s = MakeTestSpectrum(50);
    const PointCommandResult r = CorrectPointAt(s, 25, {0.2f, -0.1f});
    EXPECT_EQ(r.change.redraw, PointRedraw::Rescale);
    EXPECT_EQ(s.PointColor[25], PointCorrected);
    EXPECT_TRUE(s.IsChanged);
}

TEST(CorrectPointAt, ARefusedCorrectionLeavesThePointAndTheFlagsAlone)
{
    Spectrum s = MakeTestSpectrum(4, false);
    DeletePointAt(s, 2);
    s.IsChanged = false;
    const float mu = s.Mue[2];
    const PointCommandResult r = CorrectPointAt(s, 2, kView);
    EXPECT_EQ(r.change.redraw, PointRedraw::Refused);
    EXPECT_FALSE(r.refreshChi);
    EXPECT_EQ(s.Mue[2], mu);
    EXPECT_EQ(s.PointColor[2], PointDeleted);
    EXPECT_FALSE(s.IsChanged);
}

TEST(UndoPointAt, ARestoredValueOffTheViewAsksForARescale)
{
    Spectrum s = MakeTestSpectrum(50);
    s.MueOrg[7] = 5.0f;
    EXPECT_EQ(UndoPointAt(s, 7, kView).change.redraw, PointRedraw::Rescale);
    EXPECT_EQ(s.Mue[7], 5.0f);
}

TEST(PointCommands, ACursorOffTheArraysIsRefused)
{
    Spectrum s = MakeTestSpectrum(50);
    for (int i : {0, 51}) {
        EXPECT_EQ(DeletePointAt(s, i).change.redraw, PointRedraw::Refused);
        EXPECT_EQ(CorrectPointAt(s, i, kView).change.redraw, PointRedraw::Refused);
        EXPECT_EQ(UndoPointAt(s, i, kView).change.redraw, PointRedraw::Refused);
    }
}
} // namespace
