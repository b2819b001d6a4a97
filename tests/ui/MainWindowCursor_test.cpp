/*
 * Checks the cursor cross of the main view and what hangs on it: its colour, its limits, the
 * readouts and the edits made at the cursor's point. The fixture loads a 400-point file, the tests
 * move the cursor through the window, the keys, the mouse or the document, and the result is read
 * from grabbed images, readout texts and the spectrum itself. Images are compared whole where
 * nothing may be left behind, and by pixel counts where a colour matters. Point indices start at
 * 1.
 */
#include "MainWindowFixture.h"

#include "base/NumberText.h"
#include "ui/Readout.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {
// Pixels go through ToVbColor first, so the colour to count is given with red in the lowest byte,
// unlike Qt's own order. The match is exact; a blended shade is not counted.
int CountColour(const QImage& image, qint32 colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += ToVbColor(image.pixel(x, y)) == colour;
    return n;
}

// Red sits in the low byte: 0x8080FF is blue 80, green 80, red FF, hence light red. These are the
// shades the cross shows over the white ground.
constexpr qint32 kFocusedOnWhite = 0x8080FF;    // light red
constexpr qint32 kUnfocusedOnWhite = 0x80FF80;  // light green

struct Cursor : MainWindowTest {
    void SetUp() override { open(writeXas("c.XAS", 400)); }
    // The view as its points alone make it.
    QImage pointsOnly()
    {
        // The cross stays away after this call, so a test that needs it again must set the cursor
        // anew.
        w().ClearCursor();
        return viewImage();
    }
};
}  // namespace

TEST_F(Cursor, DrawingAndErasingTheCrossLeavesThePointsAsTheyWere)
{
    const QImage points = pointsOnly();
    ASSERT_GT(CountColour(points, 0x000000), 300) << "the points are drawn";

    w().setXAScursor(150);
    EXPECT_NE(viewImage(), points) << "the cross is drawn into the view";
    EXPECT_GT(CountColour(viewImage(), kFocusedOnWhite), 500);
    // Small steps, jumps and both ends of the range follow one another without a repaint asked for
    // in between, so a cross that was not fully erased at one of these moves would show in the
    // comparison at the end.
    for (int k : {Qt::Key_Left, Qt::Key_9, Qt::Key_3, Qt::Key_Home, Qt::Key_End, Qt::Key_1}) key(k);
    w().view()->clearFocus();  // the cross changes colour in place
    // This move happens without the focus, so the cross is drawn and later erased in the other
    // colour.
    w().setXAScursor(20);
    EXPECT_EQ(pointsOnly(), points) << "no trace of any cross is left";
}

TEST_F(Cursor, FocusGivesTheCrossItsColour)
{
    EXPECT_EQ(w().CursorColor(), CursorFocusedColor);
    EXPECT_GT(CountColour(viewImage(), kFocusedOnWhite), 500);
    // An open menu takes the keys for a moment but leaves the focus where it was.
    QMenu* fileMenu = w().menuBar()->actions().first()->menu();
    fileMenu->popup(w().mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fileMenu));
    EXPECT_EQ(w().CursorColor(), CursorFocusedColor) << "menu open";
    fileMenu->close();
    EXPECT_EQ(w().CursorColor(), CursorFocusedColor) << "menu closed";
    key(Qt::Key_E, Qt::AltModifier);  // the menu bar takes the keys
    EXPECT_EQ(w().CursorColor(), CursorFocusedColor) << "menu opened from the keyboard";
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Escape);
    // The first Escape closes the popup and the second takes the menu bar out of its keyboard
    // mode; the focus check below relies on both.
    QTest::keyClick(w().menuBar(), Qt::Key_Escape);
    ASSERT_TRUE(w().view()->hasFocus());
    EXPECT_EQ(w().CursorColor(), CursorFocusedColor) << "menu left from the keyboard";
    EXPECT_GT(CountColour(viewImage(), kFocusedOnWhite), 500);
    w().view()->clearFocus();
    EXPECT_EQ(w().CursorColor(), CursorUnfocusedColor);
    // A count of zero shows that the old cross was replaced, not left beneath the new one.
    EXPECT_EQ(CountColour(viewImage(), kFocusedOnWhite), 0);
    EXPECT_GT(CountColour(viewImage(), kUnfocusedOnWhite), 500);
}

