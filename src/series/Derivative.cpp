#include "series/Derivative.h"

#include <algorithm>

std::vector<double> MedianOfThree(const std::vector<double>& y)
{
    std::vector<double> out = y;
    for (size_t i = 1; i + 1 < y.size(); ++i) {
        const double a = y[i - 1], b = y[i], c = y[i + 1];
        out[i] = std::max(std::min(a, b), std::min(std::max(a, b), c));
    }
    return out;
}

namespace {

// Running sums of the points in a window, about a reference abscissa so that the squares stay
// small next to the spread of the window.
struct Sums {
    double n = 0, x = 0, y = 0, xx = 0, xy = 0;
    void add(double dx, double v, double sign)
    {
        n += sign;
        x += sign * dx;
        y += sign * v;
        xx += sign * dx * dx;
        xy += sign * dx * v;
    }
    double slope() const
    {
        if (n < 3) return 0;
        const double sxx = xx - x * x / n;
        if (!(sxx > 0)) return 0;
        return (xy - x * y / n) / sxx;
    }
};

}  // namespace

std::vector<double> WindowSlope(const std::vector<double>& x, const std::vector<double>& y, double halfWidth)
{
    const size_t n = x.size();
    std::vector<double> slope(n, 0.0);
    if (n < 3) return slope;
    // The window [lo, hi) only ever moves forward, so the sums are kept by adding the points that
    // enter and taking away those that leave; they are rebuilt about a new reference every so
    // many points so that rounding cannot pile up over a long scan.
    constexpr size_t kRebuildEvery = 1024;
    size_t lo = 0, hi = 0;
    double ref = x[0];
    Sums s;
    for (size_t i = 0; i < n; ++i) {
        while (lo + 2 < i && x[i] - x[lo] > halfWidth) {
            s.add(x[lo] - ref, y[lo], -1.0);
            ++lo;
        }
        while (hi < n && (x[hi] - x[i] <= halfWidth || hi <= i + 2)) {
            s.add(x[hi] - ref, y[hi], 1.0);
            ++hi;
        }
        if (i % kRebuildEvery == 0) {
            ref = x[i];
            s = Sums{};
            for (size_t j = lo; j < hi; ++j) s.add(x[j] - ref, y[j], 1.0);
        }
        slope[i] = s.slope();
    }
    return slope;
}

double Median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

size_t SampleStride(size_t n) { return std::max<size_t>(1, n / 2048); }

double MedianSpacing(const std::vector<double>& x)
{
    if (x.size() < 2) return 0;
    std::vector<double> d;
    for (size_t i = 1; i < x.size(); i += SampleStride(x.size())) d.push_back(x[i] - x[i - 1]);
    return Median(std::move(d));
}

double LightHalfWidth(double spacing) { return std::max(2.0 * spacing, 1.0); }

std::vector<double> LightDerivative(const std::vector<double>& x, const std::vector<double>& y)
{
    return WindowSlope(x, MedianOfThree(y), LightHalfWidth(MedianSpacing(x)));
}
