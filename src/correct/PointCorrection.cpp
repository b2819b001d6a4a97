#include "correct/PointCorrection.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool VerticalScale::strictlyInside(double y) const
{
    const double bottom = double(top) + double(height);
    const double low = std::min<double>(top, bottom);
    const double high = std::max<double>(top, bottom);
    return low < y && y < high;
}

std::optional<std::array<int, 4>> CorrectionNeighbours(int lo, int hi, int i)
{
    if (hi - lo + 1 < 5 || i < lo || i > hi) return std::nullopt;
    if (i == lo) return std::array{i + 1, i + 2, i + 3, i + 4};
    if (i == lo + 1) return std::array{i - 1, i + 1, i + 2, i + 3};
    if (i == hi - 1) return std::array{i + 1, i - 1, i - 2, i - 3};
    if (i == hi) return std::array{i - 1, i - 2, i - 3, i - 4};
    return std::array{i - 1, i + 1, i - 2, i + 2};
}

namespace {
int DistinctCount(std::array<float, 4> values)
{
    std::sort(values.begin(), values.end());
    return int(std::unique(values.begin(), values.end()) - values.begin());
}
} // namespace

std::optional<double> NeighbourParabola(const FloatArray& X, const FloatArray& Y, int i)
{
    const auto neighbours = CorrectionNeighbours(X.lo(), X.hi(), i);
    if (!neighbours || !Y.has(i)) return std::nullopt;

    std::array<float, 4> offsets{};
    double S1 = 0, S2 = 0, S3 = 0, S4 = 0, T0 = 0, T1 = 0, T2 = 0;
    for (size_t k = 0; k < neighbours->size(); ++k) {
        const int n = (*neighbours)[k];
        if (!Y.has(n)) return std::nullopt;
        const float xs = X[n] - X[i];  // kept in single precision, as the stored values are
        offsets[k] = xs;
        const double x = xs, y = Y[n];
        S1 += x;
        S2 += x * x;
        S3 += x * x * x;
        S4 += x * x * x * x;
        T0 += y;
        T1 += x * y;
        T2 += x * x * y;
    }
    // Fewer than three distinct abscissae leave the normal equations singular; rounding may still
    // give a tiny non-zero determinant, so ask the question directly.
    if (DistinctCount(offsets) < 3) return std::nullopt;

    const double det = S4 * (4 * S2 - S1 * S1) - S3 * (4 * S3 - S1 * S2) + S2 * (S1 * S3 - S2 * S2);
    if (det == 0) return std::nullopt;
    const double c0 = (T2 * (S1 * S3 - S2 * S2) - T1 * (S1 * S4 - S2 * S3) + T0 * (S2 * S4 - S3 * S3)) / det;
    // A value a single cannot hold would be stored as infinity: refuse it as well.
    if (!std::isfinite(c0) || std::abs(c0) > double(std::numeric_limits<float>::max())) return std::nullopt;
    return c0;
}

bool CorrectPoint(const FloatArray& X, FloatArray& Y, int i)
{
    const auto c0 = NeighbourParabola(X, Y, i);
    if (!c0) return false;
    Y[i] = float(*c0);
    return true;
}
