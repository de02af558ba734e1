#pragma once
// Targa pictures at the depth the image bridge cannot write: 16 bits.
#include <string>
#include <vector>

#include "io/codecs/CodecImage.h"

namespace glyphary::codecs {

// bitCount 16: uncompressed true colour, 5 bits each of red, green and blue and one attribute
// bit set where the pixel is at least half opaque; rows bottom first.
bool writeTga(const RgbaImage& image, int bitCount, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace glyphary::codecs
