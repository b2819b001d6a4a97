#pragma once
// The derivative of a scan with light smoothing: the slope of the least-squares line through the
// points within a half-width of each point, after a median of three has taken out single-point
// glitches. Every tool of a series (edge finding, alignment, the merge window's derivative view)
// uses this one derivative, so the edge found and the edge aligned on are the same feature.
#include <cstddef>
#include <vector>

// Each inner value replaced by the median of itself and its two neighbours: a single point far
// off (a glitch larger than the edge step) no longer shows, while a rise of two or more points,
// or a peak of several, stays as it was.
std::vector<double> MedianOfThree(const std::vector<double>& y);

// The slope of y over x at each point, fitted over the points within `halfWidth` of it (at least
// the point's two neighbours on either side, where it has them). x strictly rising. A point whose
// window holds fewer than three points, or no spread in x, has slope 0.
std::vector<double> WindowSlope(const std::vector<double>& x, const std::vector<double>& y, double halfWidth);

// The median of `v` (0 when empty).
double Median(std::vector<double> v);
// The step that picks an even sample of at most 2048 of n values: a median needs no more to be
// steady, and sorting every value of a long scan would cost more than all the rest.
size_t SampleStride(size_t n);

// The median distance between neighbouring points (over an even sample of them); 0 for fewer
// than two points.
double MedianSpacing(const std::vector<double>& x);

// The half-width of the light smoothing for points this far apart: two spacings, and at least
// 1 eV so that a densely sampled scan is smoothed over a similar energy as a sparse one.
double LightHalfWidth(double spacing);

// The light derivative of (x, y): MedianOfThree, then WindowSlope over LightHalfWidth.
std::vector<double> LightDerivative(const std::vector<double>& x, const std::vector<double>& y);
