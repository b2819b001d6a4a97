/*
 * Checks how a Spectrum is painted into the view, by comparing image pixels with places computed
 * from the view's own scale. The fixture holds the parent surface, the view, the spectrum and the
 * view state; a test fills the spectrum, calls paint and reads pixels back. The first paint sets
 * the scale and the value ranges in the state, and later paints keep them until NeedRescale is set
 * again. The cursor cross, single-point redraw and click lookup tests all work on the scale that
 * such a paint has left behind.
 */
#include "plot/CrossCursor.h"
#include "plot/XasView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
qint32 at(const PlotSurface& s, int px, int py) { return ToVbColor(s.image().pixel(px, py)); }

int countColour(const PlotSurface& s, qint32 colour)
{
    int n = 0;
    for (int y = 0; y < s.pixelHeight(); ++y)
        for (int x = 0; x < s.pixelWidth(); ++x)
            n += at(s, x, y) == colour;
    return n;
}

// The main window's view: 546 x 299 outer pixels at (46, 25) of a 600 x 360 window.
struct View : ::testing::Test {
    PlotSurface parent{600, 360};
    PlotSurface view;
    Spectrum s;
    SpectrumViewState st;

    View() { view.setPlace(46, 25, 546, 299); }

    // n points from 7000 eV, 2 eV apart; mu-x a rising line, Io falling, I rising.
    void fill(int n, bool intensities)
    {
        // The arrays count from 1. PointColor is only redimensioned, and tests rely on its fresh
        // entries reading as PointNormal.
        s.dimensionPoints(n, intensities, false);
        s.PointColor.redim(1, n);
        for (int i = 1; i <= n; ++i) {
            s.Energy[i] = 7000 + 2.0f * (i - 1);
            s.Mue[i] = 0.2f + 0.01f * i;
            if (intensities) {
                s.IoRate[i] = 1000 - 5.0f * i;
                s.IRate[i] = 100 + 3.0f * i;
            }
        }
        s.HasIntensity = intensities;
        s.PlotFirst = 1;
        s.PlotLast = n;
    }
    // Uses the view's current scale, so the result means something only after a paint has set it.
    QPoint pixelOf(float x, float y) const
    {
        return {static_cast<int>(std::floor(view.toPixelX(x))), static_cast<int>(std::floor(view.toPixelY(y)))};
    }
    // Where the overlay puts a value v of 0..1.05 (0 at the bottom edge, 1.05 at the top).
    int overlayRow(double v) const { return static_cast<int>(std::floor((1.05 - v) / 1.05 * view.pixelHeight())); }
    // The overlay computes in singles, so a value may fall a row off the exact one.
    bool nearRow(int x, int y, qint32 colour) const
    {
        // The row check comes before the pixel read because a value near an edge has a
        // neighbouring row outside the image.
        for (int r = y - 1; r <= y + 1; ++r)
            if (r >= 0 && r < view.pixelHeight() && at(view, x, r) == colour)
                return true;
        return false;
    }
    bool paint() { return PaintSpectrum(view, parent, s, st); }
};
}  // namespace

TEST_F(View, EachPointIsItsStateColourAtItsPlace)
{
    fill(50, false);
    s.PointColor[10] = PointDeleted;
    s.PointColor[20] = PointCorrected;
    s.PointColor[30] = 0x0000FF;  // any 0xBBGGRR colour is drawn as such: red
    ASSERT_TRUE(paint());
    for (int i = 1; i <= 50; ++i) {
        const QPoint p = pixelOf(s.Energy[i], s.Mue[i]);
        EXPECT_EQ(at(view, p.x(), p.y()), s.PointColor[i]) << i;
    }
    EXPECT_EQ(view.image().pixel(pixelOf(s.Energy[10], s.Mue[10])), qRgb(0xCC, 0xCC, 0xCC));
    EXPECT_EQ(view.image().pixel(pixelOf(s.Energy[20], s.Mue[20])), qRgb(0, 0xFF, 0xFF));
    EXPECT_EQ(view.image().pixel(pixelOf(s.Energy[30], s.Mue[30])), qRgb(0xFF, 0, 0));
    // The first and the last point are inside the view.
    EXPECT_EQ(pixelOf(s.Energy[50], 0).x(), view.pixelWidth() - 1);
    EXPECT_FALSE(st.IsBusy);
    EXPECT_FALSE(st.NeedRescale);
    // The state keeps the bare data range, here 0.21 to 0.70; the margin is added in the scale
    // alone.
    EXPECT_FLOAT_EQ(st.MueMin, s.Mue[1]);
    EXPECT_FLOAT_EQ(st.MueMax, s.Mue[50]);
    EXPECT_EQ(countColour(view, IoPointColor) + countColour(view, IPointColor), 0)
        << "no intensities, no overlay (a spectrum file)";
}