// Taking the cross away when none is drawn must not draw one.
TEST_F(Cursor, ClearingTwiceDrawsNothing)
{
    const QImage points = pointsOnly();
    w().ClearCursor();
    EXPECT_EQ(viewImage(), points);
}

TEST_F(Cursor, IsClampedToTheDrawnRangeWhileTheWindowIsActive)
{
    setUp([](Spectrum& s) {
        s.PlotFirst = 50;
        s.PlotLast = 300;
    });
    w().paintView();
    // With 50 to 300 drawn, 0 is raised to 50 and 301 is lowered to 300.
    w().setXAScursor(0);
    EXPECT_EQ(w().XAScursor(), 50);
    w().setXAScursor(301);
    EXPECT_EQ(w().XAScursor(), 300);
}

// Another view (the EXAFS window) moves the document's cursor: the readouts follow a point
// outside the drawn range, but no cross is drawn for it.
TEST_F(Cursor, OutsideTheDrawnRangeMovedElsewhereShowsOnlyTheReadouts)
{
    setUp([](Spectrum& s) { s.PlotLast = 300; });
    const Spectrum& s = w().spectrum();
    w().paintView();
    const QImage points = pointsOnly();
    w().setXAScursor(200);
    // The document's setter does not clamp as the window's does, so 350 stands although drawing
    // ends at 300. The cross drawn at 200 just before must vanish too, or the image would differ
    // from the points alone.
    doc.setCursor(350);
    EXPECT_EQ(w().XAScursor(), 350);
    EXPECT_EQ(viewImage(), points);
    EXPECT_EQ(w().energyReadout()->text(),
              QStringLiteral(" E = ") + ShortForm(s.Energy[350]) + QStringLiteral(" eV"));
    EXPECT_EQ(w().mueReadout()->text(), QStringLiteral(" \u00B5x = ") + ShortForm(s.Mue[350]));
}

TEST_F(Cursor, ReadoutTextsAsQuoted)
{
    setUp([](Spectrum& s) {
        s.Energy[10] = 8712.5f;
        s.Mue[10] = 0.3519875f;
        s.Angle[10] = 13.1f;
    });
    w().setXAScursor(10);
    EXPECT_EQ(w().energyReadout()->text(), QStringLiteral(" E = 8712.5 eV"));
    EXPECT_EQ(w().mueReadout()->text(), QStringLiteral(" µx = 0.3519875"));

    // The angle display, from the menu and back by a double-click on the readout.
    w().menus().viewAngle->trigger();
    EXPECT_TRUE(w().menus().viewAngle->isChecked());
    EXPECT_EQ(w().energyReadout()->text(), QStringLiteral(" θ = 13.1°"));
    EXPECT_EQ(w().energyReadout()->font().pointSizeF(), 10);
    EXPECT_EQ(w().energyReadout()->font().family(), QStringLiteral("Symbol"));
    QTest::mouseDClick(w().energyReadout(), Qt::LeftButton);
    EXPECT_FALSE(w().menus().viewAngle->isChecked());
    EXPECT_EQ(w().energyReadout()->text(), QStringLiteral(" E = 8712.5 eV"));
    EXPECT_EQ(w().energyReadout()->font().pointSizeF(), 9);

    // Counts of a raw measurement, in the general form of a single.
    setUp([](Spectrum& s) {
        // Both count arrays need bounds 1 to numPoints, like the other columns, because they are
        // indexed by the same point number.
        s.HasIntensity = true;
        s.IoRate.redim(1, s.numPoints());
        s.IRate.redim(1, s.numPoints());
        s.IoRate[10] = 123456.8f;
        s.IRate[10] = 1.5e-5f;
    });
    w().setXAScursor(10);
    EXPECT_EQ(w().ioReadout()->text(), QStringLiteral(" Io = 123456.8 cps"));
    EXPECT_EQ(w().iReadout()->text(), QStringLiteral(" I = 1.5E-05 cps"));
}

