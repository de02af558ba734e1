// Package headers of any shape.
#include <cstdint>

#include "package/Publish.h"

using namespace glyphary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TPublishIconLibrary package("");
    std::uint64_t headerSize = 0;
    // A header that reads must not claim more bytes than the input holds: input size 10 with
    // headerSize 12 traps.
    if (package.ReadHeaderFromData({data, size}, headerSize) && headerSize > size) __builtin_trap();
    return 0;
}
