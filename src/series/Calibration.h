#pragma once
// Calibration of the energy scale on a reference: a metal foil measured alone, or a reference
// channel measured with the sample. The shift is a constant monochromator-angle offset, the same
// correction the manual angle dialog makes, from the edge found in the reference to the table
// energy of its element. The tabulated energies are those of the elements, so a compound's own
// edge, shifted by its chemistry, must not be calibrated on them.
#include "base/UiText.h"
#include "store/Store.h"

#include <QString>
#include <optional>

// The angle offset that moves `from` (eV) to `to` (eV) for a crystal of spacing `dspacing`, as
// the manual dialog computes it from its two energy boxes; none when either energy has no Bragg
// angle for that crystal.
std::optional<float> CalibrationAngle(float dspacing, double from, double to);

// The energy shift (eV) that the offset `dTheta` makes at `energy`: how the shift reads at the
// edge. 0 when the energy has no angle or the shifted angle no energy.
double EnergyShiftAt(float dspacing, double energy, float dTheta);

// The edge a calibration rests on: the reference channel's, when the data carry one (a foil
// measured behind the sample), else the edge of mu x itself (a foil measured alone); none when
// that curve shows no clear rise.
std::optional<double> CalibrationEdge(const Spectrum& spectrum);

// One calibration, for the converter's line and the window's report.
struct CalibrationOutcome {
    QString refusal;    // empty when the spectrum was calibrated
    double before = 0;  // the edge used, eV, before the shift
    float dTheta = 0;   // degrees
    double after = 0;   // that edge after the shift, eV
    bool done() const { return refusal.isEmpty(); }
};

// Shifts the spectrum's angles by `dTheta` (nothing for 0) and reports the edge at `edge` before
// and after; refused, the spectrum untouched, when some point would have no usable angle.
CalibrationOutcome ShiftSpectrum(Spectrum& spectrum, float dTheta, double edge);

// Calibrates the spectrum so that `edge`, found in it or in its reference channel, comes to
// `tableEnergy`: the angle offset between the two, then ShiftSpectrum.
CalibrationOutcome CalibrateOnEdge(Spectrum& spectrum, double edge, double tableEnergy);

inline constexpr UiText kNoEdgeFound{"Calibration",
                                     QT_TRANSLATE_NOOP("Calibration", "データに吸収端が見つかりません。")};
inline constexpr UiText kNoCalibrationAngle{
    "Calibration", QT_TRANSLATE_NOOP("Calibration", "この吸収端エネルギーには分光器角度がありません。")};
