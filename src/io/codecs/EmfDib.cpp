/*
 * Decodes a device-independent bitmap carried by a metafile record into an opaque RGBA image, with
 * the header and palette in `info` and the pixel rows in `bits`. Header fields are read at fixed
 * offsets. Only uncompressed data, or bit-field data at 16 and 32 bits, is accepted; anything else
 * yields nullopt. Depths of 8 bits or less go through a palette, and 16- and 32-bit pixels go
 * through channel masks.
 */
#include "io/codecs/EmfDib.h"

#include <bit>

#include "io/codecs/CodecSupport.h"

namespace glyphary::codecs {

namespace {

constexpr std::uint32_t kRgb = 0, kBitFields = 3;

// Scales the masked bits to 0–255; for example, mask 0x03E0 gives shift 5 and max 31, so 31 maps
// to 255. A zero mask yields 0.
std::uint8_t field(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint32_t max = mask >> shift;
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

std::optional<RgbaImage> decodeRecordDib(ByteView info, ByteView bits) {
    ByteReader r(info);
    auto headerSize = r.u32(0), compression = r.u32(16), used = r.u32(32);
    auto width = r.i32(4), height = r.i32(8);
    auto bitCount = r.u16(14);
    // Every header field used here must be readable, and the header must be at least 40 bytes.
    if (!headerSize || *headerSize < 40 || !width || !height || !bitCount || !compression || !used) return std::nullopt;
    const bool topDown = *height < 0;
    const std::int64_t w = *width, h = topDown ? -static_cast<std::int64_t>(*height) : *height;
    const int depth = *bitCount;
    if (!frameSizeAllowed(w, h)) return std::nullopt;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32) return std::nullopt;
    // Bit fields count only at 16 or 32 bits; otherwise only uncompressed data passes.
    const bool fields = *compression == kBitFields && (depth == 16 || depth == 32);
    if (*compression != kRgb && !fields) return std::nullopt;

    // Default masks are 5-5-5 for 16 bits and 8-8-8 for 32 bits.
    std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (depth == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    if (fields)
        for (int i = 0; i < 3; ++i) {
            auto m = r.u32(40 + 4 * i);
            if (!m) return std::nullopt;
            masks[i] = *m;
        }
    std::uint32_t colours[256] = {};
    if (depth <= 8) {
        // A count of 0, or one above what the depth allows, means a full palette; depth 4 with 0
        // gives 16. Entries past the end of `info` read as 0.
        const std::uint32_t count = *used == 0 || *used > (1u << depth) ? 1u << depth : *used;
        for (std::uint32_t i = 0; i < count; ++i) colours[i] = r.u32(*headerSize + 4ull * i).value_or(0);
    }
    // Rows are padded to 4 bytes: width 3 at 24 bits is 72 bits, which gives 12 bytes.
    const std::uint64_t stride = (static_cast<std::uint64_t>(w) * depth + 31) / 32 * 4;
    if (bits.size() < stride * h) return std::nullopt;

    RgbaImage image(static_cast<int>(w), static_cast<int>(h));
    for (int y = 0; y < image.height; ++y) {
        // Without a negative height, rows are stored bottom-up, so output row 0 comes from the
        // last stored row.
        const std::uint8_t* row = bits.data() + stride * (topDown ? y : image.height - 1 - y);
        std::uint8_t* out = image.at(0, y);
        for (int x = 0; x < image.width; ++x, out += 4) {
            std::uint32_t pixel = 0;
            switch (depth) {
                // The most significant bit is the leftmost pixel.
                case 1: pixel = colours[(row[x >> 3] >> (7 - (x & 7))) & 1]; break;
                case 4: pixel = colours[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F]; break;
                case 8: pixel = colours[row[x]]; break;
                case 24: pixel = row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16); break;
                case 16: {
                    const std::uint32_t v = row[2 * x] | (row[2 * x + 1] << 8);
                    pixel = field(v, masks[0]) << 16 | field(v, masks[1]) << 8 | field(v, masks[2]);
                    break;
                }
                case 32: {
                    const std::uint32_t v = row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16) |
                                            (static_cast<std::uint32_t>(row[4 * x + 3]) << 24);
                    pixel = field(v, masks[0]) << 16 | field(v, masks[1]) << 8 | field(v, masks[2]);
                    break;
                }
            }
            // Pixels are held as 0x00RRGGBB; alpha is always 255.
            out[0] = static_cast<std::uint8_t>(pixel >> 16);
            out[1] = static_cast<std::uint8_t>(pixel >> 8);
            out[2] = static_cast<std::uint8_t>(pixel);
            out[3] = 255;
        }
    }
    return image;
}

}  // namespace glyphary::codecs
