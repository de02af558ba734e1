// What the SVG drawing process writes back, and the compressed documents handed to it: both are
// read by the caller before anything is drawn or shown.
#include <cstdint>

#include "io/SvgImage.h"
#include "io/SvgProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const glyphary::ByteView bytes(data, size);
    std::vector<glyphary::RgbaImage> images;
    glyphary::parseSvgReply(bytes, 0, images);
    std::vector<std::uint8_t> document;
    std::string error;
    glyphary::svgDocument(bytes, document, error);
    std::vector<std::pair<int, int>> sizes;
    int natural = 0;
    glyphary::svgproto::parseSizeRequest({reinterpret_cast<const char*>(data), size}, sizes, natural);
    return 0;
}