TEST_F(View, IoAndIAreBlueAndMagentaBehindMuX)
{
    fill(50, true);
    // Point 25's mu-x stands where its Io pixel is, so mu-x must win there.
    ASSERT_TRUE(paint());
    EXPECT_FLOAT_EQ(st.IoMax, s.IoRate[1]);
    EXPECT_FLOAT_EQ(st.IMin, 0);  // I is positive: its range starts at 0
    EXPECT_FLOAT_EQ(st.IMax, s.IRate[50]);
    const float ioValue = s.IoRate[25] / st.IoMax;
    // Needs the first paint for IoMax and the scale. Io is 875 / 995 = 0.879 of its maximum, which
    // is row 48; the half aims mu x at the middle of that row, so rounding cannot move it to a
    // neighbour.
    s.Mue[25] = static_cast<float>(view.toUserY(overlayRow(ioValue) + 0.5));
    s.PointColor[26] = PointCorrected;
    ASSERT_TRUE(paint());

    for (int i = 1; i <= 50; ++i) {
        const QPoint mu = pixelOf(s.Energy[i], s.Mue[i]);
        EXPECT_EQ(at(view, mu.x(), mu.y()), s.PointColor[i]) << i;
        const int io = overlayRow(s.IoRate[i] / st.IoMax);
        const int in = overlayRow((s.IRate[i] - st.IMin) / (st.IMax - st.IMin));
        if (std::abs(io - mu.y()) > 1) {
            EXPECT_TRUE(nearRow(mu.x(), io, IoPointColor)) << i;
        }
        if (std::abs(in - mu.y()) > 1 && std::abs(in - io) > 1) {
            EXPECT_TRUE(nearRow(mu.x(), in, IPointColor)) << i;
        }
    }
    EXPECT_EQ(pixelOf(s.Energy[25], s.Mue[25]).y(), overlayRow(ioValue));
    EXPECT_EQ(at(view, pixelOf(s.Energy[25], 0).x(), overlayRow(ioValue)), PointNormal);
    // The overlay has its own range of 0 to 1.05, and pixelOf would be wrong if that were left
    // set. The top is 0.70 + 0.03 * 0.49, about 0.715.
    EXPECT_FLOAT_EQ(view.ScaleTop(), st.MueMax + 0.03f * (st.MueMax - st.MueMin)) << "the scale is back";
}

TEST_F(View, IntensityRangesAreGuardedAndKeptUntilTheNextRescale)
{
    fill(20, true);
    for (int i = 1; i <= 20; ++i) {
        s.IoRate[i] = 0;
        s.IRate[i] = -50;  // after a dark-current subtraction
    }
    ASSERT_TRUE(paint());
    EXPECT_FLOAT_EQ(st.IoMax, 1);
    EXPECT_FLOAT_EQ(st.IMin, -50);
    EXPECT_FLOAT_EQ(st.IMax, -49);
    // If IMin followed to -80, the other points at -50 would rise from the bottom edge and change
    // their columns too.
    s.IRate[5] = -80;  // out of the range, but no rescale asked for
    const QImage first = view.image().copy();
    ASSERT_TRUE(paint());
    EXPECT_FLOAT_EQ(st.IMin, -50);
    const QImage second = view.image().copy();
    const int x5 = pixelOf(s.Energy[5], 0).x();
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            if (x != x5) {
                ASSERT_EQ(first.pixel(x, y), second.pixel(x, y)) << "only point 5's column changes";
            }

    // So large a negative I that adding 1 changes nothing still gets a range: a point that later
    // rises into it is drawn (all equal, they lie on the bottom edge, just outside the view).
    for (int i = 1; i <= 20; ++i)
        s.IRate[i] = -3e9f;
    st.NeedRescale = true;
    ASSERT_TRUE(paint());
    // Floats near 3e9 are 256 apart. The range must span more than one such step, or the midpoint
    // taken next would round to one of its ends.
    EXPECT_GT(st.IMax, st.IMin);
    s.IRate[5] = 0.5f * (st.IMin + st.IMax);
    ASSERT_TRUE(paint());
    EXPECT_TRUE(nearRow(x5, overlayRow(0.5), IPointColor));
}

