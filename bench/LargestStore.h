#pragma once
// The largest spectrum a file may hold, 32767 points of a synthetic scan with Io and I, as it
// stands after an open: every point normal and drawn.
#include "store/Store.h"
#include "synth/Synth.h"

inline Spectrum LargestSpectrum()
{
    SynthScan scan;
    scan.points = 32767;
    const QVector<SynthPoint> points = MakeSynthScan(scan);
    Spectrum s;
    const int n = static_cast<int>(points.size());
    s.dimensionPoints(n, true, false);
    for (int i = 1; i <= n; ++i) {
        const SynthPoint& p = points[i - 1];
        s.Energy[i] = static_cast<float>(p.energy);
        s.Angle[i] = static_cast<float>(BraggAngle(p.energy, 3.13551));
        s.Mue[i] = static_cast<float>(p.mu);
        s.IoRate[i] = static_cast<float>(p.io);
        s.IRate[i] = static_cast<float>(p.i);
    }
    s.HasIntensity = true;
    s.resetAfterOpen();
    return s;
}
