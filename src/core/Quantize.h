#pragma once
// Palette reduction for 4- and 8-bit images.
#include <vector>

#include "Dib.h"

namespace glyphary {

struct PalettedImage {
    std::vector<RgbQuad> palette;       // at most the requested number of colours
    std::vector<std::uint8_t> indices;  // one per pixel, top row first
};

// Reduces the colours of `image` (alpha ignored) to at most maxColours. Images that already
// have that few colours keep them exactly.
PalettedImage quantizeColours(const RgbaImage& image, int maxColours);

}  // namespace glyphary
