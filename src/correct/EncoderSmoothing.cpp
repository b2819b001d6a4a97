#include "correct/EncoderSmoothing.h"

#include "correct/SavGolWeights.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kWindowSpan = 20.0 / 3600.0;  // degrees on each side of a point

struct Block {
    int first, last;
};

// The interior points: each the centre of its own window.
void SmoothInterior(AngleEdit& edit, const FloatArray& d, const Block& b, const SavGolWeights& w)
{
    const int m = w.halfWidth();
    for (int p = b.first + m; p <= b.last - m; ++p) {
        double s = double(d[p]) * w(0, 0);
        for (int a = 1; a <= m; ++a) s += (double(d[p - a]) + double(d[p + a])) * w(0, a);
        edit.addToAngle(p, s);
    }
}

// The first and last m points: the windows at the block's ends, evaluated off their centres. The
// end side is the mirror image of the start side.
void SmoothEnds(AngleEdit& edit, const FloatArray& d, const Block& b, const SavGolWeights& w)
{
    const int m = w.halfWidth();
    for (int t = -1; t >= -m; --t) {
        double s1 = 0, s2 = 0;
        for (int j = -m; j <= m; ++j) {
            s1 += double(d[b.first + m + j]) * w(t, j);
            s2 += double(d[b.last - m - j]) * w(t, j);
        }
        edit.addToAngle(b.first + m + t, s1);
        edit.addToAngle(b.last - m - t, s2);
    }
}

}  // namespace

int SmoothingHalfWidth(float step)
{
    const double m = kWindowSpan / double(step);
    if (!(m < kMaxSavGolHalfWidth)) return kMaxSavGolHalfWidth;
    return std::max(0, int(std::nearbyint(m)));  // the default rounding mode rounds halves to even
}

std::vector<int> AddSmoothedDifferences(AngleEdit& edit, const FloatArray& dtheta, const FloatArray& angle,
                                        const EncoderBlocks& blocks)
{
    std::vector<int> unfitted;
    const int count = blocks.count();
    for (int k = 1; k <= count; ++k) {
        const int from = blocks.start[size_t(k - 1)], to = blocks.start[size_t(k)];
        const Block b{from, k == count ? to : to - 1};
        const float step = (angle[from] - angle[to]) / float(to - from);
        const std::optional<SavGolWeights> w = SavGolWeights::forHalfWidth(SmoothingHalfWidth(step));
        if (!w || b.last - b.first + 1 < 2 * w->halfWidth() + 1) {
            unfitted.push_back(k);
            continue;
        }
        SmoothInterior(edit, dtheta, b, *w);
        SmoothEnds(edit, dtheta, b, *w);
    }
    return unfitted;
}
