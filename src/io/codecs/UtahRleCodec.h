#pragma once
// Utah Raster Toolkit RLE pictures: a little-endian header, then per row (bottom row first) a
// stream of operations that pick a channel and lay down runs or literal bytes.
#include <string>
#include <vector>

#include "io/codecs/CodecImage.h"

namespace glyphary::codecs {

// bitCount 8 writes one grey channel (the luma of red, green and blue; grey pictures keep their
// values), 24 writes red, green and blue.
bool writeUtahRle(const RgbaImage& image, int bitCount, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace glyphary::codecs
