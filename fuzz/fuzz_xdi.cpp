// Fuzz target: the reader ReadXdiFile under the dispatcher, then the saved spectrum read back.
#include "FuzzRead.h"

#include "import/FormatCode.h"
#include "import/ReadXdi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzRead(data, size, FormatXdi, ReadXdiFile);
}
