#pragma once
// sin, atan and log for the values the readers compute per point, each returning exactly the single
// that rounding glibc's double result gives, several times faster: a short polynomial near a
// tabulated point gives the double to within far less than the gap left to the nearest midpoint
// between two singles, and only the rare value too close to such a midpoint is computed by the
// library. The reasoning that makes the shortcut exact is in SingleMath.cpp.

// float(numerator / std::sin(double(radians))).
float SingleQuotientBySine(double numerator, float radians);
// float(std::atan(double(y) / double(x)) * 57.2957763671875): an arctangent in degrees, the factor
// 180 / pi held as a single.
float SingleAtanDegrees(float y, float x);
// float(std::log(v)).
float SingleLog(double v);

// The fast doubles behind them, without the check of their rounding, for the tests that bound
// their error against the library's.
namespace SingleMathDetail {
// sin x for 0 <= x <= kLastSineArgument.
double SineNearGrid(double x);
constexpr double kLastSineArgument = 51.49 / 32;
// atan(y / x) for finite singles y >= 0, x > 0.
double AtanOfQuotient(float y, float x);
// log v for v in 2^-1000..2^1000.
double LogNearGrid(double v);
} // namespace SingleMathDetail
