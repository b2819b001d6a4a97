#include "plot/CrossCursor.h"

#include <gtest/gtest.h>

namespace {
struct Cross : ::testing::Test {
    PlotSurface view{200, 100};
    CrossCursor cross{view};
    QImage blank;

    Cross()
    {
        view.setBackColor(0xFFFFFF);
        view.clear();
        view.setScale(PlotScale{0, 10, 100, -10});
        blank = view.image().copy();
        cross.setColor(CursorFocusedColor);
    }
};
}  // namespace

// A move takes the old cross away before the new one is drawn: however often it moves, clearing
// it leaves the picture as it was.
TEST_F(Cross, MovingAndClearingLeaveThePictureAsItWas)
{
    cross.lift();
    cross.drawAt(50, 5);
    EXPECT_TRUE(cross.shown());
    EXPECT_NE(view.image(), blank);
    for (float x : {10.0f, 90.0f, 90.0f, 33.3f}) {
        cross.lift();
        EXPECT_EQ(view.image(), blank);
        cross.drawAt(x, x / 10);
    }
    cross.clear();
    EXPECT_FALSE(cross.shown());
    cross.clear();
    EXPECT_EQ(view.image(), blank) << "clearing twice draws nothing";
}

TEST_F(Cross, AfterARepaintTheNextCrossTakesTheNewScale)
{
    cross.lift();
    cross.drawAt(50, 5);
    view.clear();  // the repaint took the cross away
    view.setScale(PlotScale{0, 10, 50, -10});
    cross.forget();
    cross.lift();
    EXPECT_EQ(view.image(), blank) << "nothing is traced over the new picture";
    cross.drawAt(25, 5);
    EXPECT_EQ(cross.scale(), view.scale());
    EXPECT_EQ(ToVbColor(view.image().pixel(199, 50)), 0x8080FF) << "light red to the right edge";
}