TEST_F(View, BusyPaintReturnsAtOnce)
{
    fill(10, true);
    st.IsBusy = true;
    parent.setPixel(3, 3, 0x0000FF);
    int cursorCalls = 0;
    // A refused paint must leave no trace: the busy flag stays with whoever set it, the rescale
    // stays pending for the next paint, and neither surface is touched.
    EXPECT_FALSE(PaintSpectrum(view, parent, s, st, [&] { ++cursorCalls; }));
    EXPECT_TRUE(st.IsBusy);
    EXPECT_TRUE(st.NeedRescale);
    EXPECT_EQ(cursorCalls, 0);
    EXPECT_EQ(countColour(view, 0xFFFFFF), view.pixelWidth() * view.pixelHeight());
    EXPECT_EQ(at(parent, 3, 3), 0x0000FF);
}

TEST_F(View, PaintRedrawsTheCrossWhileBusy)
{
    fill(30, true);
    bool busyInside = false;
    PlotScale scaleInside;
    // The callback runs after the scale is final, so a cross drawn in it lands where later calls
    // will find it, and before IsBusy is cleared.
    EXPECT_TRUE(PaintSpectrum(view, parent, s, st, [&] {
        busyInside = st.IsBusy;
        scaleInside = view.scale();
    }));
    EXPECT_TRUE(busyInside);
    EXPECT_FALSE(st.IsBusy);
    EXPECT_EQ(scaleInside, view.scale());
}

TEST_F(View, CursorCrossDrawnTwiceLeavesThePictureAsPainted)
{
    fill(40, true);
    ASSERT_TRUE(paint());
    const QImage painted = view.image().copy();
    const PlotScale scale = view.scale();
    DrawCursorCross(view, scale, s.Energy[12], s.Mue[12], CursorFocusedColor);
    EXPECT_NE(view.image(), painted);
    const QPoint p = pixelOf(s.Energy[12], s.Mue[12]);
    // The horizontal and the vertical line both invert the crossing pixel, which gives back its
    // old colour.
    EXPECT_EQ(at(view, p.x(), p.y()), PointNormal) << "the crossing is put twice: the point shows";
    EXPECT_EQ(at(view, view.pixelWidth() - 1, p.y()), 0x8080FF) << "light red to the right edge";
    EXPECT_EQ(at(view, p.x(), 0), 0x8080FF) << "and from the top";
    EXPECT_EQ(at(view, p.x(), view.pixelHeight() - 1) != 0xFFFFFF, true);
    // The same scale, position and colour are needed to erase the cross, since the second drawing
    // undoes the first pixel by pixel.
    DrawCursorCross(view, scale, s.Energy[12], s.Mue[12], CursorFocusedColor);
    EXPECT_EQ(view.image(), painted);
    EXPECT_EQ(view.pen(), PlotSurface::Pen::Xor);
}

