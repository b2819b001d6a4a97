// A full paint of the spectrum view: axes, tick numbers and titles on the window, the Io and I
// overlay and the mu-x points, for the largest spectrum a file may hold.
#include "LargestStore.h"
#include "plot/XasView.h"

#include <benchmark/benchmark.h>

namespace {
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
