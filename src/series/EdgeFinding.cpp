#include "series/EdgeFinding.h"

#include "series/Derivative.h"

#include <algorithm>
#include <cmath>

namespace {

// The rise must exceed this many times its own uncertainty, and the slope at the edge this many
// times the typical slope of the scan: a noisy flat scan or a steady background has neither.
constexpr double kRiseOverNoise = 10.0;
constexpr double kSlopeOverTypical = 5.0;
// Half-width of the wide smoothing: several light widths, and at least 8 eV, which is wider than
// a pre-edge peak and narrower than the distance from an edge to its next neighbours' features.
double WideHalfWidth(double lightHalfWidth) { return std::max(3.0 * lightHalfWidth, 8.0); }

size_t ArgMax(const std::vector<double>& v, size_t from, size_t to)
{
    size_t best = from;
    for (size_t i = from; i <= to; ++i)
        if (v[i] > v[best]) best = i;
    return best;
}

// Where the slope peaks: the vertex of the least-squares parabola through the top of the peak
// about its highest point (the points down to 70 % of it, at least its two neighbours), kept
// within those points. A fit over the whole top, rather than through three points, keeps the
// scatter of single slopes from moving the edge.
double PeakVertex(const std::vector<double>& x, const std::vector<double>& d, size_t i, size_t from,
                  size_t to)
{
    size_t lo = i, hi = i;
    while (lo > from && (d[lo - 1] >= 0.7 * d[i] || i - lo < 1)) --lo;
    while (hi < to && (d[hi + 1] >= 0.7 * d[i] || hi - i < 1)) ++hi;
    if (hi - lo < 2) return x[i];
    // Normal equations of d = a t^2 + b t + c, t = x - x[i].
    double s[5] = {0, 0, 0, 0, 0}, r[3] = {0, 0, 0};
    for (size_t k = lo; k <= hi; ++k) {
        const double t = x[k] - x[i];
        double p = 1;
        for (int m = 0; m < 5; ++m) {
            if (m < 3) r[m] += p * d[k];
            s[m] += p;
            p *= t;
        }
    }
    // Solve [s4 s3 s2; s3 s2 s1; s2 s1 s0] (a b c) = (r2 r1 r0) by Cramer's rule.
    auto det3 = [](double a, double b, double c, double e, double f, double g, double h, double k, double l) {
        return a * (f * l - g * k) - b * (e * l - g * h) + c * (e * k - f * h);
    };
    const double det = det3(s[4], s[3], s[2], s[3], s[2], s[1], s[2], s[1], s[0]);
    if (det == 0) return x[i];
    const double a = det3(r[2], s[3], s[2], r[1], s[2], s[1], r[0], s[1], s[0]) / det;
    const double b = det3(s[4], r[2], s[2], s[3], r[1], s[1], s[2], r[0], s[0]) / det;
    if (!(a < 0)) return x[i];
    return std::clamp(x[i] - b / (2 * a), x[lo], x[hi]);
}

struct MeanOf {
    double mean = 0;
    int count = 0;
};
MeanOf MeanBetween(const std::vector<double>& x, const std::vector<double>& y, double from, double to)
{
    MeanOf m;
    double sum = 0;
    for (size_t i = size_t(std::lower_bound(x.begin(), x.end(), from) - x.begin());
         i < x.size() && x[i] <= to; ++i) {
        sum += y[i];
        ++m.count;
    }
    if (m.count > 0) m.mean = sum / m.count;
    return m;
}

// Whether the rise about `edge` stands clear: the mean after it above the mean before it by many
// times the uncertainty of that difference, and by more than the scatter of a single point.
bool RiseIsClear(const std::vector<double>& x, const std::vector<double>& y, double edge, double wide,
                 double noise)
{
    const MeanOf before = MeanBetween(x, y, edge - 3 * wide, edge - wide);
    const MeanOf after = MeanBetween(x, y, edge + wide, edge + 3 * wide);
    if (before.count == 0 || after.count == 0) return false;
    const double rise = after.mean - before.mean;
    const double uncertainty = noise * std::sqrt(1.0 / before.count + 1.0 / after.count);
    return rise > kRiseOverNoise * uncertainty && rise > 3 * noise;
}

}  // namespace

double PointNoise(const std::vector<double>& y)
{
    if (y.size() < 3) return 0;
    std::vector<double> second;
    for (size_t i = 1; i + 1 < y.size(); i += SampleStride(y.size()))
        second.push_back(std::abs(y[i + 1] - 2 * y[i] + y[i - 1]));
    // For independent noise of deviation s a second difference has deviation s * sqrt(6), and the
    // median of its magnitude is 0.6745 times that.
    return Median(std::move(second)) / (0.6745 * std::sqrt(6.0));
}

std::optional<double> FindEdge(const std::vector<double>& energy, const std::vector<double>& mu)
{
    constexpr size_t kFewestPoints = 9;
    if (energy.size() < kFewestPoints || energy.size() != mu.size()) return std::nullopt;
    const double light = LightHalfWidth(MedianSpacing(energy));
    const double wide = WideHalfWidth(light);
    const std::vector<double> clean = MedianOfThree(mu);
    const std::vector<double> lightSlope = WindowSlope(energy, clean, light);
    const std::vector<double> wideSlope = WindowSlope(energy, clean, wide);

    const size_t peak = ArgMax(wideSlope, 0, wideSlope.size() - 1);
    const double top = wideSlope[peak];
    std::vector<double> magnitudes;
    for (size_t i = 0; i < wideSlope.size(); i += SampleStride(wideSlope.size()))
        magnitudes.push_back(std::abs(wideSlope[i]));
    if (!(top > 0) || top < kSlopeOverTypical * Median(std::move(magnitudes))) return std::nullopt;

    // The steepest light slope within the wide rise, and close to its top: a pre-edge peak just
    // below the edge lies outside.
    size_t from = peak, to = peak;
    while (from > 0 && wideSlope[from - 1] >= 0.5 * top && energy[peak] - energy[from - 1] <= wide / 2)
        --from;
    while (to + 1 < energy.size() && wideSlope[to + 1] >= 0.5 * top &&
           energy[to + 1] - energy[peak] <= wide / 2)
        ++to;
    const size_t steepest = ArgMax(lightSlope, from, to);
    const double edge = PeakVertex(energy, lightSlope, steepest, from, to);
    if (!RiseIsClear(energy, clean, edge, wide, PointNoise(mu))) return std::nullopt;
    return edge;
}

std::optional<double> FindEdge(const Spectrum& spectrum) { return FindEdge(CurveOf(spectrum)); }
