#include "correct/PointCommands.h"

namespace {
// The commands run on the cursor index; a store out of step with it must not be indexed.
bool HasPoint(const Spectrum& s, int i)
{
    return i >= 1 && i <= s.numPoints() && s.Energy.has(i) && s.Mue.has(i) && s.PointColor.has(i);
}
} // namespace

PointCommandResult DeletePointAt(Spectrum& spectrum, int i)
{
    if (!HasPoint(spectrum, i)) return {};
    spectrum.PointColor[i] = PointDeleted;
    spectrum.IsChanged = true;
    const float x = spectrum.Energy[i], y = spectrum.Mue[i];
    return {{PointRedraw::Point, x, y, y}, PointDeleted, true};
}

PointCommandResult CorrectPointAt(Spectrum& spectrum, int i, const VerticalScale& visible)
{
    if (!HasPoint(spectrum, i)) return {};
    const PointChange change = CorrectPoint(spectrum.Energy, spectrum.Mue, i, visible);
    if (change.redraw == PointRedraw::Refused) return {};
    spectrum.PointColor[i] = PointCorrected;
    spectrum.IsChanged = true;
    return {change, PointCorrected, true};
}

PointCommandResult UndoPointAt(Spectrum& spectrum, int i, const VerticalScale& visible)
{
    if (!HasPoint(spectrum, i) || !spectrum.MueOrg.has(i)) return {};
    spectrum.PointColor[i] = PointNormal;
    const PointChange change = RestorePoint(spectrum.Energy[i], spectrum.Mue[i], spectrum.MueOrg[i], visible);
    return {change, PointNormal, true};
}
