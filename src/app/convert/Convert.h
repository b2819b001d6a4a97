#pragma once
// One input file of the converter: read as the open command reads it, then written as an XAS
// spectrum file or described on standard output.
#include "app/convert/CliPrompter.h"
#include "store/Store.h"

#include <QSet>
#include <QString>
#include <QTextStream>
#include <optional>
#include <vector>

// Reads `path` through detection and dispatch; no value when it could not be read (the reason has
// been printed). The used range covers all points and no point is deleted, as after opening.
// `encoderCommands`, when given, is set to whether the file's format enables the encoder commands.
std::optional<Spectrum> ReadInput(const QString& path, CliPrompter& prompter, QTextStream& err,
                                  bool* encoderCommands = nullptr);

// The name the save dialog proposes for a spectrum read from `input`: its file title without
// extension and ".XAS", or ".ORV" for a normalised spectrum.
QString ProposedOutputName(const Spectrum& spectrum, const QString& input);

// Paths the run must not write over: its inputs, and the outputs it has already written.
struct WriteGuard {
    QSet<QString> inputs;
    QSet<QString> written;
    // The reason `output` may not be written, empty when it may.
    QString refusal(const QString& output) const;
    static QString key(const QString& path);
};

// Writes every point of `spectrum` to `output`, the title rewritten as the save command does.
bool WriteOutput(const QString& output, Spectrum& spectrum, CliPrompter& prompter, WriteGuard& guard,
                 QTextStream& err);

// The measurement header field by field, the blocks and the point count, then the measurement
// condition reports the reader showed.
void PrintInfo(const QString& input, const Spectrum& spectrum, const std::vector<ConditionReport>& reports,
               QTextStream& out);
