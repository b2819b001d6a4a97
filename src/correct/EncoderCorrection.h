#pragma once
// The two encoder commands: the angles replaced by the encoder readings, and the angles corrected
// by the smoothed difference encoder - commanded angle. The readings are those the raw file
// carried, or those of an encoder data file. Both recompute the energies from the angles, change
// all points or none, and leave IsChanged alone.
#include "correct/EncoderFile.h"
#include "store/Store.h"

#include <QString>
#include <vector>

// Whether the spectrum carries an encoder reading for each point (one element: it carries none,
// and the commands ask for an encoder data file).
bool HasEncoderReadings(const Spectrum& spectrum);

struct EncoderOutcome {
    enum class Status {
        Applied,   // the angles changed: both commands are now spent for this spectrum
        NoBlocks,  // no block long enough to smooth: nothing changed, nothing to say
        Refused,   // nothing changed; `message` says why
    };
    Status status = Status::Applied;
    QString message;
    int blocks = 0;                   // smoothing blocks found
    std::vector<int> unfittedBlocks;  // blocks whose angles stayed (the window did not fit)
    int uncorrectedFrom = 0;          // first point after the last block left as it was (0: none)

    bool applied() const { return status == Status::Applied; }
    // Applied, but the window fitted no block: every angle is as it was.
    bool nothingSmoothed() const { return applied() && blocks > 0 && int(unfittedBlocks.size()) == blocks; }
};

// Every angle becomes its encoder reading. `file` is the encoder data file read for this spectrum
// (its data listed from high to low energy are reversed first), or null for the spectrum's own
// readings.
EncoderOutcome AnglesFromEncoder(Spectrum& spectrum, const EncoderFileData* file);
// Every angle is corrected by the smoothed difference encoder - commanded angle.
EncoderOutcome CorrectAnglesByEncoder(Spectrum& spectrum, const EncoderFileData* file);

// What a person is told about an applied correction that left blocks or points as they were;
// empty when it corrected every point.
QString UncorrectedNote(const EncoderOutcome& outcome);
