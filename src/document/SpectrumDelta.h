#pragma once
// What one edit changed in a spectrum, kept both ways so that the edit can be taken back and
// made again bit for bit. Only what differs is kept: a point edit holds a few values, an angle
// correction the two energy and angle arrays, a range mark a few indices. Values are compared as
// bits, so a NaN that was there comes back and a -0 does not turn into 0.
#include "store/Store.h"

#include <QString>
#include <memory>
#include <vector>

class SpectrumDelta {
public:
    SpectrumDelta() = default;
    SpectrumDelta(const Spectrum& before, const Spectrum& after);
    ~SpectrumDelta();
    SpectrumDelta(SpectrumDelta&&) noexcept;
    SpectrumDelta& operator=(SpectrumDelta&&) noexcept;

    bool empty() const;
    // Puts the spectrum into the state after the edit (forward) or before it.
    void apply(Spectrum& spectrum, bool forward) const;
    // This delta followed by `later`, as one edit: `later` must start where this one ends.
    void append(const SpectrumDelta& later, const Spectrum& afterBoth);

    // What a view must follow after the delta is applied either way.
    // The single points whose mu x, chi or colour changed (empty when many changed).
    std::vector<int> changedPoints() const;
    // Angles or energies or many points changed: everything is drawn anew.
    bool valuesChanged() const;
    // The chi arrays changed as a whole (extracted again, or taken back to an earlier extraction).
    bool chiChanged() const;
    bool rangesChanged() const;
    bool edgeChanged() const;
    // Mu x of some point changed while no chi did, or the edge or the EXAFS region moved while
    // the chi arrays did not: a chi shown now is out of date.
    bool mueWithoutChi() const;
    bool regionWithoutChi() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
