#include "MainWindowFixture.h"

#include "ui/Readout.h"

#include <QAction>
#include <QMenuBar>
#include <QToolButton>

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

// Whether any pixel of `area` differs from the background colour: text drawn there.
bool HasInk(const QImage& image, const QRect& area, QRgb background)
{
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) != background) return true;
    return false;
}
}  // namespace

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

// Tick numbers as wide as 0.00012 or -1400 get room left of the view: none runs under the tool
// strip, and the italic title stays inside the window, apart from the numbers. A file with
// narrow numbers puts the view back where it was designed.
TEST_F(Layout, TheYTextsFitBetweenTheWindowEdgeTheToolStripAndTheView)
{
    resizeClient(592, 354);
    QRect strip;  // the tool buttons down the left edge
    for (const QToolButton* b : w().clientArea()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        strip = strip.united(b->geometry());
    ASSERT_EQ(strip, QRect(0, 2, 23, 92));
    for (float factor : {1e-4f, -1000.0f}) {
        SCOPED_TRACE(factor);
        open(dir.write("wide.XAS", XasFileBytesWith(200, [&](float mue) { return factor * mue; })));
        const QImage parent = w().parentSurface().image();
        const QRgb background = parent.pixel(parent.width() / 2, 5);
        const int viewLeft = w().view()->x();
        EXPECT_GT(viewLeft, 46);
        EXPECT_FALSE(HasInk(parent, strip.adjusted(0, 0, 1, 0), background)) << "no text under the strip";
        EXPECT_FALSE(HasInk(parent, QRect(0, 0, 1, parent.height()), background)) << "none cut at the edge";
        EXPECT_TRUE(HasInk(parent, QRect(0, 0, viewLeft, parent.height()), background));
        // A blank column between the title and the numbers.
        int firstInk = 0;
        while (!HasInk(parent, QRect(firstInk, 0, 1, parent.height()), background)) ++firstInk;
        int gap = firstInk;
        while (gap < viewLeft && HasInk(parent, QRect(gap, 0, 1, parent.height()), background)) ++gap;
        EXPECT_LT(gap, viewLeft - 1) << "the title runs into the numbers";
        EXPECT_TRUE(HasInk(parent, QRect(gap, 0, viewLeft - gap, parent.height()), background));
        EXPECT_EQ(w().view()->geometry().right(), 591) << "the view still reaches the right edge";
    }
    open(writeXas("narrow.XAS", 200));
    EXPECT_EQ(w().view()->geometry(), QRect(46, 25, 546, 299));
}

// The angle readout is wide enough for its degree sign: the text keeps off the right border.
TEST_F(Layout, TheAngleReadoutKeepsItsTextInsideItsBox)
{
    resizeClient(592, 354);
    Readout* readout = w().energyReadout();
    for (bool angle : {false, true}) {
        SCOPED_TRACE(angle ? "angle" : "energy");
        if (angle) w().menus().viewAngle->trigger();
        ASSERT_EQ(w().angleDisplay(), angle);
        QApplication::processEvents();
        const QImage image = readout->grab().toImage();
        const QRgb background = image.pixel(image.width() / 2, 2);
        // The two columns inside the right border line, between the top and bottom lines.
        EXPECT_FALSE(HasInk(image, QRect(image.width() - 3, 1, 2, image.height() - 2), background))
            << readout->text().toStdString();
        EXPECT_EQ(readout->geometry().right(), w().mueReadout()->x() - 1);
    }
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
    w().paintView();
    w().setXAScursor(100);
    key(Qt::Key_Right);
    EXPECT_EQ(w().XAScursor(), 101);
}
