/*
 * Checks drawing on a PlotSurface by reading its image back pixel by pixel. The tests make a small
 * surface, set a scale, pen or font where needed, draw in user units, and compare single pixels or
 * the number of pixels that are no longer white. Scale, pen, font and the current position are
 * state of the surface, so they must be set before the drawing they are to affect. The tests rely
 * on a fresh surface being white and on user units being pixels until setScale is called.
 */
#include "plot/PlotSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
qint32 at(const PlotSurface& s, int px, int py) { return ToVbColor(s.image().pixel(px, py)); }

int countNot(const PlotSurface& s, qint32 colour)
{
    int n = 0;
    for (int y = 0; y < s.pixelHeight(); ++y)
        for (int x = 0; x < s.pixelWidth(); ++x)
            n += at(s, x, y) != colour;
    return n;
}
}  // namespace

TEST(PlotSurface, ColoursAreBlueGreenRedFromTheHighByteDown)
{
    EXPECT_EQ(VbColor(0xFF0000), QColor(0, 0, 255));    // blue
    EXPECT_EQ(VbColor(0xFF00FF), QColor(255, 0, 255));  // magenta
    EXPECT_EQ(VbColor(0xFFFF00), QColor(0, 255, 255));  // cyan
    EXPECT_EQ(VbColor(0x8080FF), QColor(255, 128, 128));
    // Red goes into the lowest byte, so the bytes of 0x123456 come out in reverse.
    EXPECT_EQ(ToVbColor(qRgb(0x12, 0x34, 0x56)), 0x563412);
}

TEST(PlotSurface, UserScaleWithYUpPutsPixelsAtTheirPlace)
{
    PlotSurface s(100, 50);
    s.setScale(10, 5, 20, 0);  // x 10..20 rightward, y 5 at the top down to 0
    // A pixel is 0.1 unit wide and high here, and a fraction rounds down: x 19.95 lies 99.5 pixels
    // from the left and lands in column 99, y 0.05 lies 49.5 from the top and lands in row 49.
    struct Case {
        float x, y;
        int px, py;
    } cases[] = {{10, 5, 0, 0}, {19.95f, 0.05f, 99, 49}, {15, 2.5f, 50, 25}, {10.15f, 4.85f, 1, 1}};
    for (const Case& c : cases) {
        s.clear();
        s.setPixel(c.x, c.y, 0x0000FF);
        EXPECT_EQ(at(s, c.px, c.py), 0x0000FF) << c.x << "," << c.y;
        EXPECT_EQ(countNot(s, 0xFFFFFF), 1);
        EXPECT_EQ(s.pixelAt(c.x, c.y), 0x0000FF);
    }
    EXPECT_DOUBLE_EQ(s.toUserX(50), 15);
    // Pixel row 50 is one past the last row, which is exactly the bottom edge of the scale.
    EXPECT_DOUBLE_EQ(s.toUserY(50), 0);
}

TEST(PlotSurface, PointsOutsideOrNotFiniteDrawNothingAndFarLinesAreClipped)
{
    PlotSurface s(20, 20);
    s.setScale(0, 1, 1, 0);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float v : {inf, -inf, nan}) {
        s.setPixel(v, 0.5f, 0);
        s.setPixel(0.5f, v, 0);
        s.lineRel(v, 0.5f, 0.5f, 0, 0);
        s.lineRel(0.5f, 0.5f, v, v, 0);
    }
    // These lie just past an edge: -0.01 is pixel -0.2, which must not be cut to column 0, and 1.0
    // is column 20, one past the last.
    s.setPixel(-0.01f, 0.5f, 0);
    s.setPixel(1.0f, 0.5f, 0);
    s.setPixel(0.5f, 1.01f, 0);
    EXPECT_EQ(countNot(s, 0xFFFFFF), 0);

    s.lineRel(0.5f, 0.5f, 1e30f, 0, 0);  // to the right edge, without stepping to 1e30
    s.lineRel(0.5f, 0.5f, -1e30f, 0, 0);
    // Both lines start in column 10, one covering 10 to 19 and the other running down to 0, so the
    // row has 20 distinct pixels.
    EXPECT_EQ(countNot(s, 0xFFFFFF), 20);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(at(s, x, 10), 0);

    s.clear();
    s.setScale(0, 1, 0, 0);  // a scale of no extent maps nothing
    s.setPixel(0, 0, 0);
    s.lineRel(0, 0, 1, 1, 0);
    EXPECT_EQ(countNot(s, 0xFFFFFF), 0);
}

