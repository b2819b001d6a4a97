// The document's steps on the largest spectrum a file can hold: every edit copies the spectrum
// and keeps only what differs, so one held key and its undo must stay quick however many points
// there are.
#include "LargestStore.h"
#include "document/SpectrumDocument.h"

#include <benchmark/benchmark.h>

namespace {
// A point deleted and the deletion taken back: one step pushed, one undone.
void BM_DeleteAndUndoOnLargestSpectrum(benchmark::State& state)
{
    SpectrumDocument doc;
    doc.replaceSpectrum(LargestSpectrum());
    for (auto _ : state) {
        doc.deletePoint(16000);
        doc.undoStack().undo();
    }
}
BENCHMARK(BM_DeleteAndUndoOnLargestSpectrum)->Unit(benchmark::kMicrosecond);

// A held nudge key: each press merges with the step before it.
void BM_HeldNudgeOnLargestSpectrum(benchmark::State& state)
{
    SpectrumDocument doc;
    doc.replaceSpectrum(LargestSpectrum());
    float mue = doc.spectrum().Mue[16000];
    for (auto _ : state) {
        mue += 1e-4f;
        doc.nudgePoint(16000, mue);
    }
}
BENCHMARK(BM_HeldNudgeOnLargestSpectrum)->Unit(benchmark::kMicrosecond);
}  // namespace
