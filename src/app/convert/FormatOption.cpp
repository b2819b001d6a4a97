/*
 * Decides what is written for a spectrum: the option texts become a FormatChoice, which later
 * selects both the file extension and the writer. The options are checked once without a spectrum,
 * so a normalisation that depends on the data is settled only when an intensity file is written.
 * Reasons found here go back as text, while the file writers are given the prompter.
 */
#include "app/convert/FormatOption.h"

#include "app/convert/OptionNumber.h"
#include "files/AsciiFile.h"
#include "files/IntensityFile.h"
#include "files/XasFile.h"
#include "files/XdiFile.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct FormatName {
    const char* name;
    ExportFormat format;
};
constexpr std::array<FormatName, 6> kFormatNames = {{
    {"xas", ExportFormat::Xas},
    {"txt", ExportFormat::Txt},
    {"txt-angle", ExportFormat::TxtAngle},
    {"xai", ExportFormat::Xai},
    {"xa0", ExportFormat::Xa0},
    {"xdi", ExportFormat::Xdi},
}};

bool IsIntensity(ExportFormat f) { return f == ExportFormat::Xai || f == ExportFormat::Xa0; }

bool WriteAscii(const QString& path, bool angleAxis, const Spectrum& s, Prompter& prompter)
{
    // The title made for the export goes into a copy of the header, so the spectrum keeps its own
    // title for whatever is written from it afterwards.
    MeasHeader header = s.DataHeader;
    header.SpectrumTitle = AsciiTitleFor(header, angleAxis);
    return WriteAsciiFile(path, header, s.Angle, s.Energy, s.Mue, s.SaveFirst, s.SaveLast, prompter);
}

bool WriteIntensity(const QString& path, const FormatChoice& choice, const Spectrum& s, Prompter& prompter,
                    QString& why)
{
    const bool incident = choice.format == ExportFormat::Xa0;
    // Tested before the proposal, which is computed from the very values that are absent in this
    // case.
    if (!s.HasIntensity) {
        why = QStringLiteral("carries no I and Io (only raw data files have them); not written");
        return false;
    }
    const NormProposal proposal = ProposeNormalization(IntensityValues(s, incident), s.SaveFirst, s.SaveLast,
                                                       IntensityKindFor(incident).caption);
    const NormChoice proposed = ProposedChoice(proposal);
    // Each half falls back on its own. With --offset 120 and no --scale the constant stays the
    // proposed one; it is not worked out again from the new offset.
    const NormChoice norm{choice.offset.value_or(proposed.offset), choice.scale.value_or(proposed.constant)};
    // This also catches a proposal, not just a typed value: a curve with one constant value has
    // largest minus smallest 0, which cannot serve as a divisor.
    if (!UsableNormalization(norm)) {
        why = QStringLiteral("its %1 values give the normalisation constant %2, which is not above 0: "
                             "give --scale; not written")
                  .arg(incident ? QStringLiteral("Io") : QStringLiteral("I"))
                  .arg(double(norm.constant));
        return false;
    }
    return WriteIntensityFile(path, s, incident, norm, prompter);
}

}  // namespace

void FormatOptions::addTo(QCommandLineParser& parser) const
{
    parser.addOption(format);
    parser.addOption(offset);
    parser.addOption(scale);
}

std::variant<FormatChoice, QString> FormatOptions::read(const QCommandLineParser& parser) const
{
    FormatChoice choice;
    // Without --format the parser gives the default "xas", so the search below finds an entry.
    // Lower case lets "XDI" match too; the message shows the text as it was typed.
    const QString name = parser.value(format).toLower();
    const auto named = std::find_if(kFormatNames.begin(), kFormatNames.end(),
                                    [&](const FormatName& f) { return name == QLatin1String(f.name); });
    if (named == kFormatNames.end())
        return QStringLiteral("--format wants xas, txt, txt-angle, xai, xa0 or xdi, not \"%1\"")
            .arg(parser.value(format));
    choice.format = named->format;
    // Refused rather than ignored, so that nobody takes a text or XDI file for a normalised one.
    if ((parser.isSet(offset) || parser.isSet(scale)) && !IsIntensity(choice.format))
        return QStringLiteral("--offset and --scale go with --format xai or xa0");
    if (parser.isSet(offset)) {
        choice.offset = OptionNumber(parser.value(offset));
        // The check needs a whole normalisation, so the offset is paired with a scale of 1 that
        // cannot itself be the reason for a refusal. The scale below is paired with offset 0 in
        // the same way.
        if (!choice.offset || !UsableNormalization({*choice.offset, 1.0f}))
            return QStringLiteral("--offset wants a finite number, not \"%1\"").arg(parser.value(offset));
    }
    if (parser.isSet(scale)) {
        const std::optional<double> v = OptionNumber(parser.value(scale));
        // The value is tested as the float that is stored: 1e-60 is above 0 as a double but
        // becomes 0 as a float, and is refused.
        if (!v || !UsableNormalization({0.0, float(*v)}))
            return QStringLiteral("--scale wants a finite number above 0, not \"%1\"")
                .arg(parser.value(scale));
        choice.scale = float(*v);
    }
    return choice;
}

QString FormatExtension(ExportFormat format, const Spectrum& spectrum)
{
    switch (format) {
    case ExportFormat::Xas:
        return spectrum.DataHeader.isNormalized() ? QStringLiteral(".ORV") : QStringLiteral(".XAS");
    case ExportFormat::Txt:
    case ExportFormat::TxtAngle: return QStringLiteral(".TXT");
    case ExportFormat::Xai: return IntensityKindFor(false).extension;
    case ExportFormat::Xa0: return IntensityKindFor(true).extension;
    case ExportFormat::Xdi: return QStringLiteral(".XDI");
    }
    return {};
}

bool WriteFormat(const QString& path, const FormatChoice& choice, Spectrum& spectrum, Prompter& prompter,
                 QString& why)
{
    // Only the two intensity formats are given `why`; the other branches leave it as it came, so a
    // text in it means that the reason has not been told yet.
    switch (choice.format) {
    case ExportFormat::Xas: return SaveXasTo(path, spectrum, prompter);
    case ExportFormat::Txt: return WriteAscii(path, false, spectrum, prompter);
    case ExportFormat::TxtAngle: return WriteAscii(path, true, spectrum, prompter);
    case ExportFormat::Xai:
    case ExportFormat::Xa0: return WriteIntensity(path, choice, spectrum, prompter, why);
    case ExportFormat::Xdi: return WriteXdiFile(path, spectrum, prompter);
    }
    return false;
}
