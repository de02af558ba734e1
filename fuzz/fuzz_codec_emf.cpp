// Any bytes through the metafile reader: a picture with consistent frame sizes, or a refusal. Every
// header is taken, however large a canvas it asks for: the codec draws large ones smaller, here
// on a small canvas so that most inputs go down that path and each run stays cheap.
#include <cstdint>
#include <string>

#include "io/codecs/EmfCodec.h"

using namespace glyphary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    codecs::CodecImage image;
    std::string error;
    constexpr std::uint64_t kCanvasPixels = 1u << 16;
    if (!codecs::readEmfOnCanvas({data, size}, image, error, kCanvasPixels)) return 0;
    for (const auto& frame : image.frames)
        if (frame.image.empty() || static_cast<std::uint64_t>(frame.image.width) * frame.image.height > kCanvasPixels ||
            frame.image.pixels.size() != static_cast<std::size_t>(frame.image.width) * frame.image.height * 4)
            __builtin_trap();
    return 0;
}
