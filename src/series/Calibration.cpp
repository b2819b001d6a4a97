/*
 * Moves a spectrum's energy scale by one constant angle offset, so that a measured edge lands on
 * its table energy. The edge from CalibrationEdge goes to CalibrateOnEdge, which turns the two
 * energies into an offset and hands it to ShiftSpectrum, where the spectrum is changed. A refusal
 * comes back as text in the outcome.
 */
#include "series/Calibration.h"

#include "correct/ManualAngleCorrection.h"
#include "series/EdgeFinding.h"
#include "store/EnergyAngle.h"

#include <cmath>

std::optional<float> CalibrationAngle(float dspacing, double from, double to)
{
    // A negative energy would give a negative angle, and an offset nothing can be measured at.
    if (!(from > 0) || !(to > 0) || !std::isfinite(from) || !std::isfinite(to)) return std::nullopt;
    const float c = EnergyConstant(dspacing);
    const std::optional<float> org = AngleFromEnergy(c, float(from));
    const std::optional<float> dest = AngleFromEnergy(c, float(to));
    if (!org || !dest) return std::nullopt;
    // Negative when the energy must rise: with c = 5000, going from 10000 to 10010 eV takes about
    // -0.033 degrees off 30.
    return *dest - *org;
}

double EnergyShiftAt(float dspacing, double energy, float dTheta)
{
    const double c = double(EnergyConstant(dspacing));
    if (!(energy > 0) || !(c < energy)) return 0;
    const double radians = std::asin(c / energy) + double(dTheta) * M_PI / 180.0;
    // At a sine of 0 or less the division would give an infinite or negative energy.
    if (!(std::sin(radians) > 0)) return 0;
    return c / std::sin(radians) - energy;
}

std::optional<double> CalibrationEdge(const Spectrum& spectrum)
{
    // A reference without a clear edge yields none; the sample's own edge is not tried instead.
    if (spectrum.hasReference()) return FindEdge(CurveOf(spectrum, spectrum.RefMue));
    return FindEdge(spectrum);
}

CalibrationOutcome ShiftSpectrum(Spectrum& spectrum, float dTheta, double edge)
{
    CalibrationOutcome out;
    out.before = edge;
    out.dTheta = dTheta;
    out.after = edge + EnergyShiftAt(spectrum.DataHeader.Dspacing, edge, dTheta);
    if (ApplyAngleShift(spectrum, dTheta).refused) out.refusal = TooLargeText(dTheta);
    return out;
}

CalibrationOutcome CalibrateOnEdge(Spectrum& spectrum, double edge, double tableEnergy)
{
    const std::optional<float> dTheta = CalibrationAngle(spectrum.DataHeader.Dspacing, edge, tableEnergy);
    if (!dTheta) {
        CalibrationOutcome out;
        out.before = edge;
        out.refusal = kNoCalibrationAngle;
        return out;
    }
    return ShiftSpectrum(spectrum, *dTheta, edge);
}
