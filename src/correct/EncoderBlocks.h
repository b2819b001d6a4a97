#pragma once
// The smoothing blocks of the encoder-referenced correction: the measurement's scan blocks, found
// in the points by the energy of each block's start angle (or its start energy, for a scan
// programmed in energy). A block too short to smooth (an angle
// span of 10 arcseconds or less, or 3 point steps or fewer) is merged into the next one.
#include "base/PointArray.h"
#include "store/MeasHeader.h"

#include <vector>

struct EncoderBlocks {
    // BlockStart(0 .. K): block k runs from start[k - 1] to start[k] - 1, the last to start[K].
    std::vector<int> start;
    int count() const { return start.size() < 2 ? 0 : int(start.size()) - 1; }
    // The first point left uncorrected after the last block, 0 when the blocks reach point n.
    int uncorrectedFrom = 0;
};

// The blocks of n points with commanded angles `angle` (falling) and reference energies `eref`
// (rising), from the start angles of blocks 2 .. NumBlocks of the header; no blocks (count() 0)
// when not even one is long enough.
EncoderBlocks FindEncoderBlocks(const FloatArray& angle, const FloatArray& eref, const MeasHeader& header,
                                float c, int n);
