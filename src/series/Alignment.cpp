#include "series/Alignment.h"

#include "series/Derivative.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegree = M_PI / 180.0;
constexpr double kSearchHalfRange = 6.0;  // eV about the starting offset
constexpr double kCoarseStep = 0.5;       // eV, about the width of the sharpest edge feature
constexpr double kFinestStep = 1e-4;      // eV
// Points beyond the window on either side, so that the smoothing of the window's outer points
// sees the same neighbours in both scans.
constexpr size_t kMarginPoints = 3;

// The angle change (degrees) that moves energy e by 1 eV for energy constant c: -tanθ / E.
double AnglePerEv(double c, double e)
{
    if (!(c < e)) return 0;
    const double theta = std::asin(c / e);
    return -std::tan(theta) / e / kDegree;
}

// The cubic through (x[j], y[j]) and (x[j+1], y[j+1]) with the slopes of their neighbours, at e:
// the interpolation itself then hardly pulls the edge toward the points of either grid.
double HermiteAt(const std::vector<double>& x, const std::vector<double>& y, size_t j, double e)
{
    const size_t n = x.size();
    const double h = x[j + 1] - x[j];
    const double t = (e - x[j]) / h;
    auto slope = [&](size_t i) {
        const size_t b = i > 0 ? i - 1 : i, a = i + 1 < n ? i + 1 : i;
        return (y[a] - y[b]) / (x[a] - x[b]) * h;
    };
    const double t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * y[j] + (t3 - 2 * t2 + t) * slope(j) + (-2 * t3 + 3 * t2) * y[j + 1] +
           (t3 - t2) * slope(j + 1);
}

}  // namespace

AlignedScan::AlignedScan(const ScanCurve& curve, float energyConstant)
    : c_(energyConstant), energy_(curve.energy), mu_(MedianOfThree(curve.value))
{
    sinA_.reserve(curve.angle.size());
    cosA_.reserve(curve.angle.size());
    for (double a : curve.angle) {
        sinA_.push_back(std::sin(a * kDegree));
        cosA_.push_back(std::cos(a * kDegree));
    }
}

void AlignedScan::shiftedEnergies(double dThetaDeg, std::vector<double>& out) const
{
    const double cosD = std::cos(dThetaDeg * kDegree), sinD = std::sin(dThetaDeg * kDegree);
    out.resize(energy_.size());
    for (size_t i = 0; i < energy_.size(); ++i) out[i] = c_ / (sinA_[i] * cosD + cosA_[i] * sinD);
}

AlignmentWindow::AlignmentWindow(const AlignedScan& reference, double edge)
    : edge_(edge), halfWidth_(LightHalfWidth(MedianSpacing(reference.energy())))
{
    const std::vector<double>& e = reference.energy();
    const double from = edge - kAlignBelowEdge, to = edge + kAlignAboveEdge;
    size_t lo = size_t(std::lower_bound(e.begin(), e.end(), from - halfWidth_) - e.begin());
    size_t hi = size_t(std::upper_bound(e.begin(), e.end(), to + halfWidth_) - e.begin());
    lo = lo > kMarginPoints ? lo - kMarginPoints : 0;
    hi = std::min(e.size(), hi + kMarginPoints);
    if (lo >= hi) return;
    energy_.assign(e.begin() + std::ptrdiff_t(lo), e.begin() + std::ptrdiff_t(hi));
    const std::vector<double> mu(reference.mu().begin() + std::ptrdiff_t(lo), reference.mu().begin() + std::ptrdiff_t(hi));
    derivative_ = WindowSlope(energy_, mu, halfWidth_);
    coreFrom_ = size_t(std::lower_bound(energy_.begin(), energy_.end(), from) - energy_.begin());
    coreTo_ = size_t(std::upper_bound(energy_.begin(), energy_.end(), to) - energy_.begin());
}

std::optional<double> AlignmentWindow::mismatch(const AlignedScan& scan, double dThetaDeg) const
{
    if (coreTo_ <= coreFrom_ || scan.size() < 2) return std::nullopt;
    scan.shiftedEnergies(dThetaDeg, shifted_);
    // The reference points the shifted scan reaches, [lo, hi), carried over by interpolation; the
    // shifted energies still rise with the point number, so one walk finds every bracket.
    size_t lo = 0;
    while (lo < energy_.size() && energy_[lo] < shifted_.front()) ++lo;
    size_t hi = lo, j = 0;
    resampled_.clear();
    for (; hi < energy_.size() && energy_[hi] <= shifted_.back(); ++hi) {
        while (j + 2 < shifted_.size() && shifted_[j + 1] < energy_[hi]) ++j;
        resampled_.push_back(HermiteAt(shifted_, scan.mu(), j, energy_[hi]));
    }
    const size_t from = std::max(lo, coreFrom_), to = std::min(hi, coreTo_);
    if (to <= from || 2 * (to - from) < coreTo_ - coreFrom_) return std::nullopt;
    const std::vector<double> x(energy_.begin() + std::ptrdiff_t(lo), energy_.begin() + std::ptrdiff_t(hi));
    const std::vector<double> d = WindowSlope(x, resampled_, halfWidth_);
    double sum = 0;
    for (size_t k = from; k < to; ++k) {
        const double diff = d[k - lo] - derivative_[k];
        sum += diff * diff;
    }
    return sum / double(to - from);
}

std::optional<double> AlignAngle(const AlignmentWindow& window, const AlignedScan& scan, std::optional<double> scanEdge)
{
    const double edge = window.edge();
    const double perEv = AnglePerEv(scan.energyConstant(), edge);
    if (perEv == 0) return std::nullopt;
    const double start = scanEdge ? (edge - *scanEdge) * perEv : 0.0;
    auto cost = [&](double dTheta) { return window.mismatch(scan, dTheta).value_or(HUGE_VAL); };
    // A coarse walk over the range, then golden-section narrowing about the best step: the
    // mismatch is smooth at that scale but may have side minima a step or more away.
    double best = start, bestCost = HUGE_VAL;
    const int steps = int(std::lround(kSearchHalfRange / kCoarseStep));
    for (int s = -steps; s <= steps; ++s) {
        const double dTheta = start + s * kCoarseStep * perEv;
        const double c = cost(dTheta);
        if (c < bestCost) {
            bestCost = c;
            best = dTheta;
        }
    }
    if (bestCost == HUGE_VAL) return std::nullopt;
    const double golden = (std::sqrt(5.0) - 1) / 2;
    const double span = kCoarseStep * std::abs(perEv);
    double a = best - span, b = best + span;
    double x1 = b - golden * (b - a), x2 = a + golden * (b - a);
    double c1 = cost(x1), c2 = cost(x2);
    while (b - a > kFinestStep * std::abs(perEv)) {
        if (c1 < c2) {
            b = x2;
            x2 = x1;
            c2 = c1;
            x1 = b - golden * (b - a);
            c1 = cost(x1);
        } else {
            a = x1;
            x1 = x2;
            c1 = c2;
            x2 = a + golden * (b - a);
            c2 = cost(x2);
        }
    }
    return (a + b) / 2;
}
