#pragma once
// The smoothing step of the encoder-referenced correction: the difference encoder - commanded
// angle, smoothed block by block with a quadratic Savitzky-Golay filter whose window spans
// +-20 arcseconds, is added to every point's angle. The first and last m points of a block take
// the value, at their own place, of the parabola through the block's first or last 2m + 1
// differences.
#include "correct/AngleEdit.h"
#include "correct/EncoderBlocks.h"

#include <vector>

// The half-width of the window for a mean angle step (degrees per point): 20 arcseconds over the
// step, rounded halves to even, at most 163. 0 when the step is wider than 40 arcseconds.
int SmoothingHalfWidth(float step);

// Adds the smoothed differences `dtheta` to the angles of `edit`, block by block; `angle` are the
// commanded angles the mean steps are taken from. Returns the blocks (numbered from 1) that the
// window does not fit (m = 0, or fewer than 2m + 1 points): their angles are left as they were.
std::vector<int> AddSmoothedDifferences(AngleEdit& edit, const FloatArray& dtheta, const FloatArray& angle,
                                        const EncoderBlocks& blocks);
