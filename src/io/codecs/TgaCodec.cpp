/*
 * Writes an RGBA image as an uncompressed 16-bit Targa: an 18-byte header, then one little-endian
 * word per pixel, bottom row first.
 */
#include "io/codecs/TgaCodec.h"

#include "io/codecs/CodecSupport.h"

namespace glyphary::codecs {

bool writeTga(const RgbaImage& image, int bitCount, std::vector<std::uint8_t>& out, std::string& error) {
    if (bitCount != 16) return fail(error, kUnsupportedFormat);
    if (!frameSizeAllowed(image.width, image.height) ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return fail(error, kDamagedData);
    // Header bytes not set below, such as the ID length, the colour map fields and the origin,
    // stay zero.
    out.assign(18, 0);
    out[2] = 2;  // uncompressed true colour
    putU16(&out[12], static_cast<std::uint16_t>(image.width));
    putU16(&out[14], static_cast<std::uint16_t>(image.height));
    out[16] = 16;
    out[17] = 1;  // one attribute bit, origin bottom left
    out.reserve(out.size() + static_cast<std::size_t>(image.width) * image.height * 2);
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.at(x, y);
            // Keeps the top five bits of each colour. For example, (255,128,0,200) gives 0x8000 |
            // 31<<10 | 16<<5 | 0 = 0xFE00.
            const unsigned v = (p[3] >= 128 ? 0x8000u : 0u) | ((p[0] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[2] >> 3);
            appendLe16(out, static_cast<std::uint16_t>(v));
        }
    return true;
}

}  // namespace glyphary::codecs
