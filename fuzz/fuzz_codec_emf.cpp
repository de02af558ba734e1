// Any bytes through readEmf: a picture with consistent frame sizes, or a refusal. Every
// header is taken, however large a canvas it asks for: the codec draws large ones smaller.
#include <cstdint>
#include <string>

#include "io/codecs/EmfCodec.h"

using namespace glyphary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    codecs::CodecImage image;
    std::string error;
    if (!codecs::readEmf({data, size}, image, error)) return 0;
    for (const auto& frame : image.frames)
        if (frame.image.empty() ||
            static_cast<std::uint64_t>(frame.image.width) * frame.image.height > codecs::kMaxMetafilePixels ||
            frame.image.pixels.size() != static_cast<std::size_t>(frame.image.width) * frame.image.height * 4)
            __builtin_trap();
    return 0;
}
