#pragma once
// Alignment of a scan on a reference scan of the same series: the monochromator-angle offset that
// makes the derivatives of the two agree best, in the least-squares sense, from 50 eV below to
// 100 eV above the edge. Derivatives rather than mu x, so that a scan whose background or edge
// step differs a little from the reference's (another sample position, a drift of Io) still
// aligns on the shape of its edge.
//
// For each trial offset the scan's mu x is carried onto the reference's own energies and
// differentiated there with the very smoothing the reference had: the two derivatives then differ
// only where the data differ, not where the two grids happen to fall differently on the edge.
#include "series/ScanCurve.h"

#include <cmath>
#include <optional>
#include <vector>

inline constexpr double kAlignBelowEdge = 50.0;   // eV
inline constexpr double kAlignAboveEdge = 100.0;  // eV

// One scan prepared for alignment: its points, the sine and cosine of their angles (an offset
// then moves every energy by one multiplication and one division), and its mu x with single-point
// glitches taken out. A densely sampled scan is binned, every few points averaged into one, so
// that the comparison costs what it costs for a scan of ordinary spacing and loses no counts.
class AlignedScan {
public:
    // `energyConstant` is the scan's own c = 6199.21363779003 / d. Only the points from `from`
    // to `to` (eV, as measured) are kept: those an alignment about the edge can reach; they are
    // averaged `binPoints` at a time.
    AlignedScan(const ScanCurve& curve, float energyConstant, double from = -HUGE_VAL, double to = HUGE_VAL,
                int binPoints = 1);

    int size() const { return static_cast<int>(energy_.size()); }
    // The energies of every point after an angle offset of `dThetaDeg` degrees.
    void shiftedEnergies(double dThetaDeg, std::vector<double>& out) const;
    const std::vector<double>& energy() const { return energy_; }
    const std::vector<double>& mu() const { return mu_; }
    double energyConstant() const { return c_; }

private:
    double c_;
    std::vector<double> energy_, sinA_, cosA_, mu_;
};

// The reference's side of the comparison: its energies about the edge, with a margin for the
// smoothing, and its derivative there.
class AlignmentWindow {
public:
    AlignmentWindow(const AlignedScan& reference, double edge);

    // The mean squared difference of the derivatives over the window, the scan shifted by
    // `dThetaDeg`; none when the scan covers less than half of the window.
    std::optional<double> mismatch(const AlignedScan& scan, double dThetaDeg) const;
    double edge() const { return edge_; }

private:
    double edge_;
    double halfWidth_;
    std::vector<double> energy_, derivative_;
    size_t coreFrom_ = 0, coreTo_ = 0;  // [from, to) of the points inside -50..+100 eV
    mutable std::vector<double> shifted_, resampled_;
};

// The energies (as measured) of the points of a scan that an alignment about `edge` can reach,
// the scan's own edge at `scanEdge` when it has one: the window about the edge, shifted as the
// search may shift it, with room for the smoothing.
struct EnergySpan {
    double from, to;
};
EnergySpan AlignmentReach(double edge, std::optional<double> scanEdge);

// The number of points binned for a scan whose points lie `spacing` eV apart: 1 for ordinary
// spacings.
int AlignmentBin(double spacing);

// The offset (degrees) that aligns `scan` on the reference of `window`. The search starts at the
// offset that brings the scan's own edge `scanEdge` onto the window's edge (0 when it has none),
// walks 1.5 eV either side of it (6 eV without a found edge), further out up to 6 eV while the
// best step lies at an end, then narrows to the best offset. None when the scans do not overlap
// about the edge.
std::optional<double> AlignAngle(const AlignmentWindow& window, const AlignedScan& scan,
                                 std::optional<double> scanEdge);
