/*
 * Answers the spectrum view's calls without drawing: a paint reports only whether the state was
 * idle, and the hit test ignores the pixel.
 */
#include "plot/SpectrumView.h"

#include "store/NearestPoint.h"

bool PaintSpectrum(PlotSurface&, PlotSurface&, const Spectrum&, SpectrumViewState& state,
                   const std::function<void()>&)
{
    // NeedRescale stays as it was.
    return !state.IsBusy;
}
void DrawPoint(PlotSurface&, const Spectrum&, int) {}
void ErasePoint(PlotSurface&, const Spectrum&, int) {}
void DrawCursorCross(PlotSurface&, const PlotScale&, float, float, qint32) {}
int PointAtPixel(const PlotSurface&, const Spectrum& spectrum, double)
{
    return spectrum.PlotFirst;
}
