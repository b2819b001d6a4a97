// Fuzz target: the reader ReadSpring8File under the dispatcher, then the saved spectrum read back.
#include "FuzzRead.h"

#include "import/FormatCode.h"
#include "import/ReadSpring8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzRead(data, size, FormatSpring8, ReadSpring8File);
}
