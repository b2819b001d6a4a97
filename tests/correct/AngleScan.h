#pragma once
// A raw spectrum measured as an angle scan for the angle-correction tests: n points whose Bragg
// angles fall by `step` degrees from `first`, energies computed from them, encoder readings equal
// to the angles, and scan blocks starting at the given points. Also the texts energies and angles
// are shown in: "8979.5 eV", "12.725 度".
#include "base/NumberText.h"
#include "store/EnergyAngle.h"
#include "store/Store.h"

#include <vector>

inline constexpr float kSi111 = 3.1355f;

inline Spectrum AngleScan(int n, float first = 13.0f, float step = 0.0005f,
                          const std::vector<int>& blockStarts = {1})
{
    Spectrum s;
    s.HasIntensity = true;
    s.DataHeader.Dspacing = kSi111;
    s.dimensionPoints(n, true, true);
    const float c = EnergyConstant(kSi111);
    for (int i = 1; i <= n; ++i) {
        s.Angle[i] = first - step * float(i - 1);
        s.EncoderAngle[i] = s.Angle[i];
        s.Energy[i] = EnergyFromAngle(c, s.Angle[i]);
        s.Mue[i] = 1.0f;
    }
    s.keepOriginalMue();
    s.resetAfterOpen();
    s.DataHeader.NumBlocks = qint16(blockStarts.size());
    for (size_t b = 0; b < blockStarts.size(); ++b)
        s.DataHeader.block(int(b) + 1).StartValue = s.Angle[blockStarts[b]];
    return s;
}

inline QString EvText(float energy) { return ShortForm(energy) + QStringLiteral(" eV"); }
inline QString DegreeText(float angle) { return ShortForm(angle) + QStringLiteral(" 度"); }
