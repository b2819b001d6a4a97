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
// The Bragg angles of sines x[k] into out[k] for k from 0 to n - 1 (out may be x): exactly 90 and
// -90 at 1 and -1, where the cosine is 0 and the formula above gives not quite 90, and
// SingleArcSinDegrees(x[k]) to the bit elsewhere. The form for a whole scan: several sines at a
// time, as many as the processor takes.
void SinglesArcSinDegrees(const float* x, float* out, int n);

// float(std::log(x[k])) into out[k] for k from 0 to n - 1, every value the same bits: mu x of a
// whole scan from its quotients of intensities.
void SinglesOfLogs(const double* x, float* out, int n);

// The fast double behind it, without the check of its rounding, for the tests that bound its
// error against the library's.
namespace SingleMathDetail {
// atan(x / s) in radians, s the cosine as above, for 0 < x < 1.
double AngleOfSine(float x);
// Whether the whole-scan arcsine takes two sines at a time, as built for plain x86-64, even where
// the processor takes four: the tests run both builds, which must give the same bits.
void UseBaselineArcSine(bool baseline);
}  // namespace SingleMathDetail
