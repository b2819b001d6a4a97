#pragma once
// The manual monochromator-angle correction: an energy where a known feature lies in the data and
// the energy where it should lie are turned into Bragg angles with the crystal's spacing, and
// their difference is added to the angle of every point; the energies follow from the angles.
//
// ManualAngleCorrection is what the correction dialog knows, without the dialog: the two angles,
// the checks of its two energy boxes and the texts it shows. The dialog only shows them.
#include "base/UiText.h"
#include "store/Store.h"

#include <QString>
#include <functional>
#include <optional>

inline constexpr UiText kCorrectAngleCaption{"ManualAngleCorrection",
                                             QT_TRANSLATE_NOOP("ManualAngleCorrection", "分光器角度修正")};
inline constexpr UiText kCorrectAngleErrorTitle{"ManualAngleCorrection",
                                                QT_TRANSLATE_NOOP("ManualAngleCorrection", "角度修正エラー")};
inline constexpr UiText kOrgEnergyRefusal{
    "ManualAngleCorrection",
    QT_TRANSLATE_NOOP("ManualAngleCorrection", "修正前エネルギーの値が正しくありません")};
inline constexpr UiText kDestEnergyRefusal{
    "ManualAngleCorrection",
    QT_TRANSLATE_NOOP("ManualAngleCorrection", "修正後エネルギーの値が正しくありません")};
inline constexpr UiText kCorrectionTooLarge{
    "ManualAngleCorrection", QT_TRANSLATE_NOOP("ManualAngleCorrection", "修正角度が大きすぎます。")};
inline constexpr UiText kApplyQuestion{"ManualAngleCorrection",
                                       QT_TRANSLATE_NOOP("ManualAngleCorrection", "角度を修正しますか")};

// The two energy boxes: before correction (where the feature lies) and after (where it should).
enum class EnergyBox { Org, Dest };

// The leading number of a box's text ("8979.5 eV" reads as 8979.5), 0 when there is none.
float EnergyBoxValue(const QString& text);
// "8979.5 eV", "13.1354 度", "修正角度 (θ) -0.0021 度": numbers in their short single form.
QString EnergyBoxText(float energy);
QString AngleLabelText(float angle);
QString CorrectionLabelText(float delta);
// The refusal of a correction that would leave a point without a usable angle.
QString TooLargeText(float delta);

// The result of adding delta to every angle: false (and the spectrum untouched) when some point
// would have no usable energy. A delta of 0 changes nothing and is no change.
struct AngleShiftResult {
    bool refused = false;
    bool changed = false;
};
AngleShiftResult ApplyAngleShift(Spectrum& spectrum, float delta);
// Whether adding delta leaves every point a usable angle (the smallest angle, that of the last
// point, above zero, and every energy finite).
bool AngleShiftFits(const Spectrum& spectrum, float delta);

// What puts a correction angle into the spectrum: the document's intent in the program.
using AngleShifter = std::function<AngleShiftResult(float delta)>;

class ManualAngleCorrection {
public:
    // Corrects `spectrum` itself.
    explicit ManualAngleCorrection(Spectrum& spectrum);
    // Reads `spectrum` and has `shift` put the correction in.
    ManualAngleCorrection(const Spectrum& spectrum, AngleShifter shift);

    // The text both boxes start with: the energy of point `cursor`.
    QString openingText(int cursor) const;

    // The result of checking one box as it loses the focus.
    struct BoxCheck {
        bool accepted = false;
        QString refusal;    // the message when not accepted
        QString boxText;    // the box's new text when accepted
        QString angleText;  // its angle label when accepted
    };
    // Checks the text of a box: refused when its number is at or below 0, above 100000, or below
    // the energy constant (no Bragg angle); otherwise the box's angle is taken from it.
    BoxCheck checkBox(EnergyBox box, const QString& text);
    // The text a box showed when it was last accepted (empty before).
    const QString& acceptedText(EnergyBox box) const { return box == EnergyBox::Org ? orgText_ : destText_; }

    // The correction label after a check: its text, or the refusal when the correction angle
    // would leave some point without a usable angle.
    struct LabelUpdate {
        bool fits = true;
        QString text;
    };
    LabelUpdate correctionLabel() const;

    float energyConstant() const { return c_; }
    float orgAngle() const { return orgAngle_; }
    float destAngle() const { return destAngle_; }
    float delta() const { return destAngle_ - orgAngle_; }
    // A correction is waiting: closing the dialog by its close box asks whether to apply it.
    bool pending() const { return orgAngle_ != destAngle_; }
    // Cancel: the destination is the origin again, so that closing does not ask.
    void cancel() { destAngle_ = orgAngle_; }

    // Adds the correction angle to every point, at most once per dialog: afterwards nothing is
    // pending. Sets IsChanged when the angles changed.
    AngleShiftResult apply();

private:
    const Spectrum& spectrum_;
    AngleShifter shift_;
    float c_;
    float orgAngle_ = 0;
    float destAngle_ = 0;
    QString orgText_, destText_;
};
