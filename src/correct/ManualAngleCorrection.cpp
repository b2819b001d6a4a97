/*
 * Turns a pair of energies into one angle shift and adds it to the whole spectrum. checkBox
 * converts each accepted energy to a Bragg angle, correctionLabel tests whether their difference
 * fits, and apply hands it to the shifter, which is ApplyAngleShift when the object was built on a
 * writable spectrum. Both boxes need to be accepted before the difference means anything, since an
 * angle not yet set is 0.
 */
#include "correct/ManualAngleCorrection.h"

#include "base/NumberText.h"
#include "correct/AngleEdit.h"
#include "store/EnergyAngle.h"

#include <QCoreApplication>

namespace {
constexpr float kHighestEnergy = 100000.0f;
}  // namespace

float EnergyBoxValue(const QString& text) { return float(ReadNumber(text)); }

QString EnergyBoxText(float energy) { return ShortForm(energy) + QStringLiteral(" eV"); }
QString AngleLabelText(float angle)
{
    return QCoreApplication::translate("ManualAngleCorrection", "%1 度").arg(ShortForm(angle));
}
QString CorrectionLabelText(float delta)
{
    return QCoreApplication::translate("ManualAngleCorrection", "修正角度 (θ) %1").arg(AngleLabelText(delta));
}
QString TooLargeText(float delta)
{
    return kCorrectionTooLarge.text() + QStringLiteral("\r\n") + AngleLabelText(delta);
}

// Makes the same sums as ApplyAngleShift without touching the spectrum. A smallest angle of 10
// with delta -10.5 gives -0.5 and so false; a spectrum without points gives false too.
bool AngleShiftFits(const Spectrum& spectrum, float delta)
{
    const float c = EnergyConstant(spectrum.DataHeader.Dspacing);
    const int n = spectrum.numPoints();
    // The last point has the smallest angle, the points rising in energy; it is tested first, and
    // every other point too, so that no energy comes out unusable.
    if (n < 1 || !(spectrum.Angle[n] + delta > 0.0f)) return false;
    for (int i = 1; i <= n; ++i)
        if (!EnergyOfCorrectedAngle(c, spectrum.Angle[i] + delta)) return false;
    return true;
}

AngleShiftResult ApplyAngleShift(Spectrum& spectrum, float delta)
{
    // Tested before the fit, so a zero shift is never refused.
    if (delta == 0.0f) return {};
    if (!AngleShiftFits(spectrum, delta)) return {true, false};
    AngleEdit edit(spectrum, EnergyConstant(spectrum.DataHeader.Dspacing));
    for (int i = 1; i <= spectrum.numPoints(); ++i) edit.setAngle(i, spectrum.Angle[i] + delta);
    if (!edit.commitTo(spectrum)) return {true, false};
    spectrum.IsChanged = true;
    return {false, true};
}

// The lambda holds a reference, so the spectrum must outlive this object.
ManualAngleCorrection::ManualAngleCorrection(Spectrum& spectrum)
    : ManualAngleCorrection(spectrum, [&spectrum](float delta) { return ApplyAngleShift(spectrum, delta); })
{}

ManualAngleCorrection::ManualAngleCorrection(const Spectrum& spectrum, AngleShifter shift)
    : spectrum_(spectrum), shift_(std::move(shift)), c_(EnergyConstant(spectrum.DataHeader.Dspacing))
{}

QString ManualAngleCorrection::openingText(int cursor) const
{
    // A cursor outside the points gives energy 0, which checkBox would refuse.
    const float energy = spectrum_.Energy.has(cursor) ? spectrum_.Energy[cursor] : 0.0f;
    return EnergyBoxText(energy);
}

ManualAngleCorrection::BoxCheck ManualAngleCorrection::checkBox(EnergyBox box, const QString& text)
{
    BoxCheck out;
    const float v = EnergyBoxValue(text);
    const std::optional<float> angle =
        v > 0.0f && v <= kHighestEnergy ? AngleFromEnergy(c_, v) : std::nullopt;
    // A refusal leaves the box's earlier angle and text in force.
    if (!angle) {
        out.refusal = box == EnergyBox::Org ? kOrgEnergyRefusal.text() : kDestEnergyRefusal.text();
        return out;
    }
    out.accepted = true;
    out.boxText = EnergyBoxText(v);
    out.angleText = AngleLabelText(*angle);
    (box == EnergyBox::Org ? orgAngle_ : destAngle_) = *angle;
    (box == EnergyBox::Org ? orgText_ : destText_) = out.boxText;
    return out;
}

ManualAngleCorrection::LabelUpdate ManualAngleCorrection::correctionLabel() const
{
    const float d = delta();
    if (AngleShiftFits(spectrum_, d)) return {true, CorrectionLabelText(d)};
    return {false, TooLargeText(d)};
}

AngleShiftResult ManualAngleCorrection::apply()
{
    const AngleShiftResult result = shift_(delta());
    // With both angles equal, a second call passes a shift of 0; after a refusal both angles are
    // kept.
    if (!result.refused) destAngle_ = orgAngle_;
    return result;
}
