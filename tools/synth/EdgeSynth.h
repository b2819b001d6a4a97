#pragma once
// Synthetic spectra of any element and edge, for the tests of edge finding, preselection,
// alignment and merging: an arctangent edge whose steepest rise lies a chosen distance above the
// table energy (the chemical shift of a compound), EXAFS wiggles, and on demand counting noise, a
// single-point glitch, a strong pre-edge peak (as Fe3+ and Ti compounds show) and a long pre-edge
// range. Sampled as an XAFS scan is: coarse before the edge, fine across it, coarser beyond.
#include "store/Store.h"

struct EdgeSynthRecipe {
    double tableEnergy = 8979.0;  // eV, the element's tabulated edge
    double rise = 0.0;            // eV from the table energy to the steepest rise
    double width = 0.0;           // eV, half-width of the arctangent; 0: grows with the energy
    double below = 200.0;         // eV of data below the table energy
    double above = 800.0;         // eV of data above it
    double preEdgeStep = 5.0;     // eV between points below the edge region
    double edgeStep = 0.5;        // eV between points from 30 eV below to 50 eV above
    double exafsStep = 2.0;       // eV between points beyond
    double jump = 1.0;            // mu x step at the edge
    double preEdgeMu = 0.3;
    double noise = 0.0;           // standard deviation of mu x per point
    double glitch = 0.0;          // a single point this far off (in mu x), 0: none
    double glitchAt = -60.0;      // eV from the table energy
    double preEdgePeak = 0.0;     // height of a pre-edge peak (mu x), 0: none
    double preEdgePeakAt = -8.0;  // eV from the steepest rise
    float dspacing = 3.13551f;    // Si(111); a higher edge is measured with the same crystal
    unsigned seed = 1;
};

// The noiseless mu x of the recipe at energy e.
double EdgeSynthMu(const EdgeSynthRecipe& recipe, double e);

// The spectrum as a reader would leave it: angles from the energies with the program's own
// conversion, mu x with noise and glitch, I and Io consistent with it (transmission), every
// point normal, the header naming the crystal and no edge.
Spectrum MakeEdgeSpectrum(const EdgeSynthRecipe& recipe);

// The same spectrum with a new seed of noise and every angle moved by dTheta degrees, as a
// repeated scan with a drifted monochromator would come: the energies move, mu x stays.
Spectrum ShiftedCopy(const EdgeSynthRecipe& recipe, unsigned seed, float dTheta);
