/*
 * Builds the key of the spectrum plot and prints it in one row. One function picks the entries,
 * another draws a list of them from a pixel position, and the last joins the two after working out
 * the row above the view. Drawing changes the parent's scale, font, colour and print position, so
 * they are saved first and put back at the end.
 */
#include "plot/SpectrumLegend.h"

#include "plot/XasView.h"
#include "store/Store.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kSample = 5;     // side of the colour square
constexpr int kSampleGap = 3;  // between the square and its name
constexpr int kEntryGap = 12;  // between one name and the next square
constexpr float kLegendFontSize = 9;
}  // namespace

std::vector<LegendEntry> SpectrumLegendEntries(bool withIntensity)
{
    std::vector<LegendEntry> entries = {{QStringLiteral("\u00B5x"), PointNormal}};
    if (withIntensity) {
        entries.push_back({QStringLiteral("Io"), IoPointColor});
        entries.push_back({QStringLiteral("I"), IPointColor});
    }
    return entries;
}

QRect DrawLegend(PlotSurface& parent, const std::vector<LegendEntry>& entries, int left, int top)
{
    const PlotScale scale = parent.scale();
    const qint32 fore = parent.ForeColor();
    const QString fontName = parent.FontName();
    const float fontSize = parent.FontSize();
    const bool italic = parent.FontItalic();
    const float x0 = parent.CurrentX, y0 = parent.CurrentY;
    parent.setPixelScale();
    parent.setFont(QStringLiteral("Arial"), kLegendFontSize);

    const int height = int(std::ceil(parent.textHeight()));
    int x = left;
    for (const LegendEntry& e : entries) {
        {
            // The block ends this painter before print runs, as an image takes only one active
            // painter at a time.
            QPainter painter(&parent.image());
            // Centred on the text: a height of 14 leaves (14 - 5) / 2 = 4 rows above the square.
            painter.fillRect(x, top + (height - kSample) / 2, kSample, kSample, VbColor(e.color));
        }
        x += kSample + kSampleGap;
        parent.setForeColor(e.color);
        parent.CurrentX = float(x);
        parent.CurrentY = float(top);
        parent.print(e.name);
        x += int(std::ceil(parent.textWidth(e.name))) + kEntryGap;
    }

    parent.setScale(scale);
    parent.setForeColor(fore);
    parent.setFont(fontName, fontSize, italic);
    parent.CurrentX = x0;
    parent.CurrentY = y0;
    // The gap after the last name is not counted; without entries that gives -12, hence the limit
    // at 0.
    return QRect(left, top, std::max(0, x - kEntryGap - left), height);
}

QRect DrawSpectrumLegend(PlotSurface& parent, const PlotSurface& view, bool withIntensity)
{
    PlotSurface measure;
    measure.setFont(QStringLiteral("Arial"), kLegendFontSize);
    const int height = int(std::ceil(measure.textHeight()));
    // A view top of 20 and height 14 give 5, with row 19 left free.
    const int top = std::max(0, view.Top() - height - 1);
    return DrawLegend(parent, SpectrumLegendEntries(withIntensity), view.Left() + 4, top);
}
