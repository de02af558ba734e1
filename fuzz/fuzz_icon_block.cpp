// Single image blocks and DIBs as other readers hand them to the engine.
#include <cstdint>
#include <vector>

#include "core/Icon.h"
#include "core/PixelEngine.h"

using namespace glyphary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteView bytes(data, size);
    TKvIcon icon;
    if (icon.AddImage(bytes)) {
        icon.AddFormat(0, 24, 24, 4);
        icon.SetTransparentPoint(0, 0, 0);
    }
    std::vector<std::uint8_t> out;
    kvicon::DIBToIconImage(bytes, out);
    kvicon::ReadBitmapFromStream(bytes, out);
    TBitmap bitmap;
    std::string error;
    if (bitmap.LoadFromPackedDib(bytes, error)) icon.AddImageFromBitmap(bitmap, false, 0, 0, true, 0, 0);
    return 0;
}
