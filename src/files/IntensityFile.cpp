/*
 * Exports one intensity array of a spectrum, Io or I, shifted and scaled, in the XAS file format.
 * ExportIntensity asks for the offset and constant first and for the path second;
 * IntensityFileBytes then puts (value - offset) / constant into a new array and hands it to
 * XasFileBytes with a retitled copy of the header, so the spectrum itself stays unchanged.
 * OffsetFromText and ConstantFromText hold typed text to the same limits that UsableNormalization
 * checks again before the bytes are made.
 */
#include "files/IntensityFile.h"

#include "base/Cp932.h"
#include "base/ErrorCode.h"
#include "base/NumberText.h"
#include "base/Paths.h"
#include "files/SafeFile.h"
#include "files/SavePath.h"
#include "files/XasFile.h"

#include <QCoreApplication>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {

// A finite double can still be too large for a single: 1E39 passes isfinite but exceeds FLT_MAX,
// about 3.4E38.
bool FiniteSingle(double v) { return std::isfinite(v) && std::fabs(v) <= double(FLT_MAX); }

// A number written too large for a double (1E999) or as "inf" or "nan" would read as 0 and
// shift the data by nothing without saying so.
bool NamesNonFiniteNumber(const QString& text)
{
    // strtod returns infinity for 1E999 but 0 for text without a number, so such text is not
    // caught here.
    const QByteArray latin = text.trimmed().toLatin1();
    return !std::isfinite(std::strtod(latin.constData(), nullptr));
}

}  // namespace

IntensityKind IntensityKindFor(bool incident)
{
    if (incident)
        return {true,
                QCoreApplication::translate("IntensityFile", "Io出力ファイル"),
                QCoreApplication::translate("IntensityFile", "Io強度 (.XA0)|*.XA0|All Files|*.*"),
                QStringLiteral("XA0|XA0"),
                QCoreApplication::translate("IntensityFile", "Io保存条件"),
                QStringLiteral(".XA0")};
    return {false,
            QCoreApplication::translate("IntensityFile", "I 出力ファイル"),
            QCoreApplication::translate("IntensityFile", "I 強度 (.XAI)|*.XAI|All Files|*.*"),
            QStringLiteral("XAI|XAI"),
            QCoreApplication::translate("IntensityFile", "I 保存条件"),
            QStringLiteral(".XAI")};
}

const FloatArray& IntensityValues(const Spectrum& spectrum, bool incident)
{
    return incident ? spectrum.IoRate : spectrum.IRate;
}

NormProposal ProposeNormalization(const FloatArray& values, int first, int last, const QString& caption)
{
    // The range is cut to what the array holds; if nothing is left, offset and constant both stay
    // 0.
    first = std::max(first, values.lo());
    last = std::min(last, values.hi());
    NormProposal proposal{caption, 0, 0};
    if (first > last) return proposal;
    // data() points at element lo(), hence the subtraction, and the end is one past the last
    // point: with lo() 1, the range 3..5 runs from data() + 2 up to data() + 5.
    const auto [lo, hi] =
        std::minmax_element(values.data() + (first - values.lo()), values.data() + (last - values.lo()) + 1);
    // Minimum and span map the range onto 0..1: values from 2 to 10 give offset 2 and constant 8,
    // and 6 becomes 0.5. Equal values give the constant 0, which UsableNormalization refuses.
    proposal.offset = *lo;
    proposal.constant = *hi - *lo;
    return proposal;
}

NormChoice ProposedChoice(const NormProposal& proposal)
{
    // Both numbers pass through their printed form, so the choice holds the digits of the text,
    // not the raw singles.
    return {ReadNumber(ShortForm(proposal.offset)), float(ReadNumber(ShortForm(proposal.constant)))};
}

std::optional<double> OffsetFromText(const QString& text)
{
    const double offset = ReadNumber(text);
    if (NamesNonFiniteNumber(text) || !FiniteSingle(offset)) return std::nullopt;
    return offset;
}

std::optional<float> ConstantFromText(const QString& text)
{
    // Narrowed before the test, so a positive number too small for a single, such as 1E-60,
    // becomes 0 and is refused.
    const float constant = float(ReadNumber(text));
    if (NamesNonFiniteNumber(text) || !std::isfinite(constant) || !(constant > 0)) return std::nullopt;
    return constant;
}

bool UsableNormalization(const NormChoice& choice)
{
    return FiniteSingle(choice.offset) && std::isfinite(choice.constant) && choice.constant > 0;
}

QString IntensityTitleFor(const MeasHeader& header)
{
    // Unlike AsciiTitleFor, this does not carry over the normalized kind; only the mode prefix and
    // the axis come from the header.
    return FixedWidth(header.modePrefix() + kTitleXas + (header.isAngleAxis() ? kAxisAngle : kAxisEnergy),
                      40);
}

std::optional<QByteArray> IntensityFileBytes(const MeasHeader& header, const FloatArray& angles,
                                             const FloatArray& energies, const FloatArray& values, int first,
                                             int last, const NormChoice& choice)
{
    // An empty range is refused here, while the ASCII export accepts one.
    if (!UsableNormalization(choice) || first > last || !values.has(first) || !values.has(last))
        return std::nullopt;
    FloatArray scaled(first, last);
    for (int i = first; i <= last; ++i) {
        scaled[i] = float((double(values[i]) - choice.offset) / double(choice.constant));
        // A tiny constant can push the quotient beyond single precision, and one such point
        // refuses the whole file.
        if (!std::isfinite(scaled[i])) return std::nullopt;
    }
    MeasHeader copy = header;
    copy.SpectrumTitle = IntensityTitleFor(header);
    return XasFileBytes(std::move(copy), angles, energies, scaled, first, last);
}

bool WriteIntensityFile(const QString& path, const Spectrum& spectrum, bool incident,
                        const NormChoice& choice, Prompter& prompter)
{
    const std::optional<QByteArray> bytes = IntensityFileBytes(
        spectrum.DataHeader, spectrum.Angle, spectrum.Energy, IntensityValues(spectrum, incident),
        spectrum.SaveFirst, spectrum.SaveLast, choice);
    if (!bytes) {
        prompter.message(kBadDataText, kIntensitySaveTitle, MsgIcon::Critical);
        return false;
    }
    return SafeWriteFile(path, *bytes, prompter, kIntensitySaveTitle);
}

bool ExportIntensity(const Spectrum& spectrum, bool incident, FileDialogState& dialogs, Prompter& prompter)
{
    const IntensityKind kind = IntensityKindFor(incident);
    const NormProposal proposal = ProposeNormalization(IntensityValues(spectrum, incident),
                                                       spectrum.SaveFirst, spectrum.SaveLast, kind.caption);
    const std::optional<NormChoice> choice = prompter.askNormalization(proposal);
    // A constant of 0 ends the command like a cancel, without a message and before a path is asked
    // for.
    if (!choice || choice->constant == 0) return false;

    FileDialogSpec dialogSpec = ExportDialog(kind.dialogTitle, kind.filter, kind.defaultExt, dialogs);
    // No extension: the dialog's default extension supplies it.
    dialogSpec.fileName = StripExtension(dialogs.openTag);
    const std::optional<FileDialogResult> chosen = ChooseSavePath(dialogSpec, dialogs, prompter);
    if (!chosen) return false;
    return WriteIntensityFile(chosen->path, spectrum, incident, *choice, prompter);
}
