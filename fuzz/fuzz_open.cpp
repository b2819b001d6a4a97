// Fuzz target: the whole open path, detection and dispatch, with every question answered Yes and
// every input with its proposed value; then the saved spectrum read back.
#include "FuzzRead.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzRead(data, size, 0, nullptr);
}
