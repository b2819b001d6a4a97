#include "base/SingleMath.h"

#include "base/ArcSineTable.h"
#include "base/ScanLog.h"

#include <cmath>

// Why the fast value gives the library's single.
// The library's single is float(d), d = fl(atan(t)) * 57.2957763671875 rounded, t = fl(x / s);
// glibc's atan is within 1 unit in the last place (a relative 2^-52), and t's rounding moves it by
// at most 2^-53 of it (atan's derivative times t is at most atan t). The fast angle is argued
// below to lie within a relative 2^-49 of atan(x / s) (the sweep over every single x in 0..1 finds
// at most 2^-50.4), so the fast double f and d differ by less than a relative 2^-46. A double
// rounds to the nearer of two neighbouring singles; when f is more than 1024 of its units in the
// last place (at least a relative 2^-43) from the midpoint between them, d lies on the same side
// and rounds to the same single. Otherwise (about one value in 2^18) the library computes it.

namespace {

using ArcSineDetail::kArcSine;
using ArcSineDetail::kHalfPi;
using ArcSineDetail::RoundsToOneSingle;

// asin u for 0 <= u <= 46.5 / 64: the Taylor polynomial at the nearest grid point u_i, evaluated
// in pairs (Estrin's scheme) for a short chain of dependent steps. h = u - u_i is exact (u_i lies
// within a factor 2 of u when i > 0), |h| <= 1/128, and the terms left out come to less than
// 2^-53 of the result. The constant term is at least 2/3 of the result when i > 0 (at i = 0 the
// linear term is nearly all of it), and each term after the linear one is at most 1/36 of the one
// before (|h| over the distance 1 - u_i to the singularity of asin), so the roundings stay within
// a relative 2^-50.
double FastArcSine(double u)
{
    const int i = int(u * 64.0 + 0.5);
    const double h = u - i * (1.0 / 64);
    const double* c = kArcSine[i];
    const double h2 = h * h;
    const double h4 = h2 * h2;
    const double low = (c[0] + c[1] * h) + h2 * (c[2] + c[3] * h);
    const double high = (c[4] + c[5] * h) + h2 * (c[6] + c[7] * h);
    return low + h4 * (high + h4 * c[8]);
}

// The cosine of asin x as the angle from a sine is worked out: the square root in doubles, later
// rounded to a single.
double SineToCosine(float x)
{
    const double xd = x;
    return std::sqrt((1.0 + xd) * (1.0 - xd));
}

// atan(x / s) for a single 0 < x < 1, sq = SineToCosine(x) and s = float(sq), without the
// division and the arctangent: as s is within a relative 2^-24 of the cosine c of asin x,
// atan(x / s) = asin x - x e + x c e^2 + O(e^3), e = s - c (the derivatives of atan(x / s) in s
// where x^2 + c^2 = 1), and e^3 < 2^-72. e is taken as d = s - sq (exact), off by c times sq's
// relative error (3 roundings), which moves the result by less than 2^-51 of it. From x = 0.72
// (46 degrees) on, the same expansion of pi / 2 - atan(s / x) about asin c keeps the arcsine's
// argument below 0.72; sq stands for c there, off by less than 2^-52 of the result. The whole
// stays within a relative 2^-49 of atan(x / s); asin x, needing x alone, runs alongside the root.
double FastAngleOfSine(float x, double sq, float s)
{
    const double xd = x;
    const double d = double(s) - sq;
    const double correction = xd * d * (1.0 - sq * d);
    if (x < 0.72f) return FastArcSine(xd) - correction;
    return kHalfPi - (FastArcSine(sq) + correction);
}

}  // namespace

// The tests' way in.
namespace SingleMathDetail {
double AngleOfSine(float x)
{
    const double sq = SineToCosine(x);
    return FastAngleOfSine(x, sq, float(sq));
}
}  // namespace SingleMathDetail

float SingleArcSinDegrees(float x)
{
    const double sq = SineToCosine(x);
    const float s = float(sq);
    if (x > 0 && x < 1) {
        const double fast = FastAngleOfSine(x, sq, s) * double(57.2957763671875);
        if (RoundsToOneSingle(fast)) return float(fast);
    }
    return float(std::atan(double(x) / double(s)) * double(57.2957763671875));
}

void SinglesOfLogs(const double* x, float* out, int n) { ScanLogs(x, out, n); }
