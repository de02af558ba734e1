#pragma once
// Alias PIX pictures: a 10-byte big-endian header and run-length packets of (count, pixel).
// The 8-bit kind (files named .matte, .alpha or .mask) holds one grey value per pixel.
#include <string>
#include <vector>

#include "io/codecs/CodecImage.h"

namespace glyphary::codecs {

// 24 bits (blue, green, red) or 8 bits (grey, read as an opaque grey picture).
bool readPix(ByteView data, CodecImage& out, std::string& error);
// Writes 24 bits (bitCount 24), each row coded on its own with runs of up to 255 pixels.
bool writePix(const RgbaImage& image, int bitCount, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace glyphary::codecs
