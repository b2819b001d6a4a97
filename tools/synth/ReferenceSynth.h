#pragma once
// A KEK-PF 9809 file measured with a reference foil in a further chamber behind the sample: a
// copper compound in channels 2 (Io) and 3 (I after the sample), channel 4 the I after a copper
// foil, which takes its own mu off what the sample let through. The monochromator reads `drift`
// eV high, on the sample and the foil alike, so calibrating on the foil brings both back.
#include "synth/Pf9809Synth.h"

struct ReferenceSynthRecipe {
    double chemicalShift = 6;  // eV of the compound's rise above the metal's edge
    double drift = 3;          // eV the monochromator reads high
    int points = 600;
};

Pf9809Data MakeSampleWithReference(const ReferenceSynthRecipe& recipe);
