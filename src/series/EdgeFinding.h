#pragma once
// The absorption edge found in the data: the energy of the steepest rise of mu x.
//
// The steepest point of the light derivative is sought only inside the rise that a much wider
// smoothing shows: a pre-edge peak, however strong, rises and falls again and so has almost no
// slope at that width, while the edge rises and stays up. A single-point glitch is taken out by
// the median before either derivative. Where the rise does not stand clearly above the scatter of
// the points, or above the slope of the rest of the scan, there is no answer, and the caller falls
// back on its own guess.
#include "series/ScanCurve.h"

#include <optional>
#include <vector>

// The edge of (energy, mu), energy strictly rising; none when no clear rise is found.
std::optional<double> FindEdge(const std::vector<double>& energy, const std::vector<double>& mu);
inline std::optional<double> FindEdge(const ScanCurve& curve) { return FindEdge(curve.energy, curve.value); }
// The edge of a spectrum's mu x, its deleted points left out.
std::optional<double> FindEdge(const Spectrum& spectrum);

// The scatter of single points, from the median of the second differences: the measure a rise
// has to stand clear of.
double PointNoise(const std::vector<double>& y);
