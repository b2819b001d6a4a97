#include "plot/PlotEngine.h"

#include "base/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {
const float Inf = std::numeric_limits<float>::infinity();
const float NaN = std::numeric_limits<float>::quiet_NaN();

qint32 at(const PlotSurface& s, int px, int py) { return ToVbColor(s.image().pixel(px, py)); }

// Columns [x0, x1) and rows [y0, y1) of a surface hold only its back colour.
bool blank(const PlotSurface& s, int x0, int y0, int x1, int y1)
{
    for (int y = std::max(0, y0); y < std::min(y1, s.pixelHeight()); ++y)
        for (int x = std::max(0, x0); x < std::min(x1, s.pixelWidth()); ++x)
            if (at(s, x, y) != s.BackColor())
                return false;
    return true;
}

// The smallest rectangle holding every pixel within `area` that is not white.
QRect inkBox(const QImage& image, const QRect& area)
{
    QRect box;
    for (int y = std::max(0, area.top()); y <= std::min(area.bottom(), image.height() - 1); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(area.right(), image.width() - 1); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

// A view of 400 x 200 outer pixels at (80, 20) in a 520 x 280 parent, as in the main window.
struct Axes : ::testing::Test {
    PlotSurface parent{520, 280};
    PlotSurface view;
    AxisLabel none;
    Axes() { view.setPlace(80, 20, 400, 200); }
    int col(float x) const { return static_cast<int>(std::floor(view.toPixelX(x))); }
    int row(float y) const { return static_cast<int>(std::floor(view.toPixelY(y))); }
};
}  // namespace

TEST(PlotEngine, TickStepGivesAHandfulOfTicks)
{
    struct Case {
        float span, step;
    } cases[] = {{600, 100}, {500, 50}, {150, 20}, {100, 10}, {0.37f, 0.05f}, {377.6f, 50},
                 {1000, 100}, {0.001f, 0.0001f}, {9.9f, 1}, {2, 0.2f}, {1e-20f, 1e-21f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TickStep(c.span), c.step) << c.span;
}

TEST(PlotEngine, TickStepAndDecadeOfHaveNoAnswerForNothing)
{
    for (float v : {0.0f, -0.0f, Inf, -Inf, NaN}) {
        EXPECT_EQ(DecadeOf(v), 0) << v;
        EXPECT_EQ(TickStep(v), 0) << v;
    }
    EXPECT_EQ(TickStep(1e-45f), 0) << "a tenth of the smallest single";
}

TEST(PlotEngine, DecadeOfIsThePowerOfTenOfTheMagnitude)
{
    struct Case {
        float x, decade;
    } cases[] = {{1000, 1000}, {999, 100}, {1001, 1000}, {0.001f, 0.001f}, {0.37f, 0.1f},
                 {-377.6f, 100}, {1e30f, 1e30f}, {1, 1}, {9.999999f, 1}, {1e-38f, 1e-38f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DecadeOf(c.x), c.decade) << c.x;
}

TEST(PlotEngine, ExactDoubleIsTheValueAsPrinted)
{
    EXPECT_EQ(ExactDouble(0.1f), 0.1);
    EXPECT_EQ(ExactDouble(7012.3f), 7012.3);
    EXPECT_EQ(ExactDouble(-0.003f), -0.003);
    EXPECT_EQ(ExactDouble(1e-5f), 1e-5);
    EXPECT_EQ(ExactDouble(0), 0);
    EXPECT_TRUE(std::isinf(ExactDouble(Inf)));
}

TEST(PlotEngine, MinMaxOfSpansFirstToLastOnly)
{
    FloatArray a(1, 6);
    const float v[] = {5, 3, 9, -2, 7, 100};
    for (int i = 1; i <= 6; ++i)
        a[i] = v[i - 1];
    struct Case {
        int first, last;
        float min, max;
    } cases[] = {{1, 5, -2, 9}, {2, 2, 3, 3}, {5, 6, 7, 100}, {0, 9, -2, 100}, {4, 3, 0, 0}, {7, 9, 0, 0}};
    for (const Case& c : cases) {
        const MinMax m = MinMaxOf(a, c.first, c.last);
        EXPECT_EQ(m.Min, c.min) << c.first << ".." << c.last;
        EXPECT_EQ(m.Max, c.max) << c.first << ".." << c.last;
    }
}

TEST(PlotEngine, NominalRangeWidensOnlyARangeOfNoWidth)
{
    struct Case {
        float lo, hi, wantLo, wantHi;
    } cases[] = {{7000, 7000, 6965, 7035},  {0, 0, -0.5f, 0.5f},  {-2, -2, -2.01f, -1.99f},
                 {1, 2, 1, 2},              {2, 1, 2, 1},         {NaN, NaN, -0.5f, 0.5f},
                 {Inf, 3, 2.985f, 3.015f},  {1e-44f, 1e-44f, -0.5f, 0.5f}};
    for (const Case& c : cases) {
        float lo = c.lo, hi = c.hi;
        NominalRange(lo, hi);
        EXPECT_FLOAT_EQ(lo, c.wantLo) << c.lo << ".." << c.hi;
        EXPECT_FLOAT_EQ(hi, c.wantHi) << c.lo << ".." << c.hi;
    }
    float lo = 3.4e38f, hi = 3.4e38f;
    NominalRange(lo, hi);
    EXPECT_LT(lo, hi);
    EXPECT_TRUE(std::isfinite(hi));
}

TEST(PlotEngine, MeasureAxisLabelSkipsTheMarkupAndMeasuresScriptsSmaller)
{
    PlotSurface p(100, 100);
    const QString k = QStringLiteral("k"), three = QStringLiteral("3"), chi = QStringLiteral("\u03C7");
    p.setFont(QStringLiteral("Arial"), 20);
    const float normal = p.textWidth(k) + p.textWidth(chi);
    p.setFontSize(15);
    const float script = p.textWidth(three);

    const AxisLabel label{QStringLiteral("k^3@\u03C7"), QStringLiteral("Arial"), 20};
    EXPECT_FLOAT_EQ(MeasureAxisLabel(label, p), normal + script);
    const AxisLabel sub{QStringLiteral("k_3@\u03C7"), QStringLiteral("Arial"), 20};
    EXPECT_FLOAT_EQ(MeasureAxisLabel(sub, p), normal + script);
    EXPECT_FALSE(p.FontItalic());
    EXPECT_EQ(MeasureAxisLabel(AxisLabel{}, p), 0);
    // A character outside the basic plane is measured whole, not as two halves.
    const AxisLabel wide{QString::fromUtf8("\xF0\x9D\x9C\x92"), QStringLiteral("Arial"), 20};
    p.setFontSize(20);
    EXPECT_FLOAT_EQ(MeasureAxisLabel(wide, p), p.textWidth(wide.Text));
}

TEST(PlotEngine, DrawAxisLabelPrintsItalicTitleScriptsAndUprightUnit)
{
    PlotSurface p(300, 60);
    p.CurrentX = 10;
    p.CurrentY = 20;
    DrawAxisLabel(p, AxisLabel{QStringLiteral("k^3@\u03C7"), QStringLiteral("Arial"), 10},
                  AxisLabel{QStringLiteral("\u00C5^-3"), QStringLiteral("Arial"), 10});
    EXPECT_FALSE(p.FontItalic());
    EXPECT_GT(p.CurrentX, 10 + 20);
    EXPECT_FALSE(blank(p, 10, 18, 80, 40));
    EXPECT_TRUE(blank(p, 0, 0, 300, 17)) << "a superscript rises 2 pixels, no more";
    EXPECT_TRUE(blank(p, 0, 45, 300, 60));

    // The same picture put together from plain prints, one character at a time: italic k,
    // upright 8-point 3 two pixels up, italic χ on the base line, then "/" in Arial and the
    // upright unit with its raised -3. A subscript drops by a quarter of the height of its
    // label's whole text at the reduced size, plus one pixel.
    const QString arial = QStringLiteral("Arial");
    const float drop = std::numeric_limits<float>::quiet_NaN();
    struct Part {
        float size;
        bool italic;
        float dy;  // from the base print height, or drop
        const char* text;
        bool ofUnit = false;
    };
    struct Case {
        AxisLabel title, unit;
        std::vector<Part> parts;
    } cases[] = {
        {{QStringLiteral("k^3@\u03C7"), arial, 10}, {QStringLiteral("\u00C5^-3"), arial, 10},
         {{10, true, 0, "k"}, {8, false, -2, "3"}, {10, true, 0, "\u03C7"}, {10, false, 0, "/"},
          {10, false, 0, "\u00C5"}, {8, false, -2, "-"}, {8, false, -2, "3"}}},
        {{QStringLiteral("I_0@t"), arial, 10}, {},
         {{10, true, 0, "I"}, {8, false, drop, "0"}, {10, true, 0, "t"}}},
        {{QStringLiteral("x"), arial, 12}, {QStringLiteral("cm_2"), arial, 10},
         {{12, true, 0, "x"}, {10, false, 0, "/"}, {10, false, 0, "c"}, {10, false, 0, "m"},
          {8, false, drop, "2", true}}},
    };
    for (const Case& c : cases) {
        PlotSurface got(300, 60), want(300, 60);
        got.CurrentX = want.CurrentX = 10;
        got.CurrentY = 20;
        DrawAxisLabel(got, c.title, c.unit);
        for (const Part& part : c.parts) {
            want.setFont(arial, part.size, part.italic);
            const QString& whole = part.ofUnit ? c.unit.Text : c.title.Text;
            want.CurrentY = 20 + (std::isnan(part.dy) ? 0.25f * want.textHeight(whole) + 1 : part.dy);
            want.print(QString::fromUtf8(part.text));
        }
        EXPECT_EQ(got.image(), want.image()) << c.title.Text.toStdString();
        EXPECT_FLOAT_EQ(got.CurrentX, want.CurrentX) << c.title.Text.toStdString();
    }
}

TEST_F(Axes, ScaleKeepsOneExtraPixelRightAndBelow)
{
    float xs = 50, ys = 0.1f;
    DrawAxes(view, parent, 9, 7012.3f, 7389.9f, xs, none, none, -0.003f, 0.51f, ys, none, none);
    EXPECT_FLOAT_EQ(view.ScaleLeft(), 7012.3f);
    EXPECT_FLOAT_EQ(view.ScaleTop(), 0.51f);
    EXPECT_NEAR(view.ScaleWidth(), (7389.9f - 7012.3f) * (1 + 1 / 400.0f), 1e-3);
    EXPECT_NEAR(view.ScaleHeight(), -(0.51f + 0.003f) * (1 + 1 / 200.0f), 1e-6);
    EXPECT_EQ(col(7389.9f), view.pixelWidth() - 1);  // the ends fall on the last column and row
    EXPECT_EQ(row(-0.003f), view.pixelHeight() - 1);
    EXPECT_EQ(view.pen(), PlotSurface::Pen::Copy);
}

TEST_F(Axes, TickMarksStandOnMultiplesOfTheStep)
{
    float xs = TickStep(7389.9f - 7012.3f), ys = 0.1f;
    ASSERT_FLOAT_EQ(xs, 50);
    DrawAxes(view, parent, 9, 7012.3f, 7389.9f, xs, none, none, -0.003f, 0.51f, ys, none, none);
    const int bottom = row(-0.003f);
    for (float v = 7050; v <= 7350; v += 50) {
        EXPECT_EQ(at(view, col(v), bottom), 0) << v;
        EXPECT_EQ(at(view, col(v), bottom - 3), 0) << v;  // 2 % of the height: 4 pixels upward
        EXPECT_EQ(at(view, col(v), bottom - 4), 0xFFFFFF) << v;
        EXPECT_EQ(at(view, col(v) + 1, bottom), 0xFFFFFF) << v;
    }
    EXPECT_EQ(at(view, col(7012.3f), bottom), 0xFFFFFF) << "no tick before the first multiple";
    for (float v : {0.0f, 0.1f, 0.2f, 0.5f})
        EXPECT_EQ(at(view, 0, row(v)), 0) << v;
    EXPECT_EQ(at(view, 0, row(0.0f) + 1), 0xFFFFFF);
}

TEST_F(Axes, TickNumbersCentreUnderTheirTicksAndTheLastStaysInside)
{
    const int numbersTop = view.Top() + view.OuterHeight() - 2;
    for (float xMax : {7389.9f, 7400.0f}) {  // the second has its last tick at the right edge
        float xs = 50, ys = 0.1f;
        DrawAxes(view, parent, 9, 7012.3f, xMax, xs, none, none, -0.003f, 0.51f, ys, none, none);
        // Nothing of the numbers right of the view's right edge, and nothing above their top.
        EXPECT_TRUE(blank(parent, view.Left() + view.OuterWidth(), numbersTop - 5, 520, 280)) << xMax;
        EXPECT_TRUE(blank(parent, view.Left(), 0, 520, numbersTop));
        // Some ink under each tick, and about as much left as right of the tick.
        for (float v = 7050; v <= xMax; v += 50) {
            const int x = view.Left() + 1 + col(v);
            EXPECT_FALSE(blank(parent, x - 6, numbersTop, x + 6, numbersTop + 14)) << v;
            if (v < 7400) {
                parent.setFont(QStringLiteral("Arial"), 9);
                const int half = static_cast<int>(parent.textWidth(ShortForm(v)) / 2);
                EXPECT_TRUE(blank(parent, x - half - 8, numbersTop, x - half - 2, numbersTop + 14)) << v;
                EXPECT_TRUE(blank(parent, x + half + 3, numbersTop, x + half + 9, numbersTop + 14)) << v;
            }
        }
    }
}

TEST_F(Axes, ZeroTickPrintsAsZeroAndTheTopNumberStaysBesideTheView)
{
    float xs = -50, ys = 0.1f;
    DrawAxes(view, parent, 9, 7012.3f, 7389.9f, xs, none, none, -0.003f, 0.51f, ys, none, none);
    EXPECT_FLOAT_EQ(xs, 50) << "the caller's negative step became its magnitude";
    // "0" is one digit: nothing further left than a few pixels before the view in its rows.
    const auto zeroIsOneDigit = [&] {
        const int y0 = view.Top() + 1 + row(0.0f);
        return !blank(parent, view.Left() - 10, y0 - 8, view.Left(), y0 + 8)
            && blank(parent, 0, y0 - 8, view.Left() - 10, y0 + 8);
    };
    EXPECT_TRUE(zeroIsOneDigit());
    // No x numbers for the negative step.
    EXPECT_TRUE(blank(parent, view.Left(), view.Top() + view.OuterHeight(), 520, 280));
    // From -0.3 the sum of 64-bit tenths misses 0 by 3E-17, which must still print as "0".
    xs = -50;
    ys = 0.1f;
    DrawAxes(view, parent, 9, 7012.3f, 7389.9f, xs, none, none, -0.35f, 0.51f, ys, none, none);
    EXPECT_TRUE(zeroIsOneDigit());

    // A tick at the very top: its number is kept from rising above the view.
    float ys2 = 0.5f, xs2 = -50;
    DrawAxes(view, parent, 9, 7012.3f, 7389.9f, xs2, none, none, 0, 1, ys2, none, none);
    EXPECT_FALSE(blank(parent, 0, view.Top(), view.Left(), view.Top() + 12));
    EXPECT_TRUE(blank(parent, 0, 0, 520, view.Top()));
}

TEST_F(Axes, ParentStaysAsItWasWithoutTitlesOrNumbers)
{
    parent.setPixel(5, 5, 0x0000FF);
    float xs = -50, ys = -0.1f;
    DrawAxes(view, parent, 9, 7012.3f, 7389.9f, xs, none, none, -0.003f, 0.51f, ys, none, none);
    EXPECT_EQ(at(parent, 5, 5), 0x0000FF);
    EXPECT_FLOAT_EQ(ys, 0.1f);
    EXPECT_EQ(at(view, 0, row(0.1f)), 0) << "tick marks all the same";

    const AxisLabel title{QStringLiteral("E"), QStringLiteral("Arial"), 10};
    xs = -50;
    DrawAxes(view, parent, 9, 7012.3f, 7389.9f, xs, none, none, -0.003f, 0.51f, ys, title, none);
    EXPECT_EQ(at(parent, 5, 5), 0xFFFFFF) << "a title clears the parent";
}

TEST_F(Axes, TitlesStandBelowAndLeftOfTheNumbers)
{
    const AxisLabel e{QStringLiteral("E"), QStringLiteral("Arial"), 10};
    const AxisLabel ev{QStringLiteral("eV"), QStringLiteral("Arial"), 10};
    const AxisLabel mu{QStringLiteral("\u00B5x"), QStringLiteral("Arial"), 10};
    float xs = 50, ys = 0.1f;
    DrawAxes(view, parent, 9, 7012.3f, 7389.9f, xs, e, ev, -0.003f, 0.51f, ys, mu, none);
    const int viewBottom = view.Top() + view.OuterHeight();
    const int centre = view.Left() + view.OuterWidth() / 2;
    EXPECT_FALSE(blank(parent, centre - 15, viewBottom + 12, centre + 15, 280)) << "E/eV";
    EXPECT_FALSE(blank(parent, 0, view.Top() + 80, view.Left() - 25, view.Top() + 120)) << "µx";

    // Where the titles' ink is: the pixels that differ from the same axes drawn without titles.
    const QImage withTitles = parent.image().copy();
    xs = 50;
    ys = 0.1f;
    DrawAxes(view, parent, 9, 7012.3f, 7389.9f, xs, none, none, -0.003f, 0.51f, ys, none, none);
    const QRect numbers = inkBox(parent.image(), QRect(view.Left(), viewBottom - 2, view.OuterWidth(), 20));
    QRect xTitle, yTitle;
    for (int y = 0; y < withTitles.height(); ++y)
        for (int x = 0; x < withTitles.width(); ++x)
            if (withTitles.pixel(x, y) != parent.image().pixel(x, y))
                (y >= viewBottom ? xTitle : yTitle) |= QRect(x, y, 1, 1);
    // E/eV, unit included, is centred under the view (a pixel right of the middle) below the
    // numbers, and not cut off by the window's edge.
    EXPECT_NEAR((xTitle.left() + xTitle.right() + 1) / 2.0, view.Left() + view.OuterWidth() / 2.0 + 1, 2);
    EXPECT_GT(xTitle.top(), numbers.bottom());
    EXPECT_LT(xTitle.bottom(), 279);
    // µx ends 3 pixels left of the widest y number, its line centred on the view's height.
    parent.setFont(QStringLiteral("Arial"), 9);
    const float widest = parent.textWidth(QStringLiteral("0.1"));
    EXPECT_NEAR(yTitle.right() + 1, view.Left() - widest - 3, 2);
    parent.setFont(QStringLiteral("Arial"), 10);
    const float lineTop = view.Top() + (view.OuterHeight() - parent.textHeight()) / 2;
    EXPECT_GE(yTitle.top(), std::floor(lineTop));
    EXPECT_LE(yTitle.bottom(), std::ceil(lineTop + parent.textHeight()));
    EXPECT_LE(yTitle.top(), view.Top() + view.OuterHeight() / 2);
}

TEST_F(Axes, RangesOfNoWidthAndHopelessStepsDrawWithoutEndlessLoops)
{
    struct Case {
        float xMin, xMax, xStep, yMin, yMax, yStep;
    } cases[] = {{7000, 7000, 0, 1, 1, 0},         {7000, 7000, TickStep(0), 0, 1, 0.1f},
                 {0, 1000, 1e-6f, 0, 1, 1e-9f},     {1e10f, 1e10f + 1, 1e-10f, 0, 1, 0.1f},
                 {NaN, 5, 1, Inf, -Inf, NaN},       {5, 1, 1, 0.5f, -0.5f, 0.1f},
                 {-3.4e38f, 3.4e38f, 1e37f, 0, 1, 0.1f}};
    for (const Case& c : cases) {
        float xs = c.xStep, ys = c.yStep;
        DrawAxes(view, parent, 9, c.xMin, c.xMax, xs, none, none, c.yMin, c.yMax, ys, none, none);
    }
    float xs = 0, ys = 0;
    DrawAxes(view, parent, 9, 7000, 7000, xs, none, none, 2, 2, ys, none, none);
    EXPECT_GT(view.ScaleWidth(), 0);
    EXPECT_LT(view.ScaleHeight(), 0);
    EXPECT_TRUE(std::isfinite(view.ScaleWidth()));
}
