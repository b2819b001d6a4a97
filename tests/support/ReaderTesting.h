#pragma once
// Shared by the reader tests: a reader run over bytes written to a temporary file, a read of every
// cut of a file, and the two ways a file goes through the dispatcher.
#include "store/RawReader.h"
#include "support/ScriptedPrompter.h"

#include <QByteArray>
#include <QString>
#include <functional>

struct LoadResult;

// Opens the file at `path`, runs `reader` on it into `spectrum` and checks that the reader closed
// the file; `outcome`, when given, receives what the reader said about the mode and encoder.
bool RunReaderOnFile(RawReader reader, const QString& path, Spectrum& spectrum, Prompter& prompter,
                     ReadOutcome* outcome = nullptr);

struct ReadResult {
    bool ok = false;
    Spectrum spectrum;
    ReadOutcome outcome;
};

// Writes `bytes` as `name` into a temporary folder and reads them with `reader` into `start`,
// the spectrum a previous file left.
ReadResult ReadBytesWith(RawReader reader, const QByteArray& bytes, Prompter& prompter, Spectrum start,
                         const QString& name);

// Reads every leading part of `whole`, from no byte to all but the last, with a prompter that
// answers everything with its default: each read fails or gives a spectrum whose arrays hold
// exactly its points.
void ExpectEveryCutFailsOrReadsWhatItHolds(const QByteArray& whole,
                                           const std::function<ReadResult(const QByteArray&, ScriptedPrompter&)>& read);

// Runs `reader` under the dispatcher on `bytes` with `loaded` as the loaded spectrum, and checks
// that the reader itself refused the file (not the dispatcher's own checks), that the dispatcher
// told its failure after what `prompter` already expects, and that `loaded` and the file stayed.
void ExpectRefusedUnderDispatcher(int format, RawReader reader, const QByteArray& bytes, const Spectrum& loaded,
                                  ScriptedPrompter& prompter);

// Writes `bytes` as `name`, checks that the detector takes them for `format` and loads them with
// `reader` through the dispatcher into `spectrum`, letting every report pass.
void DetectAndLoad(int format, RawReader reader, const QByteArray& bytes, const QString& name, Spectrum& spectrum,
                   LoadResult& result);

// The bytes of an XAS file of `points` points; an edge energy of 0 makes the open flow guess one.
QByteArray SyntheticXasBytes(int points, float edgeEnergy = 8979.0f);
