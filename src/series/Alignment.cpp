#include "series/Alignment.h"

#include "series/Derivative.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegree = M_PI / 180.0;
constexpr double kSearchHalfRange = 6.0;  // eV about the starting offset, at most
constexpr double kFirstWalk = 1.5;        // eV about it first, when the found edges give it
constexpr double kCoarseStep = 0.5;       // eV, about the width of the sharpest edge feature
constexpr double kFinestStep = 1e-3;      // eV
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

AlignedScan::AlignedScan(const ScanCurve& curve, float energyConstant, double from, double to, int binPoints)
    : c_(energyConstant)
{
    const size_t lo =
        size_t(std::lower_bound(curve.energy.begin(), curve.energy.end(), from) - curve.energy.begin());
    const size_t hi =
        size_t(std::upper_bound(curve.energy.begin() + std::ptrdiff_t(lo), curve.energy.end(), to) -
               curve.energy.begin());
    // The median of three over the points kept and one neighbour either side, as over the whole.
    const size_t mlo = lo > 0 ? lo - 1 : lo, mhi = std::min(hi + 1, curve.energy.size());
    const std::vector<double> mu = MedianOfThree(std::vector<double>(
        curve.value.begin() + std::ptrdiff_t(mlo), curve.value.begin() + std::ptrdiff_t(mhi)));
    const size_t bin = size_t(std::max(binPoints, 1));
    for (size_t i = lo; i + bin <= hi; i += bin) {
        double e = 0, a = 0, m = 0;
        for (size_t k = i; k < i + bin; ++k) {
            e += curve.energy[k];
            a += curve.angle[k];
            m += mu[k - mlo];
        }
        energy_.push_back(e / double(bin));
        mu_.push_back(m / double(bin));
        sinA_.push_back(std::sin(a / double(bin) * kDegree));
        cosA_.push_back(std::cos(a / double(bin) * kDegree));
    }
}

int AlignmentBin(double spacing)
{
    // Bins of about 0.1 eV: far below the width of any edge feature, and the median of three has
    // already taken out what binning must not smear.
    constexpr double kBinWidth = 0.1;
    return spacing > 0 ? std::max(1, int(kBinWidth / spacing)) : 1;
}

EnergySpan AlignmentReach(double edge, std::optional<double> scanEdge)
{
    // The search's own range, the smoothing's reach and a few eV for the stretch of an angle
    // offset across the window.
    constexpr double kRoom = kSearchHalfRange + 14.0;
    const double centre = scanEdge ? *scanEdge : edge;
    return {centre - kAlignBelowEdge - kRoom, centre + kAlignAboveEdge + kRoom};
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
    const std::vector<double> mu(reference.mu().begin() + std::ptrdiff_t(lo),
                                 reference.mu().begin() + std::ptrdiff_t(hi));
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

std::optional<double> AlignAngle(const AlignmentWindow& window, const AlignedScan& scan,
                                 std::optional<double> scanEdge)
{
    const double edge = window.edge();
    const double perEv = AnglePerEv(scan.energyConstant(), edge);
    if (perEv == 0) return std::nullopt;
    const double start = scanEdge ? (edge - *scanEdge) * perEv : 0.0;
    auto cost = [&](double dTheta) { return window.mismatch(scan, dTheta).value_or(HUGE_VAL); };
    // A coarse walk, then golden-section narrowing about the best step: the mismatch is smooth
    // at that scale but may have side minima a step or more away. The walk starts close about the
    // offset the found edges give, and goes on outward, up to the whole range, while the best
    // step lies at its end.
    const int most = int(std::lround(kSearchHalfRange / kCoarseStep));
    int low = scanEdge ? -int(std::lround(kFirstWalk / kCoarseStep)) : -most, high = -low;
    std::vector<double> costs(size_t(2 * most + 1), -1.0);
    auto at = [&](int step) -> double& { return costs[size_t(step + most)]; };
    int bestStep = 0;
    for (;;) {
        for (int step = low; step <= high; ++step) {
            if (at(step) < 0) at(step) = cost(start + step * kCoarseStep * perEv);
            if (at(step) < at(bestStep) || at(bestStep) < 0) bestStep = step;
        }
        if (bestStep == low && low > -most) low = std::max(-most, low - 4);
        else if (bestStep == high && high < most) high = std::min(most, high + 4);
        else break;
    }
    if (at(bestStep) == HUGE_VAL) return std::nullopt;
    const double best = start + bestStep * kCoarseStep * perEv;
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
