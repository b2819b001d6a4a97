#include "correct/PointCommands.h"

#include "correct/PointCorrection.h"

namespace {
// The commands run on the cursor index; a store out of step with it must not be indexed.
bool HasPoint(const Spectrum& s, int i)
{
    return i >= 1 && i <= s.numPoints() && s.Energy.has(i) && s.Mue.has(i) && s.PointColor.has(i);
}
} // namespace

bool DeletePointAt(Spectrum& spectrum, int i)
{
    if (!HasPoint(spectrum, i)) return false;
    spectrum.PointColor[i] = PointDeleted;
    spectrum.IsChanged = true;
    return true;
}

bool CorrectPointAt(Spectrum& spectrum, int i)
{
    if (!HasPoint(spectrum, i) || !CorrectPoint(spectrum.Energy, spectrum.Mue, i)) return false;
    spectrum.PointColor[i] = PointCorrected;
    spectrum.IsChanged = true;
    return true;
}

bool UndoPointAt(Spectrum& spectrum, int i)
{
    if (!HasPoint(spectrum, i) || !spectrum.MueOrg.has(i)) return false;
    spectrum.PointColor[i] = PointNormal;
    spectrum.Mue[i] = spectrum.MueOrg[i];
    return true;
}
