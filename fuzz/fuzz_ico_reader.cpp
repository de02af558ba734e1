// ICO/CUR files of any shape: reading, then every image through decoding, conversion, masking
// and writing, as a library view and an export would use them.
#include <cstdint>
#include <string>

#include "core/IcoReader.h"
#include "core/PixelEngine.h"

using namespace glyphary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TKvIconList list;
    int added = 0;
    std::string error;
    ReadIcoData({data, size}, "fuzz", list, added, error);
    for (int i = 0; i < list.Count(); ++i) {
        TKvIcon& icon = list.Items(i);
        for (int j = 0; j < icon.ImageCount(); ++j) {
            RgbaImage pixels;
            kvicon::DecodeIconImage(icon.ImageData(j), pixels);
            std::vector<std::uint8_t> converted;
            kvicon::ConvertDIBFormat(icon.ImageData(j), DibKind::IconImage, 16, 16, 8, converted);
        }
        icon.SetTransparentPoint(0, 1, 1);
        kvicon::BuildIcoFile(icon.Resource());
        int w = 32, h = 32, b = 32;
        icon.Render(w, h, b);
    }
    return 0;
}
