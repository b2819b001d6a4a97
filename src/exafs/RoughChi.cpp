#include "exafs/RoughChi.h"

float WaveNumber(float, float) { return 0; }
bool PolyFitWeighted(FloatArray&, const FloatArray&, const FloatArray&, int, int, int, int) { return false; }
int RoughChiLast(const Spectrum&) { return 0; }
RoughChiStatus CalcRoughChi(Spectrum&) { return RoughChiStatus::NoRegion; }
bool RefreshChiAt(Spectrum&, int) { return false; }
bool RefreshMueAt(Spectrum&, int) { return false; }
