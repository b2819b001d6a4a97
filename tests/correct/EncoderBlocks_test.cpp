// The smoothing blocks of the encoder-referenced correction, found from the scan blocks' start
// angles; blocks too short to smooth merge into the next.
#include "correct/EncoderBlocks.h"

#include "AngleScan.h"

#include <gtest/gtest.h>

namespace {
EncoderBlocks BlocksOf(const Spectrum& s)
{
    return FindEncoderBlocks(s.Angle, s.Energy, s.DataHeader, EnergyConstant(s.DataHeader.Dspacing),
                             s.numPoints());
}
}  // namespace

TEST(EncoderBlocks, ScanBlocksBecomeSmoothingBlocks)
{
    struct Case {
        const char* what;
        int points;
        float step;
        std::vector<int> scanBlocks;
        std::vector<int> start;
        int uncorrectedFrom;
    };
    const Case cases[] = {
        {"one block", 300, 0.0005f, {1}, {1, 300}, 0},
        {"three blocks", 300, 0.0005f, {1, 100, 200}, {1, 100, 200, 300}, 0},
        // 100 .. 102 holds two steps: its boundary is dropped, the block goes on to 200
        {"a short block merged", 300, 0.0005f, {1, 100, 102, 200}, {1, 100, 200, 300}, 0},
        // 199 steps of 0.036 arcseconds span 7 arcseconds: too narrow, merged into the rest
        {"a narrow block merged", 400, 0.00001f, {1, 200}, {1, 400}, 0},
        // the last two steps cannot be smoothed: the blocks end at 298 and the rest stays
        {"a short last block", 300, 0.0005f, {1, 200, 298}, {1, 200, 298}, 299},
        {"no block at all", 50, 0.00001f, {1}, {}, 0},
    };
    for (const Case& k : cases) {
        const EncoderBlocks b = BlocksOf(AngleScan(k.points, 13.0f, k.step, k.scanBlocks));
        EXPECT_EQ(b.start, k.start) << k.what;
        EXPECT_EQ(b.count(), k.start.empty() ? 0 : int(k.start.size()) - 1) << k.what;
        EXPECT_EQ(b.uncorrectedFrom, k.uncorrectedFrom) << k.what;
    }
}

// The boundary is the point nearest the energy of the block's start angle, not an exact match.
TEST(EncoderBlocks, BoundaryIsTheNearestPointToTheStartEnergy)
{
    Spectrum s = AngleScan(300, 13.0f, 0.0005f, {1, 150});
    s.DataHeader.block(2).StartValue = s.Angle[150] - 0.0002f;  // nearer to 150 than to 151
    EXPECT_EQ(BlocksOf(s).start, (std::vector<int>{1, 150, 300}));
    s.DataHeader.block(2).StartValue = s.Angle[150] - 0.0003f;
    EXPECT_EQ(BlocksOf(s).start, (std::vector<int>{1, 151, 300}));
}

// A KEK-PF scan programmed in energy lists its blocks' starts in eV: the boundaries are the points
// at those energies, as they are for the same blocks given as angles.
TEST(EncoderBlocks, BlocksStartingAtEnergiesFindTheSamePoints)
{
    Spectrum s = AngleScan(300, 13.0f, 0.0005f, {1, 100, 200});
    for (int b = 1; b <= 3; ++b) s.DataHeader.block(b).StartValue = s.Energy[b == 1 ? 1 : (b - 1) * 100];
    EXPECT_EQ(BlocksOf(s).start, (std::vector<int>{1, 100, 200, 300}));
}
