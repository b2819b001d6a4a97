/*
 * Moves a spectrum's angles to its encoder readings, or adds the smoothed encoder differences to
 * them, with readings from the spectrum or from an encoder file. Both commands bring file data
 * into the spectrum's point order, build the result in an AngleEdit and finish through Commit, so
 * the spectrum is written only once the whole edit has passed. The outcome carries what
 * UncorrectedNote turns into text for the user.
 */
#include "correct/EncoderCorrection.h"

#include "correct/AngleEdit.h"
#include "correct/EncoderBlocks.h"
#include "correct/EncoderSmoothing.h"
#include "import/ReaderToolkit.h"
#include "store/EnergyAngle.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

EncoderOutcome Refused(const QString& message)
{
    EncoderOutcome out;
    out.status = EncoderOutcome::Status::Refused;
    out.message = message;
    return out;
}

QString NoReadingsText()
{
    return QCoreApplication::translate("EncoderCorrection", "このデータにはエンコーダの読みがありません。");
}

QString BadAngleText(const AngleEdit& edit)
{
    return QCoreApplication::translate(
               "EncoderCorrection",
               "エンコーダによる修正で %1 点目の角度が %2 度になり、エネルギーを計算できません。\r\n"
               "角度は修正しません。")
        .arg(edit.badPoint())
        .arg(double(edit.badAngle()));
}

// Puts the new angles and the readings used in place, or refuses them all.
EncoderOutcome Commit(Spectrum& spectrum, const AngleEdit& edit, const FloatArray& encoder)
{
    // The readings are stored only after the angles went in, so a refusal leaves EncoderAngle as
    // it was too.
    if (!edit.commitTo(spectrum)) return Refused(BadAngleText(edit));
    spectrum.EncoderAngle = encoder;
    return {};
}

// The working data of the encoder-referenced correction, point by point in the spectrum's order.
struct Differences {
    FloatArray encoder;  // encoder reading
    FloatArray dtheta;   // encoder - commanded angle
    FloatArray eref;     // energy of the commanded angle, where the blocks are found
};

Differences DifferencesOf(const Spectrum& s, const EncoderFileData* file, float c)
{
    const int n = s.numPoints();
    Differences d{FloatArray(1, n), FloatArray(1, n), FloatArray(1, n)};
    for (int i = 1; i <= n; ++i) {
        const float commanded = file ? file->commanded[i] : s.Angle[i];
        d.encoder[i] = file ? file->encoder[i] : s.EncoderAngle[i];
        // Encoder 13.002 against commanded 13.000 gives +0.002, which is later smoothed and added
        // to the point's angle.
        d.dtheta[i] = d.encoder[i] - commanded;
        d.eref[i] = file ? EnergyFromAngle(c, commanded) : s.Energy[i];
    }
    // A file in the order of a scan from high to low energy: its point 1 is the spectrum's last.
    if (file && d.eref[1] > d.eref[n]) {
        // All three arrays turn together, so index i still means one and the same point in each.
        for (FloatArray* a : {&d.eref, &d.encoder, &d.dtheta}) ReversePoints(*a, n);
    }
    return d;
}

}  // namespace

bool HasEncoderReadings(const Spectrum& spectrum)
{
    const FloatArray& e = spectrum.EncoderAngle;
    // A single element stands for no readings, so a one-point spectrum counts as having none;
    // extra elements past the last point are accepted.
    return e.count() != 1 && e.lo() == 1 && e.hi() >= spectrum.numPoints();
}

EncoderOutcome AnglesFromEncoder(Spectrum& spectrum, const EncoderFileData* file)
{
    if (!file && !HasEncoderReadings(spectrum)) return Refused(NoReadingsText());
    const int n = spectrum.numPoints();
    const float c = EnergyConstant(spectrum.DataHeader.Dspacing);
    FloatArray encoder = file ? file->encoder : spectrum.EncoderAngle;
    // A larger angle means a lower energy, so a file whose last reading has the lower energy runs
    // opposite to the spectrum and is turned round.
    if (file && EnergyFromAngle(c, encoder[n]) < EnergyFromAngle(c, encoder[1])) ReversePoints(encoder, n);
    AngleEdit edit(spectrum, c);
    for (int i = 1; i <= n; ++i) edit.setAngle(i, encoder[i]);
    return Commit(spectrum, edit, encoder);
}

EncoderOutcome CorrectAnglesByEncoder(Spectrum& spectrum, const EncoderFileData* file)
{
    if (!file && !HasEncoderReadings(spectrum)) return Refused(NoReadingsText());
    const int n = spectrum.numPoints();
    const float c = EnergyConstant(spectrum.DataHeader.Dspacing);
    const Differences d = DifferencesOf(spectrum, file, c);
    const EncoderBlocks blocks = FindEncoderBlocks(spectrum.Angle, d.eref, spectrum.DataHeader, c, n);
    // Returning here also keeps a file's readings out of EncoderAngle.
    if (blocks.count() == 0) {
        EncoderOutcome none;
        none.status = EncoderOutcome::Status::NoBlocks;
        return none;
    }
    AngleEdit edit(spectrum, c);
    // The edit starts from the spectrum's own angles, so points in unfitted blocks or after the
    // last block keep their angle and energy.
    const std::vector<int> unfitted = AddSmoothedDifferences(edit, d.dtheta, spectrum.Angle, blocks);
    EncoderOutcome out = Commit(spectrum, edit, d.encoder);
    // Block details are filled in only on success; if no block fitted, the outcome is still
    // Applied and the readings are stored.
    if (out.applied()) {
        out.blocks = blocks.count();
        out.unfittedBlocks = unfitted;
        out.uncorrectedFrom = blocks.uncorrectedFrom;
    }
    return out;
}

QString UncorrectedNote(const EncoderOutcome& outcome)
{
    QStringList lines;
    if (!outcome.unfittedBlocks.empty()) {
        QStringList numbers;
        for (int k : outcome.unfittedBlocks) numbers << QString::number(k);
        lines << QCoreApplication::translate(
                     "EncoderCorrection",
                     "ブロック %1 は点の間隔が粗いか点が少ないため、角度を修正しませんでした。")
                     .arg(numbers.join(QStringLiteral(", ")));
    }
    if (outcome.uncorrectedFrom > 0)
        lines << QCoreApplication::translate("EncoderCorrection",
                                             "%1 点目から後は点が少ないため、角度を修正しませんでした。")
                     .arg(outcome.uncorrectedFrom);
    return lines.join(QStringLiteral("\r\n"));
}
