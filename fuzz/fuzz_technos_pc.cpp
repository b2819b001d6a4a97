// Fuzz target: the reader ReadTechnosPc under the dispatcher, then the saved spectrum read back.
#include "FuzzRead.h"

#include "import/FormatCode.h"
#include "import/ReadTechnosPc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzRead(data, size, FormatTechnosPc, ReadTechnosPc);
}
