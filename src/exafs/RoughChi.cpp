#include "exafs/RoughChi.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

using Matrix = std::vector<std::vector<double>>;

// Whether the points with a weight fix a polynomial of this degree at all: it takes degree + 1
// distinct abscissae. Rounding alone would rarely give an exact zero pivot for repeated k values,
// and a near-zero one gives a wild background instead of a refusal.
bool EnoughDistinctX(const FloatArray& X, const std::vector<float>& w, int first, int last, int degree)
{
    std::set<float> distinct;
    for (int i = first; i <= last; ++i)
        if (w[size_t(i - first)] != 0) distinct.insert(X[i]);
    return int(distinct.size()) > degree;
}

// Gauss-Jordan elimination without pivoting, row by row in order; the solution ends in the last
// column. False on a zero or non-finite pivot.
bool SolveInPlace(Matrix& M, int degree)
{
    const int rhs = degree + 1;
    for (int f = 0; f <= degree; ++f) {
        const double pivot = M[f][f];
        if (pivot == 0 || !std::isfinite(pivot)) return false;
        for (int j = f + 1; j <= rhs; ++j) M[f][j] /= pivot;
        for (int r = 0; r <= degree; ++r) {
            if (r == f) continue;
            for (int j = f + 1; j <= rhs; ++j) M[r][j] -= M[f][j] * M[r][f];
        }
    }
    return true;
}

void ClearChiArrays(Spectrum& s)
{
    for (FloatArray* a : {&s.WaveNo, &s.MueBack, &s.Chi, &s.ChiOrg}) a->fill(0.0f);
}

// The background of the fit at k, in the Horner form, as single precision holds it.
float Background(const FloatArray& c, float k)
{
    return c[0] + k * (c[1] + k * (c[2] + k * (c[3] + k * c[4])));
}

}  // namespace

float WaveNumber(float energy, float e0)
{
    const float above = energy - e0;
    return float(std::sqrt(double(above) * kWaveNoFactor));
}

bool PolyFitWeighted(FloatArray& coefficients, const FloatArray& X, const FloatArray& Y, int first, int last,
                     int degree, int power)
{
    coefficients.redim(0, degree);
    if (degree < 0 || first > last || !X.has(first) || !X.has(last) || !Y.has(first) || !Y.has(last))
        return false;
    const size_t count = size_t(last - first + 1);
    // P[j][i - first] = X(i)^j; the weight is computed in double and held as a single.
    std::vector<std::vector<double>> P(size_t(degree) + 1, std::vector<double>(count));
    std::vector<float> w(count);
    for (int i = first; i <= last; ++i) {
        const size_t at = size_t(i - first);
        P[0][at] = 1;
        for (int j = 1; j <= degree; ++j) P[size_t(j)][at] = double(X[i]) * P[size_t(j - 1)][at];
        w[at] = float(std::pow(double(X[i]), power));
    }
    if (!EnoughDistinctX(X, w, first, last, degree)) return false;

    Matrix M(size_t(degree) + 1, std::vector<double>(size_t(degree) + 2, 0.0));
    for (int d = 0; d <= degree; ++d) {
        for (int c = d; c <= degree; ++c) {
            double sum = 0;
            for (size_t at = 0; at < count; ++at) sum += double(w[at]) * P[size_t(d)][at] * P[size_t(c)][at];
            M[size_t(d)][size_t(c)] = M[size_t(c)][size_t(d)] = sum;
        }
        double rhs = 0;
        for (int i = first; i <= last; ++i) {
            const size_t at = size_t(i - first);
            rhs += double(Y[i]) * P[size_t(d)][at] * double(w[at]);
        }
        M[size_t(d)][size_t(degree) + 1] = rhs;
    }
    if (!SolveInPlace(M, degree)) return false;

    for (int j = 0; j <= degree; ++j) {
        const float c = float(M[size_t(j)][size_t(degree) + 1]);
        if (!std::isfinite(c)) {
            coefficients.fill(0.0f);
            return false;
        }
        coefficients[j] = c;
    }
    return true;
}

int RoughChiLast(const Spectrum& spectrum) { return std::min(spectrum.ChiLast + 2, spectrum.numPoints()); }

RoughChiStatus CalcRoughChi(Spectrum& s)
{
    const int n = s.numPoints();
    // An edge at one of the last points leaves no region behind it: there is nothing to index.
    if (s.EdgePoint < 1 || s.EdgePoint > n || s.ChiFirst < 1 || s.ChiFirst > n || s.ChiLast > n ||
        s.ChiFirst > s.ChiLast || s.Energy.count() < n || s.Mue.count() < n)
        return RoughChiStatus::NoRegion;

    const int L = RoughChiLast(s);
    for (FloatArray* a : {&s.WaveNo, &s.MueBack, &s.Chi, &s.ChiOrg}) a->redim(s.EdgePoint, L);
    // The region's ends are shown with two points before it; none of them before the edge, where
    // k has no value.
    const int from = std::max(s.ChiFirst - 2, s.EdgePoint);
    if (s.ChiFirst <= s.EdgePoint) return RoughChiStatus::NoFit;

    const float e0 = s.Energy[s.EdgePoint];
    for (int i = from; i <= L; ++i) {
        s.WaveNo[i] = WaveNumber(s.Energy[i], e0);
        if (!std::isfinite(s.WaveNo[i])) {  // energies that fall below the edge's
            ClearChiArrays(s);
            return RoughChiStatus::NoFit;
        }
    }
    FloatArray c;
    if (!PolyFitWeighted(c, s.WaveNo, s.Mue, s.ChiFirst, s.ChiLast, 4, 3)) {
        ClearChiArrays(s);
        return RoughChiStatus::NoFit;
    }
    for (int i = from; i <= L; ++i) {
        const float k = s.WaveNo[i];
        s.MueBack[i] = Background(c, k);
        s.Chi[i] = k * k * k * (s.Mue[i] - s.MueBack[i]);
        s.ChiOrg[i] = s.Chi[i];
        if (!std::isfinite(s.MueBack[i]) || !std::isfinite(s.Chi[i])) {
            ClearChiArrays(s);
            return RoughChiStatus::NoFit;
        }
    }
    return RoughChiStatus::Done;
}

bool RefreshChiAt(Spectrum& s, int i)
{
    if (!s.Chi.has(i) || !s.WaveNo.has(i) || !s.MueBack.has(i) || !s.Mue.has(i)) return false;
    const float k = s.WaveNo[i];
    const float chi = k * k * k * (s.Mue[i] - s.MueBack[i]);
    if (!std::isfinite(chi)) return false;
    s.Chi[i] = chi;
    return true;
}

bool RefreshMueAt(Spectrum& s, int i)
{
    if (!s.Chi.has(i) || !s.WaveNo.has(i) || !s.MueBack.has(i) || !s.Mue.has(i)) return false;
    const float k = s.WaveNo[i];
    if (k == 0) return false;
    const float mue = s.Chi[i] / k / k / k + s.MueBack[i];
    if (!std::isfinite(mue)) return false;
    s.Mue[i] = mue;
    return true;
}
