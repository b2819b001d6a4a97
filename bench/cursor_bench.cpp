// One step of the main window's cursor on the largest spectrum a file may hold: the old cross
// erased with the exclusive-or pen, the readouts rewritten and the new cross drawn, without
// repainting the points. Compare with BM_PaintFullSpectrumWithIntensities, the full paint.
#include "LargestStore.h"
#include "ui/MainWindow.h"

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

void BM_CursorStepOnLargestSpectrum(benchmark::State& state)
{
    SpectrumDocument doc;
    doc.replaceSpectrum(LargestSpectrum());
    FileDialogState dialogs;
    SilentPrompter prompter;
    MainWindow window(doc, dialogs, prompter);
    window.paintView();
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
