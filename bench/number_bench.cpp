// The number loop alone: FreeFormatReader::numbers over the body of each text format's largest
// file, the lines that hold nothing but numbers and their separators, without a reader around it.
// Every reader of a text format spends most of its time here; the counter is the time per number.
// The values are asked for a line at a time, as the readers ask for a point's values, so that the
// cost of each call counts as it does in a read; and 600 at a time (Numbers/<file>/600), as a
// reader that asks for many points at once does.
#include "base/FreeFormatReader.h"
#include "base/TextReader.h"
#include "synth/LargestFiles.h"

#include <algorithm>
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

// How many values a line in the middle of `body` holds (the lines before the points may differ):
// the readers' call for a point.
int ValuesPerLine(const QByteArray& body)
{
    TextReader in(body);
    in.seek(body.indexOf('\n', body.size() / 2) + 1);
    const QByteArrayView line = in.readLineView();
    int count = 0;
    for (qsizetype k = 0; k < line.size(); ++k)
        if (!std::strchr(" ,\t", line[k]) && (k == 0 || std::strchr(" ,\t", line[k - 1]))) ++count;
    return count;
}

// `perCall` values a call, or a line's when 0.
void Numbers(benchmark::State& state, const QByteArray& body, int perCall)
{
    constexpr int kMost = 600;
    perCall = std::min(perCall > 0 ? perCall : ValuesPerLine(body), kMost);
    double values[kMost];
    long count = 0;
    double seconds = 0;
    for (auto _ : state) {
        const double start = CpuSeconds();
        TextReader in(body);
        FreeFormatReader reader(in);
        while (reader.numbers(values, perCall)) count += perCall;
        benchmark::DoNotOptimize(values);
        seconds += CpuSeconds() - start;
    }
    state.counters["ns_per_number"] = count ? seconds * 1e9 / double(count) : 0;
    state.counters["MB"] = double(body.size()) / 1e6;
    state.counters["per_call"] = perCall;
}

const bool kRegistered = [] {
    for (const LargestFile& f : kLargestFiles) {
        if (!f.text) continue;
        const auto body = std::make_shared<QByteArray>();
        for (const int perCall : {0, 600}) {
            std::string name = "Numbers/";
            name += f.name;
            if (perCall) name += "/600";
            benchmark::RegisterBenchmark(name.c_str(), [f, body, perCall](benchmark::State& state) {
                if (body->isEmpty()) *body = NumberLines(f.make());
                Numbers(state, *body, perCall);
            })->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

}  // namespace
