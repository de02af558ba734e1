/*
 * Shared codec helpers. Big-endian 16- and 32-bit reads work from an offset or a cursor, and each
 * gives nothing when the bytes run out. Appends write 16- and 32-bit values to a buffer in either
 * byte order. A frame size is checked against the codec limits before anything is allocated, and
 * makeFrame builds a frame of a size that passed that check.
 */
#include "io/codecs/CodecSupport.h"

namespace glyphary::codecs {

std::optional<std::uint16_t> beU16(const ByteReader& r, std::uint64_t offset) {
    auto b = r.slice(offset, 2);
    if (!b) return std::nullopt;
    return static_cast<std::uint16_t>(((*b)[0] << 8) | (*b)[1]);
}

std::optional<std::uint32_t> beU32(const ByteReader& r, std::uint64_t offset) {
    auto b = r.slice(offset, 4);
    if (!b) return std::nullopt;
    // Each byte is widened to 32 bits before it is shifted, so a top byte of 0x80 or more lands in
    // bit 31 of an unsigned value instead of shifting into the sign of an int.
    return (static_cast<std::uint32_t>((*b)[0]) << 24) | (static_cast<std::uint32_t>((*b)[1]) << 16) |
           (static_cast<std::uint32_t>((*b)[2]) << 8) | (*b)[3];
}

std::optional<std::uint16_t> beU16(ByteCursor& c) {
    auto b = c.bytes(2);
    if (!b) return std::nullopt;
    return static_cast<std::uint16_t>(((*b)[0] << 8) | (*b)[1]);
}

void appendBe16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// Written as two big-endian halves, high half first, so 0x01020304 comes out as 01 02 03 04.
void appendBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    appendBe16(out, static_cast<std::uint16_t>(v >> 16));
    appendBe16(out, static_cast<std::uint16_t>(v));
}

void appendLe16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low half first, each half low byte first, so 0x01020304 comes out as 04 03 02 01.
void appendLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    appendLe16(out, static_cast<std::uint16_t>(v));
    appendLe16(out, static_cast<std::uint16_t>(v >> 16));
}

bool frameSizeAllowed(std::int64_t width, std::int64_t height) {
    // The product is taken in 64 bits, after the side checks. Example: 8192 x 8192 is exactly 64
    // Mi pixels and passes, while 16384 x 8192 passes both side checks but fails the product.
    return width >= 1 && height >= 1 && width <= kMaxCodecSide && height <= kMaxCodecSide &&
           static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <= kMaxCodecPixels;
}

CodecFrame makeFrame(int width, int height, int bitCount) {
    CodecFrame frame;
    frame.image = RgbaImage(width, height);
    frame.bitCount = bitCount;
    return frame;
}

}  // namespace glyphary::codecs
