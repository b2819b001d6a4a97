/*
 * Sizes a spectrum's point arrays and sets the state that depends on them. The dimension methods
 * and shrinkPoints set NumPoints, from which the reset methods then take their ranges, so the
 * sizes must be final before a reset. placeEdge looks up the point for EdgeEnergy, so a guess from
 * proposeEdgeEnergy has to come before it.
 */
#include "store/Store.h"

#include "store/NearestPoint.h"

#include <algorithm>
#include <cmath>

void Spectrum::dimensionPoints(int n, bool withIntensities, bool withEncoder)
{
    for (FloatArray* a : {&Angle, &Energy, &Mue, &MueOrg, &WaveNo, &Chi}) a->redim(1, n);
    if (withIntensities) {
        IRate.redim(1, n);
        IoRate.redim(1, n);
    }
    EncoderAngle.redim(1, withEncoder ? n : 1);
    DataHeader.NumPoints = qint16(n);
}

void Spectrum::dimensionPointsUnset(int n, bool withIntensities, bool withEncoder)
{
    for (FloatArray* a : {&Angle, &Energy, &Mue, &MueOrg}) a->redimUnset(1, n);
    // Cleared rather than left unset, since these two are not among the arrays a reader must
    // write.
    for (FloatArray* a : {&WaveNo, &Chi}) a->redim(1, n);
    if (withIntensities) {
        IRate.redimUnset(1, n);
        IoRate.redimUnset(1, n);
    }
    if (withEncoder) EncoderAngle.redimUnset(1, n);
    else EncoderAngle.redim(1, 1);
    DataHeader.NumPoints = qint16(n);
}

void Spectrum::shrinkPoints(int n, bool withIntensities, bool withEncoder)
{
    for (FloatArray* a : {&Angle, &Energy, &Mue, &MueOrg, &WaveNo, &Chi}) a->redimPreserve(1, n);
    if (withIntensities) {
        IRate.redimPreserve(1, n);
        IoRate.redimPreserve(1, n);
    }
    if (withEncoder) EncoderAngle.redimPreserve(1, n);
    // A reference channel is cut along with the rest, or hasReference, which wants its upper bound
    // equal to NumPoints, would turn false.
    if (RefMue.count() > 0) RefMue.redimPreserve(1, n);
    DataHeader.NumPoints = qint16(n);
}

void Spectrum::keepOriginalMue()
{
    MueOrg.redim(1, numPoints());
    for (int i = 1; i <= numPoints(); ++i) MueOrg[i] = Mue[i];
}

void Spectrum::resetAfterOpen()
{
    const int n = numPoints();
    PointColor.redimUnset(1, n);  // filled on the next line
    PointColor.fill(PointNormal);
    SaveFirst = DispFirst = PlotFirst = 1;
    SaveLast = DispLast = PlotLast = n;
}

bool Spectrum::proposeEdgeEnergy()
{
    if (DataHeader.EdgeEnergy != 0 || numPoints() < 1) return false;
    // The weights add up to 60: 7000 and 7600 eV give (343000 + 83600) / 60 = 7110, which is 110
    // into the span of 600.
    DataHeader.EdgeEnergy = (49 * Energy[1] + 11 * Energy[numPoints()]) / 60;
    // Single precision as the guess has always been made, unless the sum overflows it: finite
    // energies then still give a finite guess.
    if (!std::isfinite(DataHeader.EdgeEnergy))
        DataHeader.EdgeEnergy = float((49.0 * double(Energy[1]) + 11.0 * double(Energy[numPoints()])) / 60.0);
    return true;
}

void Spectrum::placeEdge()
{
    // The bisection needs Energy in ascending order.
    EdgePoint = NearestPoint(Energy, DataHeader.EdgeEnergy, 1, numPoints(), 0);
    ChiFirst = EdgePoint + 2;
    ChiLast = numPoints();
    IsChanged = HasIntensity;
}

void Spectrum::resetAfterReload()
{
    const int n = numPoints();
    PointColor.redimUnset(1, n);  // filled on the next line
    PointColor.fill(PointNormal);
    // Ranges survive a reload where they fit: SaveLast 500 becomes 300 in a file of 300 points.
    // std::clamp needs n to be at least 1.
    for (int* index : {&SaveFirst, &SaveLast, &ChiLast, &EdgePoint, &DispFirst, &DispLast,
                       &PlotFirst, &PlotLast})
        *index = std::clamp(*index, 1, n);
    IsChanged = HasIntensity;
}
