// Fuzz target: the reader ReadPf9809File under the dispatcher, then the saved spectrum read back.
#include "FuzzRead.h"

#include "import/FormatCode.h"
#include "import/ReadPf9809.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzRead(data, size, FormatPf9809, ReadPf9809File);
}