TEST_F(View, OnePointOrEqualValuesAreShownInTheMiddle)
{
    fill(1, true);
    ASSERT_TRUE(paint());
    const QPoint p = pixelOf(s.Energy[1], s.Mue[1]);
    EXPECT_NEAR(p.x(), view.pixelWidth() / 2, 2);
    // A margin of 3% is added at the top only, so the middle value lies 0.53 / 1.03 = 0.515 of the
    // way down, about row 153.
    EXPECT_NEAR(p.y(), view.pixelHeight() * 0.515, 3);
    EXPECT_EQ(at(view, p.x(), p.y()), PointNormal);

    fill(30, false);
    for (int i = 1; i <= 30; ++i)
        s.Mue[i] = 0;
    // The first paint cleared the flag; without setting it the scale of the single point would
    // stay.
    st.NeedRescale = true;
    ASSERT_TRUE(paint());
    EXPECT_TRUE(std::isfinite(view.ScaleHeight()));
    // The height is bottom minus top, negative because y grows upward.
    EXPECT_LT(view.ScaleHeight(), 0);
    for (int i = 1; i <= 30; ++i)
        EXPECT_EQ(at(view, pixelOf(s.Energy[i], 0).x(), pixelOf(0, 0).y()), PointNormal) << i;

    s.Energy.fill(7100);  // all at one energy: one column
    st.NeedRescale = true;
    ASSERT_TRUE(paint());
    // A scale of no width maps nothing, so equal energies must still be given some width.
    EXPECT_GT(view.ScaleWidth(), 0);
}

TEST_F(View, RangeBeyondTheArraysDrawsWhatIsThere)
{
    fill(10, true);
    s.PlotFirst = -3;
    s.PlotLast = 40;
    s.IRate.redimPreserve(1, 5);  // arrays out of step
    ASSERT_TRUE(paint());
    EXPECT_EQ(countColour(view, PointNormal) >= 10, true);
    EXPECT_EQ(countColour(view, IPointColor), 5);

    s = Spectrum{};  // nothing loaded
    st.NeedRescale = true;
    int cursorCalls = 0;
    EXPECT_TRUE(PaintSpectrum(view, parent, s, st, [&] { ++cursorCalls; }));
    // An empty spectrum still counts as painted, yet there is no point to put a cross on.
    EXPECT_EQ(cursorCalls, 0);
    EXPECT_EQ(countColour(view, 0xFFFFFF), view.pixelWidth() * view.pixelHeight());
}

TEST_F(View, NotFiniteValuesAreLeftOut)
{
    fill(10, true);
    // The very first value is NaN, so a range search that starts from it would never leave NaN.
    // Two of the ten mu x values cannot be placed, which leaves eight.
    s.Mue[1] = NAN;
    s.Mue[4] = INFINITY;
    s.IoRate[2] = NAN;
    ASSERT_TRUE(paint());
    EXPECT_GE(countColour(view, PointNormal), 8);
}

TEST_F(View, ErasingAndRedrawingOnePoint)
{
    fill(20, false);
    ASSERT_TRUE(paint());
    const QPoint p = pixelOf(s.Energy[7], s.Mue[7]);
    ErasePoint(view, s, 7);
    EXPECT_EQ(at(view, p.x(), p.y()), 0xFFFFFF);
    // DrawPoint takes the colour from the spectrum at the time of the call, so it must be changed
    // first.
    s.PointColor[7] = PointCorrected;
    DrawPoint(view, s, 7);
    EXPECT_EQ(at(view, p.x(), p.y()), PointCorrected);
    // Index 99 is past the 20 points and 0 is before the first, as the arrays start at 1.
    DrawPoint(view, s, 99);  // not a point: nothing
    ErasePoint(view, s, 0);
}

TEST_F(View, ClickPicksThePointOfNearestEnergy)
{
    fill(100, false);
    s.PlotFirst = 11;
    s.PlotLast = 60;
    ASSERT_TRUE(paint());
    for (int i : {11, 12, 30, 59, 60}) {
        // The 50 plotted points are about 11 pixels apart, so half a pixel cannot reach a
        // neighbour.
        const double px = view.toPixelX(s.Energy[i]) + 0.5;
        EXPECT_EQ(PointAtPixel(view, s, px), i);
    }
    // 20 pixels is about 3.6 eV, which is nearer to point 9 than to 11, but the search stays
    // within PlotFirst to PlotLast.
    EXPECT_EQ(PointAtPixel(view, s, -20), 11);
    EXPECT_EQ(PointAtPixel(view, s, view.pixelWidth() + 20), 60);
}
