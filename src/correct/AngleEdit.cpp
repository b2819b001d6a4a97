/*
 * Collects corrected angles and their energies in copies of the spectrum's arrays, and writes both
 * back together only if every angle set gave a usable energy.
 */
#include "correct/AngleEdit.h"

#include "store/EnergyAngle.h"

#include <cmath>

std::optional<float> EnergyOfCorrectedAngle(float c, float angle)
{
    // Written as a negation so that a NaN angle is refused too.
    if (!(angle > 0.0f)) return std::nullopt;
    const float radians = angle * 0.017453292f;
    if (!(std::sin(double(radians)) > 0.0)) return std::nullopt;
    const float energy = EnergyFromAngle(c, angle);
    if (!std::isfinite(energy) || !(energy > 0.0f)) return std::nullopt;
    return energy;
}

AngleEdit::AngleEdit(const Spectrum& spectrum, float c)
    : c_(c), angle_(spectrum.Angle), energy_(spectrum.Energy)
{}

void AngleEdit::setAngle(int p, float angle)
{
    angle_[p] = angle;
    const std::optional<float> energy = EnergyOfCorrectedAngle(c_, angle);
    if (energy) {
        energy_[p] = *energy;
    } else if (badPoint_ == 0) {
        // Only the first failure is kept; setting that point again later does not clear it.
        badPoint_ = p;
        badAngle_ = angle;
    }
}

bool AngleEdit::commitTo(Spectrum& spectrum) const
{
    if (!usable()) return false;
    spectrum.Angle = angle_;
    spectrum.Energy = energy_;
    return true;
}
