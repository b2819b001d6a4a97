/*
 * Takes the encoder and shift options from the command line into an AngleRequest and carries that
 * request out on a document. The encoder options are picked out of the raw argument list, since
 * their =FILE part may be left off, while the shift is read from the parser afterwards.
 * ApplyAngleRequest then runs the encoder step before the shift and answers with one bool. A
 * refusal is reported through Complain, in most cases after a fuller message to the prompter, and
 * the document's undo stack is wound back to where it stood.
 */
#include "app/convert/AngleOptions.h"

#include "app/convert/Complain.h"
#include "app/convert/OptionNumber.h"
#include "correct/EncoderCorrection.h"
#include "correct/ManualAngleCorrection.h"

#include <cmath>

namespace {

bool IsNumber(const QString& text) { return OptionNumber(text).has_value(); }

// --NAME or --NAME=FILE; false when `argument` is neither.
bool TakeOption(const QString& argument, const QString& name, QString& file)
{
    const QString option = QStringLiteral("--") + name;
    if (argument == option) {
        file.clear();
        return true;
    }
    // The = must follow the name directly, so a longer option that merely begins with this name is
    // no match. "--NAME=" also returns true with an empty file, just as the bare option does; the
    // caller tells the two apart by looking for the =.
    if (!argument.startsWith(option + u'=')) return false;
    file = argument.mid(option.size() + 1);
    return true;
}

// True only when the step was applied and smoothed something. A false can come after the document
// has already changed, so the caller has to undo.
bool ApplyEncoder(const AngleRequest& request, SpectrumDocument& document, bool encoderCommands,
                  const QString& input, CliPrompter& prompter, QTextStream& err)
{
    const Spectrum& spectrum = document.spectrum();
    const bool correct = request.encoder == AngleRequest::Encoder::Correct;
    const QString option = correct ? QStringLiteral("--encoder-correct") : QStringLiteral("--encoder-angles");
    if (!encoderCommands) {
        Complain(err, input,
                 option + QStringLiteral(" refused: the encoder commands do not apply to a file of "
                                         "this format (or its angles are the encoder's already)"));
        return false;
    }
    // Stays empty when no file was named, and the spectrum's own readings are then required. A
    // named file is used without asking whether the spectrum carries readings.
    std::optional<EncoderFileData> file;
    if (!request.encoderFile.isEmpty()) {
        std::variant<EncoderFileData, QString> read =
            ReadEncoderFile(request.encoderFile, spectrum.numPoints());
        if (const QString* why = std::get_if<QString>(&read)) {
            prompter.message(*why, kEncoderFileTitle, MsgIcon::Critical);
            Complain(err, input, option + QStringLiteral(" refused: the encoder data file cannot be used"));
            return false;
        }
        file = std::move(std::get<EncoderFileData>(read));
    } else if (!HasEncoderReadings(spectrum)) {
        Complain(err, input,
                 option +
                     QStringLiteral(" refused: the file carries no encoder readings; name an encoder data "
                                    "file with ") +
                     option + QStringLiteral("=FILE"));
        return false;
    }
    // Null tells the document to work from the spectrum's own readings. Otherwise it points into
    // the local `file`, which outlives the call below.
    const EncoderFileData* readings = file ? &*file : nullptr;
    const EncoderOutcome outcome =
        correct ? document.correctAnglesByEncoder(readings) : document.anglesFromEncoder(readings);
    if (outcome.status == EncoderOutcome::Status::Refused)
        prompter.message(outcome.message, kCorrectAngleErrorTitle, MsgIcon::Critical);
    if (outcome.status == EncoderOutcome::Status::NoBlocks)
        Complain(err, input,
                 option + QStringLiteral(" refused: no scan block spans more than 10 arcseconds and "
                                         "3 steps, so there is nothing to smooth"));
    if (!outcome.applied()) return false;
    // Shown before the check for nothing smoothed, so the note appears even when the step ends as
    // a refusal.
    const QString note = UncorrectedNote(outcome);
    if (!note.isEmpty()) prompter.message(note, kCorrectAngleCaption, MsgIcon::Information);
    // Asked for a correction, a file whose angles all stayed is not what the person wants written.
    if (outcome.nothingSmoothed())
        Complain(err, input,
                 option + QStringLiteral(" refused: the points of every block lie too far apart "
                                         "(more than 40 arcseconds) or are too few to smooth"));
    return !outcome.nothingSmoothed();
}

bool ApplyShift(const AngleRequest& request, SpectrumDocument& document, const QString& input,
                CliPrompter& prompter, QTextStream& err)
{
    // Built from the spectrum as it stands now, so after an encoder step the two energies are
    // judged against the corrected angles.
    ManualAngleCorrection correction(document.spectrum(),
                                     [&](float delta) { return document.shiftAngles(delta); });
    const std::pair<EnergyBox, QString> boxes[] = {{EnergyBox::Org, request.shiftFrom},
                                                   {EnergyBox::Dest, request.shiftTo}};
    // Both boxes must be accepted before delta() is asked for; the first refusal ends the step
    // with no shift made.
    for (const auto& [box, text] : boxes) {
        const ManualAngleCorrection::BoxCheck check = correction.checkBox(box, text);
        if (!check.accepted) {
            prompter.message(check.refusal, kCorrectAngleErrorTitle, MsgIcon::Critical);
            Complain(err, input,
                     QStringLiteral("--angle-shift refused: %1 eV has no Bragg angle for this "
                                    "crystal (or lies outside 0 .. 100000 eV)")
                         .arg(text));
            return false;
        }
    }
    // Taken before apply(), so the refusal text is built from the angle that was offered.
    const float delta = correction.delta();
    if (correction.apply().refused) {
        prompter.message(TooLargeText(delta), kCorrectAngleErrorTitle, MsgIcon::Critical);
        Complain(err, input,
                 QStringLiteral("--angle-shift refused: the correction angle would leave a point "
                                "without a Bragg angle"));
        return false;
    }
    return true;
}

}  // namespace

