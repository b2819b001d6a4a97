// One step of the main window's cursor on the largest spectrum a file may hold: the old cross
// erased with the exclusive-or pen, the readouts rewritten and the new cross drawn, without
// repainting the points. Compare with BM_PaintFullSpectrumWithIntensities, the full paint.
#include "plot/XasView.h"
#include "synth/Synth.h"
#include "ui/RawXAS.h"

#include <benchmark/benchmark.h>

namespace {
class SilentPrompter : public Prompter {
public:
    void message(const QString&, const QString&, MsgIcon) override {}
    MsgButton ask(const QString&, const QString&, MsgIcon, MsgButtons, MsgButton d) override { return d; }
    std::optional<QString> inputText(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<double> inputNumber(const QString&, const QString&, double) override { return {}; }
    std::optional<FileDialogResult> openFileName(const FileDialogSpec&) override { return {}; }
    std::optional<FileDialogResult> saveFileName(const FileDialogSpec&) override { return {}; }
    void showConditions(const QString&, const QString&) override {}
    void showMeasInfo(const MeasHeader&) override {}
    void beep() override {}
};

void FillLargest(Spectrum& s)
{
    SynthScan scan;
    scan.points = 32767;
    const QVector<SynthPoint> points = MakeSynthScan(scan);
    const int n = static_cast<int>(points.size());
    s.dimensionPoints(n, true, false);
    for (int i = 1; i <= n; ++i) {
        const SynthPoint& p = points[i - 1];
        s.Energy[i] = static_cast<float>(p.energy);
        s.Angle[i] = static_cast<float>(BraggAngle(p.energy, 3.13551));
        s.Mue[i] = static_cast<float>(p.mu);
        s.IoRate[i] = static_cast<float>(p.io);
        s.IRate[i] = static_cast<float>(p.i);
    }
    s.HasIntensity = true;
    s.resetAfterOpen();
}

void BM_CursorStepOnLargestSpectrum(benchmark::State& state)
{
    Spectrum s;
    FillLargest(s);
    FileDialogState dialogs;
    SilentPrompter prompter;
    RawXAS window(s, dialogs, prompter);
    window.XAS_Paint();
    window.setXAScursor(16000);
    int step = 1;
    for (auto _ : state) {
        window.setXAScursor(window.XAScursor() + step);
        step = -step;
        benchmark::DoNotOptimize(window.viewSurface().image().constBits());
    }
}
BENCHMARK(BM_CursorStepOnLargestSpectrum)->Unit(benchmark::kMicrosecond);
}  // namespace
