// The point commands and range marks as the main window runs them: what the view shows after
// them, the range panel's labels, the beeps.
#include "MainWindowFixture.h"

#include "ui/RngPts.h"

#include <QLabel>

namespace {
// Each test starts with its own freshly opened file of 400 points, indexed from 1 to 400.
struct Editing : MainWindowTest {
    void SetUp() override { open(writeXas("e.XAS", 400)); }
    Spectrum& s() { return w().spectrum(); }
    // The colour of point i as drawn, with the cross taken away first.
    qint32 drawn(int i, float mue)
    {
        // Takes only the cross off the picture: XAScursor() keeps its value, as the correction
        // test checks after two calls of this helper. The cross would otherwise cover the colour
        // of the point it marks.
        w().ClearCursor();
        return w().viewSurface().pixelAt(s().Energy[i], mue);
    }
    QLabel* label(RangeLabel l) { return w().rangePanel()->label(l); }
};
} // namespace

// PointColor holds the very colour the point is drawn in, so one constant checks both the stored
// state and the pixel.
TEST_F(Editing, DeleteDrawsThePointGreyAndUndoBlackAgain)
{
    const int i = 200;
    w().setXAScursor(i);
    key(Qt::Key_Delete);
    EXPECT_EQ(s().PointColor[i], PointDeleted);
    EXPECT_TRUE(s().IsChanged);
    EXPECT_EQ(w().XAScursor(), i);
    EXPECT_EQ(drawn(i, s().Mue[i]), PointDeleted);

    w().setXAScursor(i);
    key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(s().PointColor[i], PointNormal);
    EXPECT_EQ(drawn(i, s().Mue[i]), PointNormal);
}

TEST_F(Editing, CorrectErasesTheSpikeAndDrawsTheNewValueCyan)
{
    const int i = 120;
    w().setXAScursor(i);
    for (int n = 0; n < 30; ++n) key(Qt::Key_Up, Qt::ControlModifier);  // a spike of 30 pixels
    // Read before R overwrites it: the old height is needed afterwards to look for a leftover
    // pixel.
    const float spike = s().Mue[i];
    w().setXAScursor(i);
    // Plain R computes the value from the neighbouring points; with Ctrl it takes back the one in
    // MueOrg.
    key(Qt::Key_R);
    EXPECT_LT(s().Mue[i], spike);
    EXPECT_EQ(s().PointColor[i], PointCorrected);
    EXPECT_EQ(drawn(i, spike), ViewBackColor);
    EXPECT_EQ(drawn(i, s().Mue[i]), PointCorrected);
    EXPECT_EQ(w().XAScursor(), i);
}

TEST_F(Editing, AnUndoneValueOffTheViewRepaintsWithANewScale)
{
    const int i = 300;
    // Plants an original value far above the plotted spectrum, so that undoing has to leave the
    // current scale; a ScaleTop above 50 then shows that the view was scaled anew.
    s().MueOrg[i] = 50.0f;
    w().setXAScursor(i);
    key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(s().Mue[i], 50.0f);
    EXPECT_GT(w().viewSurface().ScaleTop(), 50.0f);
    EXPECT_EQ(w().XAScursor(), i);
}

TEST_F(Editing, TheRangePanelIsShownAtOpenWithEveryLabelHidden)
{
    ASSERT_NE(w().rangePanel(), nullptr);
    EXPECT_TRUE(w().rangePanel()->isVisible());
    EXPECT_FALSE(w().rangePanel()->isActiveWindow());
    w().setXAScursor(30);
    // Makes one label visible first, or its check after the second open would pass without
    // anything having been hidden.
    key(Qt::Key_S);
    ASSERT_TRUE(label(RangeLabel::DataStart)->isVisible());

    open(writeXas("f.XAS", 300));
    for (RangeLabel l : {RangeLabel::Edge, RangeLabel::DataStart, RangeLabel::ChiEnd})
        EXPECT_TRUE(label(l)->isHidden());
}

TEST_F(Editing, MarksAreEchoedInThePanelAndUseAllPointsHidesTheUsedRangeOnes)
{
    w().setXAScursor(30);
    key(Qt::Key_S);
    EXPECT_EQ(s().SaveFirst, 30);
    EXPECT_TRUE(s().IsChanged);
    EXPECT_EQ(label(RangeLabel::DataStart)->text(),
              MarkerText(QStringLiteral("Data Start"), s().Energy[30], QStringLiteral("eV")));
    w().setXAScursor(60);
    key(Qt::Key_H, Qt::ControlModifier);
    w().setXAScursor(90);
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_PageDown);
    EXPECT_EQ(s().PlotFirst, 60);
    EXPECT_EQ(s().PlotLast, 90);
    EXPECT_GT(w().viewSurface().ScaleLeft(), s().Energy[59]) << "the view shows the display range";

    // A widens the plot to all 400 points and hides the used-range label, while the display marks
    // at 60 and 90 keep theirs.
    key(Qt::Key_A);
    EXPECT_EQ(s().PlotFirst, 1);
    EXPECT_EQ(s().PlotLast, 400);
    EXPECT_TRUE(label(RangeLabel::DataStart)->isHidden());
    EXPECT_TRUE(label(RangeLabel::DispStart)->isVisible());
    EXPECT_TRUE(label(RangeLabel::DispEnd)->isVisible());
}

TEST_F(Editing, ARefusedMarkOnlyBeeps)
{
    // One point past the edge is refused as the EXAFS start.
    w().setXAScursor(s().EdgePoint + 1);
    const int chiFirst = s().ChiFirst;
    prompter.expectBeep();
    key(Qt::Key_Comma, Qt::ShiftModifier);
    EXPECT_EQ(s().ChiFirst, chiFirst);
    EXPECT_TRUE(label(RangeLabel::ChiStart)->isHidden());
}

TEST_F(Editing, ADisplayRangeOfOnePointIsDrawn)
{
    w().setXAScursor(200);
    key(Qt::Key_H, Qt::ControlModifier);
    w().setXAScursor(150);
    key(Qt::Key_E);  // used range ends before the display start: display range of point 150
    ASSERT_EQ(s().DispFirst, 150);
    ASSERT_EQ(s().DispLast, 150);
    // First and last energy are equal here, so the scale has to cope with a range of zero width.
    key(Qt::Key_PageDown);
    EXPECT_EQ(w().XAScursor(), 150);
    EXPECT_EQ(drawn(150, s().Mue[150]), PointNormal);
}

TEST_F(Editing, ClosingTheProgramClosesThePanel)
{
    // Fetched before closing and read afterwards, so the panel has to outlive close() and merely
    // be hidden.
    RngPts* panel = w().rangePanel();
    s().IsChanged = false;
    w().close();
    EXPECT_FALSE(panel->isVisible());
}
