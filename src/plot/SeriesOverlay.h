#pragma once
// The scans of a series drawn over each other, each shifted by its angle offset, so that the
// person sees how well they agree before averaging them: mu x over the energies the scans share,
// or its light derivative (the very curve the alignment compares) about the edge. Excluded scans
// are drawn faintly, so it stays visible what was left out.
#include "plot/PlotSurface.h"
#include "series/SeriesScan.h"

#include <vector>

// Colour of the scan at `index` (0xBBGGRR), distinct for the first several scans.
qint32 SeriesColor(int index);
inline constexpr qint32 ExcludedScanColor = 0xD0D0D0;

// One curve as drawn: its energies after the offset and its values.
struct OverlayCurve {
    std::vector<double> energy, value;
    bool included = true;
};
// The curves of every scan (empty for a scan whose offset leaves it without energies). With
// `derivative`, the light derivative of mu x in place of mu x.
std::vector<OverlayCurve> OverlayCurves(const ScanSeries& series, bool derivative);

// The energy span drawn: for mu x the full span of the included scans, for the derivative the
// alignment window about `edge` (-50 ... +100 eV).
struct OverlaySpan {
    double from = 0, to = 0;
};
OverlaySpan OverlayEnergySpan(const std::vector<OverlayCurve>& curves, bool derivative, double edge);

// Clears the view and draws the axes (numbers and titles on `parent`) and every curve as lines
// between its points, the excluded ones first so that the included lie on top.
void DrawSeriesOverlay(PlotSurface& view, PlotSurface& parent, const ScanSeries& series, bool derivative,
                       double edge);
