#pragma once
// One input file of the converter: read as the open command reads it, then written as an XAS
// spectrum file or described on standard output.
#include "app/convert/CliPrompter.h"
#include "app/convert/FormatOption.h"
#include "document/SpectrumDocument.h"
#include "store/Store.h"

#include <QSet>
#include <QString>
#include <QTextStream>
#include <functional>
#include <optional>
#include <vector>

// Reads `path` into `document` as the open command does: false when it could not be read (the
// reason has been printed). The used range covers all points, no point is deleted, and a file
// without an edge energy has the edge the prompter chose. `encoderCommands`, when given, is set to
// whether the file's format enables the encoder commands. The reader questions are answered from
// `answers`; each input starts from them afresh, so what one input's questions defaulted to does
// not decide the next one's.
bool ReadInput(const QString& path, const ReadOptions& answers, SpectrumDocument& document,
               CliPrompter& prompter, QTextStream& err, bool* encoderCommands = nullptr);

// The name the save dialog proposes for a spectrum read from `input`: its file title without
// extension and the extension of the format (".XAS", or ".ORV" for a normalised spectrum).
QString ProposedOutputName(const Spectrum& spectrum, const QString& input,
                           ExportFormat format = ExportFormat::Xas);

// Paths the run must not write over: its inputs, and the outputs it has already written.
struct WriteGuard {
    QSet<QString> inputs;
    QSet<QString> written;
    // The reason `output` may not be written, empty when it may.
    QString refusal(const QString& output) const;
    // Runs `writeFile` unless `output` is refused (the reason told on `err`); `writeFile` tells its
    // own failure. An output file written is guarded from then on.
    bool guardedWrite(const QString& output, QTextStream& err, const std::function<bool()>& writeFile);
    static QString key(const QString& path);
};

// Writes the chosen export of `spectrum` to `output`: for xas every point, the title rewritten as
// the save command does.
bool WriteOutput(const QString& output, const FormatChoice& format, Spectrum& spectrum, CliPrompter& prompter,
                 WriteGuard& guard, QTextStream& err);

// The measurement header field by field, the blocks and the point count, then the measurement
// condition reports the reader showed.
void PrintInfo(const QString& input, const Spectrum& spectrum, const std::vector<ConditionReport>& reports,
               QTextStream& out);
