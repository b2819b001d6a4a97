#include "app/convert/Batch.h"

#include "base/Paths.h"

#include <QSet>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Below this many inputs a run is over before a progress line would help.
constexpr int kProgressFrom = 6;

struct Texts {
    QString out, err;
    InputResult result = InputResult::Converted;
    bool done = false;
};

// Prints the finished inputs at the front of the queue, in order, and the progress line.
class OrderedPrinter {
public:
    OrderedPrinter(const QStringList& inputs, QTextStream& out, QTextStream& err)
        : inputs_(inputs), texts_(size_t(inputs.size())), out_(out), err_(err),
          progress_(inputs.size() >= kProgressFrom && isatty(STDERR_FILENO))
    {}

    void finish(int index, Texts texts)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        texts.done = true;
        texts_[size_t(index)] = std::move(texts);
        while (!ended_ && next_ < inputs_.size() && texts_[size_t(next_)].done) {
            Texts& t = texts_[size_t(next_)];
            if (progress_ && !t.err.isEmpty()) err_ << "\r\033[K";
            out_ << t.out << Qt::flush;
            err_ << t.err << Qt::flush;
            failed_ += t.result == InputResult::Converted ? 0 : 1;
            ended_ = t.result == InputResult::EndsRun;
            t = Texts{};  // printed: the memory of the texts goes back
            t.done = true;
            ++next_;
        }
        if (progress_)
            err_ << "\r\033[K[" << next_ << '/' << inputs_.size() << "] "
                 << FileTitleOf(inputs_[int(std::min<qsizetype>(next_, inputs_.size() - 1))]) << Qt::flush;
    }

    // Whether an input printed so far, or one still being converted, ended the run: no input is
    // taken after it.
    bool ended() const { return endRequested_; }
    void requestEnd() { endRequested_ = true; }

    int close()
    {
        if (progress_) err_ << "\r\033[K" << Qt::flush;
        return failed_;
    }

private:
    const QStringList& inputs_;
    std::vector<Texts> texts_;
    QTextStream& out_;
    QTextStream& err_;
    const bool progress_;
    std::mutex mutex_;
    qsizetype next_ = 0;
    int failed_ = 0;
    bool ended_ = false;  // guarded by mutex_
    std::atomic<bool> endRequested_ = false;
};

// One thread's converter and the stream its messages go to, made on the main thread: making a
// prompter asks the application for its folder, which only the main thread may do unguarded.
struct Worker {
    QString unused;
    QTextStream err{&unused};
    ConvertOne convert;
};

// One thread: takes the next input not yet taken until none is left.
void Work(const QStringList& inputs, Worker& worker, std::atomic<int>& next, OrderedPrinter& printer)
{
    for (int index = next++; index < inputs.size() && !printer.ended(); index = next++) {
        Texts texts;
        QTextStream out(&texts.out);
        worker.err.setString(&texts.err);
        texts.result = worker.convert(index, out);
        if (texts.result == InputResult::EndsRun) printer.requestEnd();
        out.flush();
        worker.err.flush();
        printer.finish(index, std::move(texts));
    }
}

}  // namespace

int BatchThreads(const QStringList& inputs, int wanted)
{
    QSet<QString> titles;
    for (const QString& input : inputs) {
        const QString title = StripExtension(FileTitleOf(input));
        if (titles.contains(title)) return 1;
        titles.insert(title);
    }
    const int threads = wanted > 0 ? wanted : QThread::idealThreadCount();
    return int(std::clamp<qsizetype>(threads, 1, std::max<qsizetype>(inputs.size(), 1)));
}

int RunBatch(const QStringList& inputs, int threads, const MakeWorker& makeWorker, QTextStream& out,
             QTextStream& err)
{
    OrderedPrinter printer(inputs, out, err);
    std::vector<std::unique_ptr<Worker>> workers;
    for (int t = 0; t < threads; ++t) {
        workers.push_back(std::make_unique<Worker>());
        workers.back()->convert = makeWorker(workers.back()->err);
    }
    std::atomic<int> next = 0;
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back([&, t] { Work(inputs, *workers[size_t(t)], next, printer); });
    Work(inputs, *workers[0], next, printer);  // the main thread works too
    for (std::thread& t : pool) t.join();
    return printer.close();
}