TEST(PlotSurface, LineLeavesItsLastPixelSoContinuingLinesMeetOnce)
{
    PlotSurface s(10, 10);
    s.setPen(PlotSurface::Pen::Xor);
    // Exclusive-or makes an overlap visible: if the first line also drew its end pixel 5, the
    // second would invert it back to white.
    s.lineRel(2, 5, 3, 0, 0xFFFFFF);  // pixels 2, 3, 4
    s.lineRel(5, 5, 3, 0, 0xFFFFFF);  // pixels 5, 6, 7
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(at(s, x, 5), x >= 2 && x <= 7 ? 0x000000 : 0xFFFFFF) << x;
    // The position moves to the end point, 5 + 3, although that pixel itself is not drawn.
    EXPECT_EQ(s.CurrentX, 8);
    s.lineRel(3, 3, 0, 0, 0xFFFFFF);  // a line of no length draws nothing
    EXPECT_EQ(at(s, 3, 3), 0xFFFFFF);
}

TEST(PlotSurface, ExclusiveOrTwiceRestoresTheImageExactly)
{
    PlotSurface s(60, 40);
    s.setScale(-1, 1, 1, -1);
    for (int i = 0; i < 60; ++i)
        s.setPixel(-1 + i / 30.0f, std::sin(i / 5.0f) * 0.9f, i * 0x030507);
    const QImage before = s.image().copy();
    s.setPen(PlotSurface::Pen::Xor);
    for (int pass = 0; pass < 2; ++pass) {
        s.lineRel(-1, 0.3f, 2, 0, 0x7F7F00);
        s.lineRel(0.25f, 1, 0, -2, 0x7F7F00);
        s.lineRel(-0.9f, -0.8f, 1.7f, 1.3f, 0x7F007F);
        s.setPixel(0.5f, 0.5f, 0x123456);
        // Without this check the final comparison would also pass if nothing had been drawn at
        // all.
        if (pass == 0) {
            EXPECT_NE(s.image(), before);
        }
    }
    EXPECT_EQ(s.image(), before);
}

TEST(PlotSurface, ExclusiveOrOnWhiteShowsTheComplement)
{
    PlotSurface s(10, 10);
    s.setPen(PlotSurface::Pen::Xor);
    s.lineRel(0, 2, 10, 0, 0x7F7F00);
    s.lineRel(0, 4, 10, 0, 0x7F007F);
    // White is 0xFFFFFF, and 0xFFFFFF xor 0x7F7F00 leaves 0x8080FF.
    EXPECT_EQ(at(s, 5, 2), 0x8080FF);  // light red
    EXPECT_EQ(at(s, 5, 4), 0x80FF80);  // light green
}

TEST(PlotSurface, PrintAdvancesByTheTextWidthAndDrawsInk)
{
    PlotSurface s(200, 40);
    s.setFont(QStringLiteral("Arial"), 9);
    const float w = s.textWidth(QStringLiteral("7050"));
    // The bounds are loose because font metrics differ from machine to machine.
    EXPECT_GT(w, 15);
    EXPECT_LT(w, 40);
    EXPECT_GT(s.textHeight(), 9);
    s.CurrentX = 10;
    s.CurrentY = 5;
    s.print(QStringLiteral("7050"));
    EXPECT_FLOAT_EQ(s.CurrentX, 10 + w);
    EXPECT_EQ(s.CurrentY, 5);
    EXPECT_GT(countNot(s, 0xFFFFFF), 20);
    // Ink stays within the text's box.
    for (int y = 0; y < s.pixelHeight(); ++y) {
        for (int x = 0; x < s.pixelWidth(); ++x) {
            if (at(s, x, y) == 0xFFFFFF)
                continue;
            EXPECT_GE(x, 9);
            EXPECT_LE(x, 11 + w);
            // CurrentY is the top of the text and not its baseline, so no ink may appear above row
            // 5.
            EXPECT_GE(y, 5);
            EXPECT_LE(y, 6 + s.textHeight());
        }
    }
}

TEST(PlotSurface, FontSizeOfNothingIsStillAFont)
{
    PlotSurface s(20, 20);
    // NaN fails every comparison, so a plain test for size <= 0 would let it through.
    for (float size : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        s.setFont(QString(), size);
        EXPECT_GT(s.textHeight(), 0);
        s.print(QStringLiteral("x"));
    }
}

TEST(PlotSurface, PlaceInParentSizesTheClientArea)
{
    PlotSurface s;
    s.setPlace(46, 25, 546, 299);
    // The place is the outer size, and the client area loses 2 pixels each way: 546 gives 544, 299
    // gives 297.
    EXPECT_EQ(s.pixelWidth(), 544);
    EXPECT_EQ(s.pixelHeight(), 297);
    EXPECT_EQ(s.Left(), 46);
    EXPECT_EQ(s.OuterHeight(), 299);
    s.setPlace(0, 0, 1, 1);
    // Taking 2 from an outer size of 1 would be negative, so the client area stops at one pixel.
    EXPECT_EQ(s.pixelWidth(), 1);
}
