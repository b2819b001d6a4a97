#include "plot/SpectrumLegend.h"

#include "plot/XasView.h"
#include "store/Store.h"

#include <gtest/gtest.h>

namespace {
// How many pixels of `rect` on the surface have the colour.
int CountIn(const PlotSurface& s, const QRect& rect, qint32 colour)
{
    int n = 0;
    const QRect inside = rect.intersected(QRect(0, 0, s.pixelWidth(), s.pixelHeight()));
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) n += ToVbColor(s.image().pixel(x, y)) == colour;
    return n;
}

// Where the columns of a colour begin and end within `rect`: -1, -1 when it has none.
std::pair<int, int> ColumnsOf(const PlotSurface& s, const QRect& rect, qint32 colour)
{
    int first = -1, last = -1;
    for (int x = rect.left(); x <= rect.right(); ++x)
        if (CountIn(s, QRect(x, rect.top(), 1, rect.height()), colour) > 0) {
            if (first < 0) first = x;
            last = x;
        }
    return {first, last};
}
}  // namespace

// Each name in the colour it is drawn in, in the order mu x, Io, I, one after the other; data
// without intensities name mu x only.
TEST(SpectrumLegend, NamesWhatIsDrawnInItsColour)
{
    for (const bool intensity : {true, false}) {
        SCOPED_TRACE(intensity ? "with Io and I" : "mu x only");
        PlotSurface parent(400, 60);
        parent.setBackColor(0xF0F0F0);
        parent.clear();
        const QRect legend = DrawLegend(parent, SpectrumLegendEntries(intensity), 50, 10);
        EXPECT_GE(legend.left(), 50);
        EXPECT_GE(legend.top(), 10);
        const auto mu = ColumnsOf(parent, legend, PointNormal);
        const auto io = ColumnsOf(parent, legend, IoPointColor);
        const auto i = ColumnsOf(parent, legend, IPointColor);
        EXPECT_GE(mu.first, 50);
        if (intensity) {
            EXPECT_LT(mu.second, io.first);
            EXPECT_LT(io.second, i.first);
            EXPECT_LE(i.second, legend.right());
        } else {
            EXPECT_EQ(io.first, -1);
            EXPECT_EQ(i.first, -1);
        }
        EXPECT_EQ(CountIn(parent, QRect(0, 0, 400, 60), PointNormal), CountIn(parent, legend, PointNormal))
            << "nothing drawn outside the rectangle told";
    }
}

// In the painted view the legend stands above the view and right of its left edge, where no tick
// number goes, and leaves the parent's scale and colours as the axes left them.
TEST(SpectrumLegend, StandsAboveTheViewClearOfTheTickNumbers)
{
    PlotSurface parent(600, 360), view;
    view.setPlace(46, 25, 546, 299);
    parent.setBackColor(0xF0F0F0);
    parent.clear();
    parent.setForeColor(0x123456);
    const QRect legend = DrawSpectrumLegend(parent, view, true);
    EXPECT_GE(legend.left(), view.Left());
    EXPECT_LT(legend.bottom(), view.Top());
    EXPECT_GE(legend.top(), 0);
    EXPECT_EQ(parent.ForeColor(), 0x123456);
    EXPECT_EQ(parent.scale(), (PlotScale{0, 0, 600, 360}));
    EXPECT_GT(CountIn(parent, legend, IoPointColor), 0);
}
