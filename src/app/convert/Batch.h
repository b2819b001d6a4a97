#pragma once
// Converting many inputs on several threads: each input's standard output and error texts are
// kept apart while it runs and printed whole, in input order, as soon as it and every input
// before it are done, so that a run on eight threads prints what a run on one prints.
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

// The threads a batch of `inputs` may use: `wanted` (0: one per core), but one only when two
// inputs share a file title without extension, whose outputs could then fall on one path: which
// of them writes it, and which is refused, must stay the first one's as in a run on one thread.
int BatchThreads(const QStringList& inputs, int wanted);

// What became of one input. An input can end the whole run (the edge table cannot be had, so the
// program ends as the window program would): nothing after it is read or printed.
enum class InputResult { Converted, Failed, EndsRun };

// One worker's converter of single inputs: converts inputs[index], writing to `out` and `err`,
// and says what became of it. Each thread makes its own with `makeWorker`, which is given the
// stream its messages go to; that stream is pointed at each input's own text in turn.
using ConvertOne = std::function<InputResult(int index, QTextStream& out)>;
using MakeWorker = std::function<ConvertOne(QTextStream& err)>;

// Converts every input on `threads` threads and returns the number that failed (an input that
// ended the run counts as failed). With a terminal
// on standard error and more than a few inputs, a progress line "[12/1000] name" stands below
// the messages and is cleared at the end.
int RunBatch(const QStringList& inputs, int threads, const MakeWorker& makeWorker, QTextStream& out,
             QTextStream& err);
