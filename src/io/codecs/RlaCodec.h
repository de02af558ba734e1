#pragma once
// Wavefront/Alias RLA pictures: a 740-byte big-endian header, a table of row offsets (bottom
// row first) and, per row, each channel run-length coded behind its byte count.
#include <string>
#include <vector>

#include "io/codecs/CodecImage.h"

namespace glyphary::codecs {

// Writes 24 bits (bitCount 24): three 8-bit colour channels, no matte.
bool writeRla(const RgbaImage& image, int bitCount, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace glyphary::codecs
