// The number loop alone: FreeFormatReader::numbers over the body of each text format's largest
// file, the lines that hold nothing but numbers and their separators, without a reader around it.
// Every reader of a text format spends most of its time here; the counter is the time per number.
#include "base/FreeFormatReader.h"
#include "base/TextReader.h"
#include "synth/LargestFiles.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

namespace {

bool OnlyNumbers(QByteArrayView line)
{
    for (const char c : line)
        if (!std::strchr("0123456789.+-Ee ,\t", c)) return false;
    return !line.trimmed().isEmpty();
}

// The lines of `file` that hold only numbers, each with its CR LF, as the body of a file reads.
QByteArray NumberLines(const QByteArray& file)
{
    QByteArray out;
    TextReader in(file);
    while (!in.atEnd()) {
        const QByteArrayView line = in.readLineView();
        if (OnlyNumbers(line)) out.append(line).append("\r\n");
    }
    return out;
}

// Thread CPU time in seconds, as the read benchmarks count it: the machine is shared.
double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void Numbers(benchmark::State& state, const QByteArray& body)
{
    constexpr int kBatch = 64;
    double values[kBatch];
    long count = 0;
    double seconds = 0;
    for (auto _ : state) {
        const double start = CpuSeconds();
        TextReader in(body);
        FreeFormatReader reader(in);
        while (reader.numbers(values, kBatch)) count += kBatch;
        benchmark::DoNotOptimize(values);
        seconds += CpuSeconds() - start;
    }
    state.counters["ns_per_number"] = count ? seconds * 1e9 / double(count) : 0;
    state.counters["MB"] = double(body.size()) / 1e6;
}

const bool kRegistered = [] {
    for (const LargestFile& f : kLargestFiles) {
        if (!f.text) continue;
        benchmark::RegisterBenchmark((std::string("Numbers/") + f.name).c_str(),
                                     [f, body = std::make_shared<QByteArray>()](benchmark::State& state) {
                                         if (body->isEmpty()) *body = NumberLines(f.make());
                                         Numbers(state, *body);
                                     })
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
