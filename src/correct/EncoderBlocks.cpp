#include "correct/EncoderBlocks.h"

#include "store/EnergyAngle.h"
#include "store/NearestPoint.h"

#include <algorithm>

namespace {
constexpr double kShortestSpan = 10.0 / 3600.0;  // degrees
constexpr int kFewestSteps = 3;

bool Accepted(const FloatArray& angle, int from, int to)
{
    return double(angle[from] - angle[to]) > kShortestSpan && to - from > kFewestSteps;
}

// A start value in eV is already where the boundary lies; taken as degrees it would give a
// meaningless one.
float StartEnergy(float c, float startValue)
{
    return BlockStartIsEnergy(startValue) ? startValue : EnergyFromAngle(c, startValue);
}
}  // namespace

EncoderBlocks FindEncoderBlocks(const FloatArray& angle, const FloatArray& eref, const MeasHeader& header,
                                float c, int n)
{
    std::vector<int> start{1};
    const int blocks = std::clamp<int>(header.NumBlocks, 1, kMaxBlocks);
    for (int b = 2; b <= blocks; ++b) {
        const float eb = StartEnergy(c, header.block(b).StartValue);
        const int boundary = NearestPoint(eref, eb, start.back(), n, 0);
        if (Accepted(angle, start.back(), boundary)) start.push_back(boundary);
        // otherwise the boundary is dropped: its block goes on into the next one
    }
    EncoderBlocks out;
    if (Accepted(angle, start.back(), n)) {
        start.push_back(n);
    } else if (start.size() > 1) {
        // The points after the last accepted boundary are too few to smooth; the last block ends
        // on that boundary and they keep their angles.
        out.uncorrectedFrom = start.back() + 1 <= n ? start.back() + 1 : 0;
    } else {
        start.clear();
    }
    out.start = std::move(start);
    return out;
}
