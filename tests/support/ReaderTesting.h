#pragma once
// Shared by the reader tests: a prompter that lets a reader run unattended, a reader run over
// bytes written to a temporary file, and the two ways a file goes through the dispatcher.
#include "import/RawReader.h"
#include "support/ScriptedPrompter.h"

#include <QByteArray>
#include <QString>

struct LoadResult;

// Answers every question with its default and lets every message pass.
class PassivePrompter : public ScriptedPrompter {
public:
    void message(const QString&, const QString&, MsgIcon) override {}
    MsgButton ask(const QString&, const QString&, MsgIcon, MsgButtons, MsgButton byDefault) override { return byDefault; }
    void showConditions(const QString&, const QString&) override {}
    std::optional<ChannelChoice> chooseChannels(const ChannelSetup& setup) override { return setup.proposed; }
};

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

// Runs `reader` under the dispatcher on `bytes` with `loaded` as the loaded spectrum, and checks
// that the reader itself refused the file (not the dispatcher's own checks), that the dispatcher
// told its failure after what `prompter` already expects, and that `loaded` and the file stayed.
void ExpectRefusedUnderDispatcher(int format, RawReader reader, const QByteArray& bytes, const Spectrum& loaded,
                                  ScriptedPrompter& prompter);

// Writes `bytes` as `name`, checks that the detector takes them for `format` and loads them with
// `reader` through the dispatcher into `spectrum`, letting every report pass.
void DetectAndLoad(int format, RawReader reader, const QByteArray& bytes, const QString& name, Spectrum& spectrum,
                   LoadResult& result);
