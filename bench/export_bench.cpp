// The ASCII export next to the XAS export of the same spectra, 20 of the largest (32767 points):
// the bytes of each file made in memory, then the same written to disk as the save commands
// write them (temporary file, fdatasync, rename). The goal is the ASCII export at most twice the
// XAS export's time, in both pairs: the counter txt/xas gives the ratio of the medians.
#include "LargestStore.h"
#include "files/AsciiFile.h"
#include "files/XasFile.h"
#include "synth/AnsweringPrompter.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <vector>

namespace {

constexpr int kFiles = 20;

double Seconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

const Spectrum& Largest()
{
    static const Spectrum s = [] {
        Spectrum spectrum = LargestSpectrum();
        MeasHeader& h = spectrum.DataHeader;
        MeasHeader::setText(h.SpectrumTitle, AsciiTitleFor(h, false));
        h.Dspacing = 3.13551f;  // Si(111), the crystal of the angles
        h.NumBlocks = 1;
        h.block(1) = ScanBlock{spectrum.Energy[1], 1.0f, 1.0f, qint16(spectrum.numPoints())};
        return spectrum;
    }();
    return s;
}

// One file of the ASCII or the XAS export: its bytes in memory, or written into `dir`.
bool ExportOne(bool ascii, const Spectrum& s, const QString* dir, int file)
{
    const int n = s.numPoints();
    const MeasHeader& h = s.DataHeader;
    if (!dir)
        return (ascii ? AsciiFileBytes(h, s.Angle, s.Energy, s.Mue, 1, n)
                      : XasFileBytes(h, s.Angle, s.Energy, s.Mue, 1, n))
            .has_value();
    AnsweringPrompter prompter;
    const QString path = QStringLiteral("%1/%2.%3").arg(*dir).arg(file).arg(ascii ? "TXT" : "XAS");
    return ascii ? WriteAsciiFile(path, h, s.Angle, s.Energy, s.Mue, 1, n, prompter)
                 : WriteXasFile(path, h, s.Angle, s.Energy, s.Mue, 1, n, prompter);
}

// Seconds for the 20 files of one export; below 0 when one failed.
double TimeOf(bool ascii, const QString* dir)
{
    const double start = Seconds();
    for (int f = 0; f < kFiles; ++f) {
        if (!ExportOne(ascii, Largest(), dir, f)) return -1;
    }
    return Seconds() - start;
}

// Both exports in each iteration, so that they share the machine's state of the moment.
void ExportPair(benchmark::State& state, bool toDisk)
{
    QTemporaryDir dir;
    const QString path = dir.path();
    const QString* where = toDisk ? &path : nullptr;
    std::vector<double> xas, txt, ratio;
    for (auto _ : state) {
        const double x = TimeOf(false, where);
        const double t = TimeOf(true, where);
        if (x < 0 || t < 0) {
            state.SkipWithError("an export failed");
            return;
        }
        state.SetIterationTime(t);
        xas.push_back(x);
        txt.push_back(t);
        ratio.push_back(t / x);
    }
    state.counters["xas_ms"] = Median(xas) * 1e3;
    state.counters["txt_ms"] = Median(txt) * 1e3;
    state.counters["txt/xas"] = Median(ratio);
}

void BM_ExportLargestInMemory(benchmark::State& state) { ExportPair(state, false); }
void BM_ExportLargestToDisk(benchmark::State& state) { ExportPair(state, true); }

BENCHMARK(BM_ExportLargestInMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ExportLargestToDisk)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
