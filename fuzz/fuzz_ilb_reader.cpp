// Older-format libraries of any shape.
#include <cstdint>

#include "core/Ilb.h"

using namespace glyphary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TKvIconList list;
    TKvIlb library;
    int added = 0;
    // The result and count are ignored: any input only has to be read without the process failing.
    library.LoadFromData({data, size}, list, added);
    return 0;
}
