/*
 * Makes test icons from one deterministic picture: patternImage draws it, iconBlock encodes it as
 * an icon image block, and makeIcon and icoFile gather such blocks into an icon object or an ICO
 * byte image.
 */
#include "support/IconFixtures.h"

#include <cstring>

namespace testsupport {

using namespace glyphary;

RgbaImage patternImage(int width, int height, int seed) {
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.at(x, y);
            // Red runs 0 to 255 across the width; max(width - 1, 1) keeps a one-pixel-wide image
            // from dividing by zero.
            p[0] = static_cast<std::uint8_t>((x * 255 / std::max(width - 1, 1) + seed * 37) & 0xFF);
            p[1] = static_cast<std::uint8_t>((y * 255 / std::max(height - 1, 1) + seed * 11) & 0xFF);
            p[2] = static_cast<std::uint8_t>(((x ^ y) * 8 + seed) & 0xFF);
            // The transparent corner is width/4 by height/4, so an image under 4 pixels on a side
            // has none.
            p[3] = (x < width / 4 && y < height / 4) ? 0 : 255;
        }
    return image;
}

std::vector<std::uint8_t> iconBlock(int width, int height, int bitCount, int seed) {
    return encodeDib(patternImage(width, height, seed), bitCount, DibKind::IconImage);
}

TKvIcon makeIcon(std::initializer_list<ImageFormat> formats, int seed) {
    TKvIcon icon;
    for (const ImageFormat& f : formats) icon.AddImage(iconBlock(f.width, f.height, f.bitCount, seed));
    return icon;
}

std::vector<std::uint8_t> icoFile(const std::vector<std::vector<std::uint8_t>>& blocks, std::uint16_t type) {
    std::vector<std::uint8_t> out(6 + 16 * blocks.size());
    putU16(&out[2], type);
    putU16(&out[4], static_cast<std::uint16_t>(blocks.size()));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        putU32(&out[6 + 16 * i + 8], static_cast<std::uint32_t>(blocks[i].size()));
        // Each offset is the file's size so far, so the blocks follow the directory back to back
        // in order; width and height bytes stay 0.
        putU32(&out[6 + 16 * i + 12], static_cast<std::uint32_t>(out.size()));
        out.insert(out.end(), blocks[i].begin(), blocks[i].end());
    }
    return out;
}

}  // namespace testsupport
