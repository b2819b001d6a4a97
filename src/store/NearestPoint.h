#pragma once
#include "base/PointArray.h"

// The index in first..last whose value is nearest `value`, by bisection over ascending values.
// bias > 0 prefers the point at or above the value, bias < 0 the one below, 0 the nearer one
// (a tie goes to the upper). A value outside the range gives the nearer end.
int NearestPoint(const FloatArray& values, float value, int first, int last, int bias);
