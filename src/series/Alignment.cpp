#include "series/Alignment.h"

#include "series/Derivative.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegree = M_PI / 180.0;
constexpr double kSearchHalfRange = 8.0;  // eV about the starting offset
constexpr double kCoarseStep = 0.25;      // eV, below the width of the sharpest edge feature
constexpr double kFinestStep = 1e-4;      // eV

// The angle change (degrees) that moves energy e by dE for energy constant c: dθ = -tanθ/E dE.
double AnglePerEv(double c, double e)
{
    if (!(c < e)) return 0;
    const double theta = std::asin(c / e);
    return -std::tan(theta) / e / kDegree;
}

}  // namespace

AlignedScan::AlignedScan(const ScanCurve& curve, float energyConstant)
    : c_(energyConstant), energy_(curve.energy), derivative_(LightDerivative(curve.energy, curve.value))
{
    sinA_.reserve(curve.angle.size());
    cosA_.reserve(curve.angle.size());
    for (double a : curve.angle) {
        sinA_.push_back(std::sin(a * kDegree));
        cosA_.push_back(std::cos(a * kDegree));
    }
}

double AlignedScan::shiftedEnergy(int i, double cosD, double sinD) const
{
    const size_t k = size_t(i);
    return c_ / (sinA_[k] * cosD + cosA_[k] * sinD);
}

std::vector<double> AlignedScan::shiftedEnergies(double dThetaDeg) const
{
    const double cosD = std::cos(dThetaDeg * kDegree), sinD = std::sin(dThetaDeg * kDegree);
    std::vector<double> out(energy_.size());
    for (int i = 0; i < size(); ++i) {
        out[size_t(i)] = shiftedEnergy(i, cosD, sinD);
        if (!std::isfinite(out[size_t(i)]) || !(out[size_t(i)] > 0)) return {};
    }
    return out;
}

std::optional<double> DerivativeMismatch(const AlignedScan& reference, const AlignedScan& scan, double edge,
                                         double dThetaDeg)
{
    const std::vector<double>& re = reference.energy();
    const double from = edge - kAlignBelowEdge, to = edge + kAlignAboveEdge;
    const size_t first = size_t(std::lower_bound(re.begin(), re.end(), from) - re.begin());
    const double cosD = std::cos(dThetaDeg * kDegree), sinD = std::sin(dThetaDeg * kDegree);
    // Energies fall as angles rise, and the points rise in energy: the scan's shifted energies
    // rise with the point number, so one walk along both scans finds every bracket.
    int j = 0;
    double lowE = scan.size() > 0 ? scan.shiftedEnergy(0, cosD, sinD) : 0;
    double highE = scan.size() > 1 ? scan.shiftedEnergy(1, cosD, sinD) : 0;
    double sum = 0;
    int inWindow = 0, covered = 0;
    for (size_t k = first; k < re.size() && re[k] <= to; ++k) {
        ++inWindow;
        const double e = re[k];
        if (scan.size() < 2 || e < lowE) continue;
        while (e > highE && j + 2 < scan.size()) {
            ++j;
            lowE = highE;
            highE = scan.shiftedEnergy(j + 1, cosD, sinD);
        }
        if (e > highE) continue;
        const double t = (e - lowE) / (highE - lowE);
        const std::vector<double>& d = scan.derivative();
        const double value = d[size_t(j)] + t * (d[size_t(j) + 1] - d[size_t(j)]);
        const double diff = value - reference.derivative()[k];
        sum += diff * diff;
        ++covered;
    }
    if (inWindow == 0 || 2 * covered < inWindow) return std::nullopt;
    return sum / covered;
}

std::optional<double> AlignAngle(const AlignedScan& reference, const AlignedScan& scan, double edge,
                                 std::optional<double> scanEdge)
{
    const double perEv = AnglePerEv(scan.energyConstant(), edge);
    if (perEv == 0) return std::nullopt;
    const double start = scanEdge ? (edge - *scanEdge) * perEv : 0.0;
    auto cost = [&](double dTheta) {
        const std::optional<double> m = DerivativeMismatch(reference, scan, edge, dTheta);
        return m ? *m : HUGE_VAL;
    };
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
    double a = best - kCoarseStep * std::abs(perEv), b = best + kCoarseStep * std::abs(perEv);
    double x1 = b - golden * (b - a), x2 = a + golden * (b - a);
    double c1 = cost(x1), c2 = cost(x2);
    while (std::abs(b - a) > kFinestStep * std::abs(perEv)) {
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
