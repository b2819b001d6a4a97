#pragma once
// The one spectrum the program holds: per-point arrays numbered from 1, the measurement header,
// the range indices and the flags about the loaded file.
//
// The range indices that the main window keeps about the store (edge, display and plotted range)
// live here as well: the range commands and the open and reload flows are then plain functions
// on one value that tests can call without a window.
#include "base/PointArray.h"
#include "store/MeasHeader.h"

#include <QString>

// Point states; each value is also the 0xBBGGRR colour the point is drawn in.
inline constexpr qint32 PointNormal = 0x000000;
inline constexpr qint32 PointDeleted = 0xCCCCCC;
inline constexpr qint32 PointCorrected = 0xFFFF00;

struct Spectrum {
    FloatArray Angle;
    FloatArray EncoderAngle;  // one element: the data carry no encoder readings
    FloatArray Energy;
    FloatArray Mue;
    FloatArray MueOrg;
    FloatArray IRate;
    FloatArray IoRate;
    FloatArray WaveNo;
    FloatArray MueBack;
    FloatArray Chi;
    FloatArray ChiOrg;
    PointArray<qint32> PointColor;
    // The mu of a reference channel measured with the sample (a foil behind it), per point;
    // no elements when the data have none. Calibration takes its edge rather than the sample's.
    FloatArray RefMue;

    MeasHeader DataHeader;

    int SaveFirst = 0, SaveLast = 0;   // used range
    int ChiFirst = 0, ChiLast = 0;     // EXAFS region
    int EdgePoint = 0;
    int DispFirst = 0, DispLast = 0;   // defined display range
    int PlotFirst = 0, PlotLast = 0;   // range the main plot draws

    QString LoadedFileName;
    bool HasIntensity = false;
    bool IsChanged = false;

    int numPoints() const { return DataHeader.NumPoints; }
    bool isLoaded() const { return DataHeader.NumPoints > 0 && Mue.count() >= DataHeader.NumPoints; }
    bool hasReference() const { return numPoints() > 0 && RefMue.lo() == 1 && RefMue.hi() == numPoints(); }

    // Sizes every array a reader fills to 1..n (cleared) and sets NumPoints.
    void dimensionPoints(int n, bool withIntensities, bool withEncoder);
    // The same, but the arrays a reader writes point by point (Angle, Energy, Mue, MueOrg, the
    // intensities when asked for, the encoder angles when asked for) are left unset: the reader
    // writes every point of them or shrinks them to the points it wrote.
    void dimensionPointsUnset(int n, bool withIntensities, bool withEncoder);
    // Shrinks the arrays a reader filled, keeping their contents, to 1..n, and sets NumPoints.
    void shrinkPoints(int n, bool withIntensities, bool withEncoder);
    // MueOrg = Mue, point by point.
    void keepOriginalMue();

    // The open flow after a successful read: every point normal; used, display and drawn range
    // over all points. The edge is set apart, once its energy is known.
    void resetAfterOpen();
    // A file that gave no edge energy gets a first guess 11/60 of the way from the first to the
    // last energy; true when it had none.
    bool proposeEdgeEnergy();
    // EdgePoint at the point nearest EdgeEnergy, the EXAFS region behind it, IsChanged as read.
    void placeEdge();
    // The reload flow: points normal, every range index limited to the points the file now has.
    void resetAfterReload();
};
