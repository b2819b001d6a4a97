// A full paint of the spectrum view: axes, tick numbers and titles on the window, the Io and I
// overlay and the mu-x points, for the largest spectrum a file may hold.
#include "plot/XasView.h"
#include "synth/Synth.h"

#include <benchmark/benchmark.h>

namespace {
Spectrum LargestSpectrum()
{
    SynthScan scan;
    scan.points = 32767;
    const QVector<SynthPoint> points = MakeSynthScan(scan);
    Spectrum s;
    const int n = static_cast<int>(points.size());
    s.dimensionPoints(n, true, false);
    s.PointColor.redim(1, n);
    for (int i = 1; i <= n; ++i) {
        const SynthPoint& p = points[i - 1];
        s.Energy[i] = static_cast<float>(p.energy);
        s.Mue[i] = static_cast<float>(p.mu);
        s.IoRate[i] = static_cast<float>(p.io);
        s.IRate[i] = static_cast<float>(p.i);
    }
    s.HasIntensity = true;
    s.PlotFirst = 1;
    s.PlotLast = n;
    return s;
}

// The view at its design size (8190 x 4485 twips) in a window around it.
void BM_PaintFullSpectrumWithIntensities(benchmark::State& state)
{
    const Spectrum s = LargestSpectrum();
    PlotSurface parent(600, 360);
    PlotSurface view;
    view.setPlace(46, 25, 546, 299);
    SpectrumViewState st;
    for (auto _ : state) {
        st.NeedRescale = state.range(0) != 0;
        PaintSpectrum(view, parent, s, st);
        benchmark::DoNotOptimize(view.image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * s.numPoints());
}
BENCHMARK(BM_PaintFullSpectrumWithIntensities)->Arg(0)->Arg(1)->ArgName("rescale")->Unit(benchmark::kMillisecond);
}  // namespace
