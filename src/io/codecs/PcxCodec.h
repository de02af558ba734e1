#pragma once
// PCX pictures at the depth the image bridge cannot write: 16 colours from the header palette.
#include <string>
#include <vector>

#include "io/codecs/CodecImage.h"

namespace glyphary::codecs {

// The two ways PCX stores 4 bits a pixel: four 1-bit planes per row (the classic EGA layout)
// or one plane of packed 4-bit pixels.
enum class PcxLayout { FourPlanes, OnePlane };

// bitCount 4: colours reduced to at most 16, run-length coded rows.
bool writePcx(const RgbaImage& image, int bitCount, std::vector<std::uint8_t>& out, std::string& error,
              PcxLayout layout = PcxLayout::FourPlanes);

}  // namespace glyphary::codecs
