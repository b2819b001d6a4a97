// Fuzz target: the reader ReadPfColumnFile under the dispatcher, then the saved spectrum read back.
#include "FuzzRead.h"

#include "import/FormatCode.h"
#include "import/ReadPfColumn.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzRead(data, size, FormatPfColumn, ReadPfColumnFile);
}
