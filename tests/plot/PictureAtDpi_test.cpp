#include "plot/PlotPicture.h"

#include <gtest/gtest.h>

// A picture for a resolution: every drawn pixel becomes a square of the whole factor nearest
// dpi / 96, and the picture records the resolution asked for; out-of-range values are held to
// the range.
TEST(PictureAtDpi, EnlargesPixelForPixelAndRecordsTheResolution)
{
    QImage screen(4, 3, QImage::Format_RGB32);
    screen.fill(Qt::white);
    screen.setPixel(1, 2, qRgb(255, 0, 255));
    struct Case {
        int dpi;
        int factor;
        int recordedDpi;
    };
    const Case cases[] = {{96, 1, 96},   {150, 2, 150}, {300, 3, 300},
                          {600, 6, 600}, {10, 1, 72},   {5000, 13, 1200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const QImage print = PictureAtDpi(screen, c.dpi);
        ASSERT_EQ(print.size(), screen.size() * c.factor);
        EXPECT_NEAR(print.dotsPerMeterX() * 0.0254, c.recordedDpi, 0.02) << "whole dots per metre";
        EXPECT_EQ(print.dotsPerMeterY(), print.dotsPerMeterX());
        for (int y = 0; y < print.height(); ++y)
            for (int x = 0; x < print.width(); ++x)
                ASSERT_EQ(print.pixel(x, y), screen.pixel(x / c.factor, y / c.factor)) << x << "," << y;
    }
}

// The SVG form tells its resolution too.
TEST(PictureAtDpi, TheSvgFormCarriesTheResolution)
{
    QImage screen(40, 30, QImage::Format_RGB32);
    screen.fill(Qt::white);
    const std::optional<QByteArray> svg = PictureBytes(PictureAtDpi(screen, 300), PictureFormat::Svg, "t");
    ASSERT_TRUE(svg);
    EXPECT_TRUE(svg->contains("viewBox=\"0 0 120 90\"")) << svg->left(400).toStdString();
}
