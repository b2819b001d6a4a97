#pragma once
// The arcsine the readers compute per point, returning exactly the single that rounding glibc's
// double result gives, in less time: a short polynomial near a tabulated point gives the double to
// within far less than the gap left to the nearest midpoint between two singles, and only the rare
// value too close to such a midpoint is computed by the library. The reasoning that makes the
// shortcut exact is in SingleMath.cpp.

// The angle in degrees of a sine x as a Bragg angle is worked out: with the cosine
// s = float(std::sqrt((1.0 + x) * (1.0 - x))) in doubles,
// float(std::atan(double(x) / double(s)) * 57.2957763671875), the factor 180 / pi held as a single.
float SingleArcSinDegrees(float x);

// float(std::log(x[k])) into out[k] for k from 0 to n - 1, every value the same bits: mu x of a
// whole scan from its quotients of intensities.
void SinglesOfLogs(const double* x, float* out, int n);

// The fast double behind it, without the check of its rounding, for the tests that bound its
// error against the library's.
namespace SingleMathDetail {
// atan(x / s) in radians, s the cosine as above, for 0 < x < 1.
double AngleOfSine(float x);
}  // namespace SingleMathDetail
