#pragma once
// What the tests of the whole-scan logarithm and sine share: the comparison of singles by their
// bits, and a run of a test body in each build of the kernels.
#include "base/ScanLanes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

// The same bits: a NaN equals itself, and 0 is not -0.
inline bool SameSingle(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Runs `body` with each build of the whole-scan logarithm and sine in turn: the one chosen for
// this processor and the one for plain x86-64, which a processor with AVX2 would otherwise never run.
template <typename Body>
void WithEveryScanBuild(Body body)
{
    for (const bool baseline : {false, true}) {
        SCOPED_TRACE(baseline ? "baseline build" : "build for this processor");
        ScanMathDetail::UseBaselineScanMath(baseline);
        body();
    }
    ScanMathDetail::UseBaselineScanMath(false);
}
