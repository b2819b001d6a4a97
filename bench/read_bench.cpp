// Reading the largest file of every format through detection and the reader, from memory, next
// to two plain loops over the same bytes in the same run: strtod over every number, and counting
// the line ends. The counters give each loop's time and the read's ratio to it:
//   read/strtod  at most 0.25 is the goal
//   read/lines   how far the read is from merely touching every byte
#include "import/Detect.h"
#include "import/LoadRawFile.h"
#include "synth/AnsweringPrompter.h"
#include "synth/LargestFiles.h"

#include <QBuffer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// strtod from every position of the text where a number begins, as a plain reader would.
double StrtodLoop(const std::string& text)
{
    const char* p = text.c_str();
    const char* end = p + text.size();
    double sum = 0;
    while (p < end) {
        char* next = nullptr;
        const double v = std::strtod(p, &next);
        if (next == p) {
            ++p;
        } else {
            sum += v;
            p = next;
        }
    }
    return sum;
}

long LineLoop(const std::string& text) { return long(std::count(text.begin(), text.end(), '\n')); }

// Thread CPU time in seconds: the machine is shared, and time another process took is not ours.
double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double TimeOf(const std::function<void()>& work)
{
    const double start = CpuSeconds();
    work();
    return CpuSeconds() - start;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Detection and the reader, as the open command runs them, on the bytes in a buffer.
bool OpenFromMemory(const QByteArray& bytes, const QString& name)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    AnsweringPrompter prompter;
    const int code = DetectFileFormat(buffer, prompter);
    if (code == FormatUnknown) return false;
    Spectrum spectrum;
    LoadResult result;
    return LoadRawFile(code, buffer, name, spectrum, prompter, result) && spectrum.numPoints() > 30000;
}

// Each iteration times the read and then both loops, so that the three share the machine's state
// of the moment; the ratios are the medians of the iterations' own ratios.
void ReadLargest(benchmark::State& state, const QByteArray& bytes, const QString& name)
{
    const std::string text(bytes.constData(), size_t(bytes.size()));
    double strtodSum = 0;
    long lines = 0;
    std::vector<double> reads, strtods, lineCounts, perStrtod, perLines;
    for (auto _ : state) {
        bool ok = false;
        const double read = TimeOf([&] { ok = OpenFromMemory(bytes, name); });
        if (!ok) {
            state.SkipWithError("the file was not read");
            return;
        }
        state.SetIterationTime(read);
        const double strtod = TimeOf([&] { strtodSum += StrtodLoop(text); });
        const double line = TimeOf([&] { lines += LineLoop(text); });
        reads.push_back(read);
        strtods.push_back(strtod);
        lineCounts.push_back(line);
        perStrtod.push_back(read / strtod);
        perLines.push_back(read / line);
    }
    benchmark::DoNotOptimize(strtodSum);
    benchmark::DoNotOptimize(lines);
    state.counters["MB"] = double(bytes.size()) / 1e6;
    state.counters["read_ms"] = Median(reads) * 1e3;
    state.counters["strtod_ms"] = Median(strtods) * 1e3;
    state.counters["lines_ms"] = Median(lineCounts) * 1e3;
    state.counters["read/strtod"] = Median(perStrtod);
    state.counters["read/lines"] = Median(perLines);
}

// One benchmark per format, named after its file: ReadLargest/LARGEST.9809 and so on. The strtod
// loop is the measure of the text formats; for a binary one only read/lines means anything.
const bool kRegistered = [] {
    for (const LargestFile& f : kLargestFiles) {
        benchmark::RegisterBenchmark((std::string("ReadLargest/") + f.name).c_str(),
                                     [f, bytes = std::make_shared<QByteArray>()](benchmark::State& state) {
                                         if (bytes->isEmpty()) *bytes = f.make();  // made once, on first use
                                         ReadLargest(state, *bytes, QString::fromLatin1(f.name));
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0);
    }
    return true;
}();

}  // namespace
