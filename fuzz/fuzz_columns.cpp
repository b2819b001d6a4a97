// Fuzz target: the plain column reader under the dispatcher (the column question answered with
// its proposal), then the saved spectrum read back.
#include "FuzzRead.h"

#include "import/FormatCode.h"
#include "import/ReadColumns.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzRead(data, size, FormatColumns, ReadColumnsFile);
}
