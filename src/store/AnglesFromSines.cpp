/*
 * Converts a whole scan's sines to degrees in one call.
 */
#include "base/SingleMath.h"
#include "store/EnergyAngle.h"

void AnglesFromSines(const float* sine, float* angleDeg, int n) { SinglesArcSinDegrees(sine, angleDeg, n); }