void AngleOptions::addTo(QCommandLineParser& parser) const
{
    parser.addOption(shift);
    parser.addOption(encoderCorrect);
    parser.addOption(encoderAngles);
}

// Returns an empty string on success, otherwise the complaint. `arguments` is replaced only on
// success, but `request` may already hold the first encoder option when a second one is refused.
QString AngleOptions::takeEncoderOptions(QStringList& arguments, AngleRequest& request) const
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // Argument 0 is the program's name and is never matched as an option. The "--" itself is
        // kept along with the rest, so the parser still sees it.
        if (i > 0 && a == QLatin1String("--")) {  // what follows is positional
            kept += arguments.mid(i);
            break;
        }
        QString file;
        AngleRequest::Encoder which = AngleRequest::Encoder::None;
        if (i > 0 && TakeOption(a, encoderCorrect.names().front(), file))
            which = AngleRequest::Encoder::Correct;
        else if (i > 0 && TakeOption(a, encoderAngles.names().front(), file))
            which = AngleRequest::Encoder::Angles;
        if (which == AngleRequest::Encoder::None) {
            kept << a;
            continue;
        }
        // The same option given twice is refused too, not just the two together.
        if (request.encoder != AngleRequest::Encoder::None)
            return QStringLiteral(
                "give one of --encoder-correct and --encoder-angles, once: either spends both "
                "encoder commands of the spectrum");
        if (a.contains(u'=') && file.isEmpty()) return QStringLiteral("%1 wants a file name after =").arg(a);
        request.encoder = which;
        request.encoderFile = file;
    }
    arguments = kept;
    return {};
}

QString AngleOptions::readShift(const QCommandLineParser& parser, AngleRequest& request) const
{
    if (!parser.isSet(shift)) return {};
    const QString value = parser.value(shift);
    const QStringList parts = value.split(u':');
    // "8979:8980.5" splits into two parts and passes; "8979" gives one and "1:2:3" three, and both
    // are refused.
    if (parts.size() != 2 || !IsNumber(parts[0]) || !IsNumber(parts[1]))
        return QStringLiteral(
                   "--angle-shift wants two energies in eV, FROM:TO (e.g. 8979:8980.5), not \"%1\"")
            .arg(value);
    // Kept as text, since checkBox() takes the text and the refusal quotes it.
    request.shiftFrom = parts[0].trimmed();
    request.shiftTo = parts[1].trimmed();
    return {};
}

bool ApplyAngleRequest(const AngleRequest& request, SpectrumDocument& document, bool encoderCommands,
                       const QString& input, CliPrompter& prompter, QTextStream& err)
{
    if (request.encoder == AngleRequest::Encoder::None && !request.shift()) return true;
    // A refused shift after an applied encoder correction, or an encoder correction that smoothed
    // nothing, is taken back: the spectrum is left as read, not half corrected.
    QUndoStack& steps = document.undoStack();
    // Steps already on the stack lie below this index and survive the rollback.
    const int asRead = steps.index();
    // The && keeps the shift from being tried once the encoder step has failed.
    const bool applied = (request.encoder == AngleRequest::Encoder::None ||
                          ApplyEncoder(request, document, encoderCommands, input, prompter, err)) &&
                         (!request.shift() || ApplyShift(request, document, input, prompter, err));
    if (!applied) steps.setIndex(asRead);
    return applied;
}
