#include "MainWindowFixture.h"

#include "ui/Readout.h"

#include <QMenuBar>

namespace {
struct Layout : MainWindowTest {
    void SetUp() override { open(writeXas("l.XAS", 200)); }
    // Resizes the window so that its client area gets the given size.
    void resizeClient(int width, int height)
    {
        w().resize(width, height + w().menuBar()->height());
        QApplication::processEvents();
        ASSERT_EQ(w().clientArea()->size(), QSize(width, height));
    }
};
} // namespace

TEST_F(Layout, DesignSizePlacesTheControlsAsDesigned)
{
    resizeClient(592, 354);
    EXPECT_EQ(w().view()->geometry(), QRect(46, 25, 546, 299));
    EXPECT_EQ(w().plotMargin(), 55);
    EXPECT_EQ(w().mueReadout()->geometry(), QRect(474, 3, 118, 21));
    EXPECT_EQ(w().energyReadout()->geometry(), QRect(370, 3, 104, 21));
    EXPECT_EQ(w().iReadout()->geometry(), QRect(487, 337, 105, 18));
    EXPECT_EQ(w().ioReadout()->geometry(), QRect(379, 337, 108, 18));
    EXPECT_EQ(w().viewSurface().pixelWidth(), 544) << "the view's client area inside its border";
}

TEST_F(Layout, ResizeKeepsTheMarginsAndTheReadoutsAtTheEdges)
{
    resizeClient(800, 500);
    EXPECT_EQ(w().view()->geometry(), QRect(46, 25, 754, 445));
    EXPECT_EQ(w().mueReadout()->geometry().right(), 799);
    EXPECT_EQ(w().energyReadout()->geometry().right(), w().mueReadout()->x() - 1);
    EXPECT_EQ(w().iReadout()->geometry(), QRect(695, 483, 105, 18));
    EXPECT_EQ(w().ioReadout()->geometry().right(), 694);
    EXPECT_FALSE(w().viewState().IsBusy);
}

// A client height of 10 pixels leaves a 4-pixel view, and the view still paints and draws its cursor.
TEST_F(Layout, TenPixelClientHeightLeavesAFourPixelView)
{
    resizeClient(592, 10);
    EXPECT_EQ(w().view()->height(), 4);
    EXPECT_EQ(w().viewSurface().pixelHeight(), 2);
    EXPECT_EQ(w().plotMargin(), 55);
    w().setXAScursor(100);
    key(Qt::Key_Right);
    EXPECT_EQ(w().XAScursor(), 101);

    resizeClient(592, 354);
    EXPECT_EQ(w().view()->geometry(), QRect(46, 25, 546, 299));
}

// A client area narrower than the view's left margin leaves a view of 4 pixels that still works.
TEST_F(Layout, ANarrowWindowLeavesAFourPixelWideView)
{
    resizeClient(30, 354);
    EXPECT_EQ(w().view()->width(), 4);
    w().XAS_Paint();
    w().setXAScursor(100);
    key(Qt::Key_Right);
    EXPECT_EQ(w().XAScursor(), 101);
}
