// Icon libraries and executables of any shape, through the whole library reader (PE form, then
// NE form), then written back as a library.
#include <cstdint>

#include "core/Icl.h"

using namespace glyphary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TKvIconList list;
    TKvIcl library;
    int added = 0;
    if (library.LoadFromData({data, size}, "fuzz.icl", list, added)) {
        std::vector<const TKvIcon*> icons;
        for (int i = 0; i < list.Count(); ++i) icons.push_back(&list.Items(i));
        TKvIcl::BuildLibrary(icons, 1);
    }
    return 0;
}
