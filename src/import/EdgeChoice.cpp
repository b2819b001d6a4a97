/*
 * Puts a chosen absorption edge into a spectrum's header; the overload with a prompter stores
 * first and then tests the stored energy, so its warning leaves the choice in place.
 */
#include "import/EdgeChoice.h"

#include "store/Store.h"

void StoreEdgeChoice(Spectrum& spectrum, const EdgeChoice& choice)
{
    MeasHeader& h = spectrum.DataHeader;
    MeasHeader::setText(h.EdgeElement, choice.element);
    MeasHeader::setText(h.EdgeShell, choice.shell);
    if (!choice.tabulated || !h.isNormalized()) h.EdgeEnergy = choice.energy;
}

bool EdgeInMeasuredRange(const Spectrum& spectrum)
{
    const int n = spectrum.numPoints();
    if (n < 1 || !spectrum.Energy.has(1) || !spectrum.Energy.has(n)) return true;
    const float e0 = spectrum.DataHeader.EdgeEnergy;
    // Only the two end points are compared, so energies must rise; an edge equal to either counts
    // as inside.
    return !(e0 < spectrum.Energy[1] || e0 > spectrum.Energy[n]);
}

void StoreEdgeChoice(Spectrum& spectrum, const EdgeChoice& choice, Prompter& prompter)
{
    StoreEdgeChoice(spectrum, choice);
    if (!EdgeInMeasuredRange(spectrum))
        prompter.message(kEdgeOutOfRangeText, kEdgeOutOfRangeTitle, MsgIcon::Exclamation);
}
