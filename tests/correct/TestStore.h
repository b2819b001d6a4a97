#pragma once
// A loaded spectrum of n points for the editing tests: energies one eV apart, a smooth mu x,
// and the ranges as the open flow leaves them.
#include "store/Store.h"

#include <cmath>

inline Spectrum MakeTestSpectrum(int n, bool raw = true)
{
    Spectrum s;
    s.HasIntensity = raw;
    s.DataHeader.Dspacing = 3.13551f;
    s.dimensionPoints(n, raw, false);
    for (int i = 1; i <= n; ++i) {
        s.Energy[i] = 8900.0f + float(i);
        s.Angle[i] = 10.0f;
        s.Mue[i] = 0.5f + 0.25f * std::sin(float(i) / 20.0f);
    }
    s.keepOriginalMue();
    s.resetAfterOpen();
    s.DataHeader.EdgeEnergy = s.Energy[n / 4];
    s.placeEdge();
    return s;
}
