#pragma once
// The I and Io exports: the measured or the incident intensity of the used range, shifted and
// scaled, in the layout of the XAS spectrum file (header, blocks, then (x, value) pairs), for data
// read from a raw file. The proposed numbers map the smallest value to 0 and the largest to 1.
#include "base/Prompter.h"
#include "files/FileDialogState.h"
#include "store/Store.h"

#include <optional>

// Failures of these exports are reported under the program's title.
inline const QString kIntensitySaveTitle = QStringLiteral("Miravel");

// What tells the two exports apart.
struct IntensityKind {
    bool incident = false;  // Io (true) or I
    QString dialogTitle;
    QString filter;
    QString defaultExt;
    QString caption;    // of the normalisation dialog
    QString extension;  // of the file, for batch conversion: ".XAI" or ".XA0"
};
IntensityKind IntensityKindFor(bool incident);
const FloatArray& IntensityValues(const Spectrum& spectrum, bool incident);

// The offset and constant proposed for values first..last: the minimum, and maximum − minimum.
NormProposal ProposeNormalization(const FloatArray& values, int first, int last, const QString& caption);
// The numbers the normalisation dialog's boxes stand for before anyone edits them: the proposal
// in the form the boxes show it (general form, at most seven digits), read back as the dialog
// reads its boxes. An export nobody confirms (the converter's) writes these, so that it gives
// the same file as the dialog's OK.
NormChoice ProposedChoice(const NormProposal& proposal);

// The numbers the normalisation dialog accepts: an offset that is finite as a single, and a
// constant above 0 that is finite as a single. A text that does not start with a number reads
// as 0; no value when the text is not usable.
std::optional<double> OffsetFromText(const QString& text);
std::optional<float> ConstantFromText(const QString& text);
bool UsableNormalization(const NormChoice& choice);

// The header an intensity file carries: the mode prefix, "X-ray Abs. Spectr.(" and the axis of
// the spectrum's title (the angle when it names the angle, else the energy), 40 characters.
QString IntensityTitleFor(const MeasHeader& header);

// The whole file for points first..last: header as above with NumPoints = last − first + 1, the
// blocks, then x (angle or energy as the title says) and (value − offset) / constant per point,
// deleted points included. No value when there is nothing sound to write (arrays not holding
// the range, block count out of range, a value that does not come out finite).
std::optional<QByteArray> IntensityFileBytes(const MeasHeader& header, const FloatArray& angles,
                                             const FloatArray& energies, const FloatArray& values, int first,
                                             int last, const NormChoice& choice);

// Writes IntensityFileBytes to `path`, reporting a file it cannot make or a failed write under
// the program's title; nothing is written then.
bool WriteIntensityFile(const QString& path, const Spectrum& spectrum, bool incident,
                        const NormChoice& choice, Prompter& prompter);

// The command: the normalisation dialog with the proposed numbers, then the save dialog, then the
// file. Cancelling either dialog writes nothing. True when the file was written.
bool ExportIntensity(const Spectrum& spectrum, bool incident, FileDialogState& dialogs, Prompter& prompter);
