#pragma once
// Alignment of a scan on a reference scan of the same series: the monochromator-angle offset that
// makes the derivatives of the two agree best, in the least-squares sense, from 50 eV below to
// 100 eV above the edge. Derivatives rather than mu x, so that a scan whose background or edge
// step differs a little from the reference's (another sample position, a drift of Io) still
// aligns on the shape of its edge.
#include "series/ScanCurve.h"

#include <optional>

inline constexpr double kAlignBelowEdge = 50.0;   // eV
inline constexpr double kAlignAboveEdge = 100.0;  // eV

// One scan prepared for alignment: its points, the sine and cosine of their angles (an offset
// then moves every energy by one multiplication and one division), and its light derivative.
class AlignedScan {
public:
    // `energyConstant` is the scan's own c = 6199.21363779003 / d.
    AlignedScan(const ScanCurve& curve, float energyConstant);

    int size() const { return static_cast<int>(energy_.size()); }
    // The energy of point i after an angle offset of `dTheta` degrees.
    double shiftedEnergy(int i, double cosD, double sinD) const;
    // The energies of every point after the offset (empty when one would have none).
    std::vector<double> shiftedEnergies(double dThetaDeg) const;
    const std::vector<double>& energy() const { return energy_; }
    const std::vector<double>& derivative() const { return derivative_; }
    double energyConstant() const { return c_; }

private:
    double c_;
    std::vector<double> energy_, sinA_, cosA_, derivative_;
};

// The mean squared difference of the derivatives over the window about `edge`, the scan shifted
// by `dThetaDeg`; none when less than half of the reference's window is covered by the scan.
std::optional<double> DerivativeMismatch(const AlignedScan& reference, const AlignedScan& scan, double edge,
                                         double dThetaDeg);

// The offset (degrees) that aligns `scan` on `reference` about the reference's edge `edge`.
// The search starts at the offset that brings the scan's own edge `scanEdge` onto `edge` (0 when
// it has none) and covers 8 eV either side of it, then narrows to the best offset. None when the
// scans do not overlap about the edge.
std::optional<double> AlignAngle(const AlignedScan& reference, const AlignedScan& scan, double edge,
                                 std::optional<double> scanEdge);
