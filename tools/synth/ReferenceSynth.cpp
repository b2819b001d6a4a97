#include "synth/ReferenceSynth.h"

#include "synth/EdgeSynth.h"

#include <cmath>

Pf9809Data MakeSampleWithReference(const ReferenceSynthRecipe& r)
{
    Pf9809Recipe recipe;
    recipe.scan.points = r.points;
    recipe.scan.edgeEnergy = 8979 + r.chemicalShift + r.drift;
    recipe.iChannels = 2;
    Pf9809Data d = MakePf9809Data(recipe);
    EdgeSynthRecipe foil;
    foil.jump = 1.5;
    const double c = 6199.21363779003 / double(foil.dspacing);
    for (Pf9809Point& p : d.points) {
        const double read = c / std::sin(p.angle * M_PI / 180.0);
        // The foil absorbs at the true energy: with a drift of 3, its 8979 eV edge appears at a
        // reading of 8982.
        p.counts[2] = std::llround(double(p.counts[1]) * std::exp(-EdgeSynthMu(foil, read - r.drift)));
    }
    return d;
}
