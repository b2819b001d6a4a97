/*
 * A process-wide atomic flag picks between the four-lane and two-lane builds.
 */
#include "base/ScanLanes.h"

#include <atomic>

namespace {

bool ProcessorHasWideLanes()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

// Chosen once when the program starts.
std::atomic<bool> gWide{ProcessorHasWideLanes()};

}  // namespace

bool ScanLanes::UseWide() { return gWide.load(std::memory_order_relaxed); }

void ScanMathDetail::UseBaselineScanMath(bool baseline)
{
    // Testing the processor again keeps `false` from enabling instructions it lacks.
    gWide.store(!baseline && ProcessorHasWideLanes(), std::memory_order_relaxed);
}
