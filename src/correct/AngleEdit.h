#pragma once
// New Bragg angles for a spectrum, built point by point and put in place all at once. Every angle
// correction recomputes the energies from the angles; one point whose new angle has no usable
// energy (an angle at or below zero, a sine at or below zero, an energy a single cannot hold)
// would leave a spectrum no other command can draw or save, so such an edit is put in place not
// at all.
#include "store/Store.h"

class AngleEdit {
public:
    // Starts from the spectrum's own angles and energies; c is the energy constant of its crystal.
    AngleEdit(const Spectrum& spectrum, float c);

    // Point p takes `angle`, its energy C / sin(angle) recomputed.
    void setAngle(int p, float angle);
    // Point p's angle moved by `delta`, summed in double precision and held as a single.
    void addToAngle(int p, double delta) { setAngle(p, float(double(angle_[p]) + delta)); }
    float angle(int p) const { return angle_[p]; }

    // Whether every changed point has a usable energy; the first point that has none (0: all do).
    bool usable() const { return badPoint_ == 0; }
    int badPoint() const { return badPoint_; }
    float badAngle() const { return badAngle_; }

    // Puts the new angles and energies into the spectrum; nothing when not usable().
    bool commitTo(Spectrum& spectrum) const;

private:
    float c_;
    FloatArray angle_;
    FloatArray energy_;
    int badPoint_ = 0;
    float badAngle_ = 0;
};

// The energy of a corrected angle, or none when the angle gives no usable one.
std::optional<float> EnergyOfCorrectedAngle(float c, float angle);