TEST_F(Cursor, AClickInAnUnfocusedViewFocusesItAndMovesToTheNearestEnergy)
{
    w().view()->clearFocus();
    const PlotSurface& v = w().viewSurface();
    const Spectrum& s = w().spectrum();
    // px counts from the plot's inner edge, while the click is given in widget coordinates, so the
    // border is added for the click but not for PointAtPixel. Cutting px to a whole pixel can pick
    // a neighbour, hence the tolerance of one point.
    const int px = int(v.toPixelX(s.Energy[123]));
    QTest::mouseClick(w().view(), Qt::LeftButton, {}, QPoint(px + v.Border(), 40));
    EXPECT_TRUE(w().view()->hasFocus());
    EXPECT_EQ(w().CursorColor(), CursorFocusedColor);
    EXPECT_EQ(w().XAScursor(), PointAtPixel(v, s, px));
    EXPECT_NEAR(w().XAScursor(), 123, 1);
}

TEST_F(Cursor, CtrlUpPushesAPointToTheTopAndNoFurther)
{
    const Spectrum& s = w().spectrum();
    ASSERT_FALSE(s.IsChanged);
    int top = 1;
    for (int i = 1; i <= s.numPoints(); ++i)
        if (s.Mue[i] > s.Mue[top]) top = i;
    w().setXAScursor(top);
    // Repeated presses run the point against the limit; the exact comparison below holds because
    // the value ends on the scale's top itself, not a step short of it or beyond.
    for (int i = 0; i < 20; ++i) key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(s.Mue[top], w().viewSurface().ScaleTop());
    EXPECT_EQ(s.PointColor[top], PointCorrected);
    EXPECT_TRUE(s.IsChanged);
    // The cross passes through this very point and would hide its colour from pixelAt.
    w().ClearCursor();
    EXPECT_EQ(w().viewSurface().pixelAt(s.Energy[top], s.Mue[top]), PointCorrected);
}

TEST_F(Cursor, CtrlDownStopsAtTheLowestPixelRowStillShown)
{
    const Spectrum& s = w().spectrum();
    w().setXAScursor(5);
    const float before = s.Mue[5];
    // Mu-x grows upward while pixel rows count downward, so ScaleHeight is negative. The minus
    // sign in the expected value therefore makes the drop positive: a scale height of -2 over 400
    // rows would give 0.005 a press.
    key(Qt::Key_Down, Qt::ControlModifier);
    const PlotSurface& v = w().viewSurface();
    // One step is the scale height over the view's height in the window, its frame included.
    EXPECT_NEAR(double(before - s.Mue[5]), -1.0 / v.OuterHeight() * double(v.ScaleHeight()), 1e-6);
    for (int i = 0; i < 400; ++i) key(Qt::Key_Down, Qt::ControlModifier);
    w().ClearCursor();
    EXPECT_EQ(int(v.toPixelY(s.Mue[5])), v.pixelHeight() - 1);
    EXPECT_EQ(v.pixelAt(s.Energy[5], s.Mue[5]), PointCorrected) << "the point stays in sight";
}

TEST_F(Cursor, AChiSetAtAPointIsCarriedBackIntoMuAndRescalesWhenItLeavesTheView)
{
    const int i = 250;
    setUp([i](Spectrum& s) {
        for (FloatArray* a : {&s.WaveNo, &s.Chi, &s.ChiOrg, &s.MueBack}) a->redim(1, s.numPoints());
        // With a wave number of 2 the divisor in the sums below is 2 cubed, 8, and the background
        // of 1 is added afterwards.
        s.WaveNo[i] = 2;
        s.MueBack[i] = 1.0f;
    });
    const Spectrum& s = w().spectrum();
    w().setXAScursor(i);
    ASSERT_TRUE(doc.setChiAt(i, 0.8f));  // mu-x = 0.8 / 8 + 1 = 1.1, inside the view
    EXPECT_FLOAT_EQ(s.Mue[i], 1.1f);
    EXPECT_EQ(s.PointColor[i], PointCorrected);
    EXPECT_TRUE(s.IsChanged);
    const float oldTop = w().viewSurface().ScaleTop();

    ASSERT_TRUE(doc.setChiAt(i, 80));  // mu-x = 11, far above the view: the view is rescaled to show it
    EXPECT_FLOAT_EQ(s.Mue[i], 11.0f);
    // The flag is already down here, so the rescale was carried out within setChiAt and is not
    // left waiting.
    EXPECT_FALSE(w().viewState().NeedRescale);
    EXPECT_GT(w().viewSurface().ScaleTop(), oldTop);
    EXPECT_EQ(w().XAScursor(), i);
}
