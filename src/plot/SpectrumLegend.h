#pragma once
// The legend of the spectrum view: what it draws (mu x, and Io and I behind it when the data
// have intensities), each named in the colour it is drawn in. It stands on the strip above the
// view, right of where the y tick numbers end, so that the window and every picture of it say
// which dots are which.
#include "plot/PlotSurface.h"

#include <QRect>
#include <vector>

struct LegendEntry {
    QString name;
    qint32 color;  // 0xBBGGRR
    bool operator==(const LegendEntry&) const = default;
};

std::vector<LegendEntry> SpectrumLegendEntries(bool withIntensity);

// Prints the entries left to right from (left, top) of `parent`, in pixels: a small square of
// each entry's colour, then its name in that colour. The parent's scale, font, colour and print
// position are as they were afterwards. Returns the rectangle the legend covers.
QRect DrawLegend(PlotSurface& parent, const std::vector<LegendEntry>& entries, int left, int top);

// The legend of the spectrum `view` on its parent: just above the view's top edge, clear of the
// top tick number, which is centred on that edge left of the view.
QRect DrawSpectrumLegend(PlotSurface& parent, const PlotSurface& view, bool withIntensity);
