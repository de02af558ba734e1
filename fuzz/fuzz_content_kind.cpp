// First bytes of any file, as a file without a telling name is sniffed before it is read.
#include <cstdint>

#include "io/ContentKind.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    glyphary::ContentKind({data, size});
    return 0;
}
