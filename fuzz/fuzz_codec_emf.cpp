// Any bytes through readEmf: a picture with consistent frame sizes, or a refusal.
#include <cstdint>
#include <string>

#include "io/codecs/EmfCodec.h"

using namespace glyphary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A header may ask for a canvas of 64 million pixels; painting one white takes longer than
    // playing a thousand small files, so the fuzzer is kept to small canvases and the records.
    ByteReader header({data, size});
    auto left = header.i32(8), top = header.i32(12), right = header.i32(16), bottom = header.i32(20);
    if (!left || !top || !right || !bottom || *right < *left || *bottom < *top ||
        (std::int64_t{*right} - *left + 1) * (std::int64_t{*bottom} - *top + 1) > (1 << 20))
        return 0;
    codecs::CodecImage image;
    std::string error;
    if (!codecs::readEmf({data, size}, image, error)) return 0;
    for (const auto& frame : image.frames)
        if (frame.image.empty() ||
            frame.image.pixels.size() != static_cast<std::size_t>(frame.image.width) * frame.image.height * 4)
            __builtin_trap();
    return 0;
}
