#pragma once
// Device-independent bitmaps: the plain packed DIB (header, colour table, bits) and the icon
// image block (the same with a doubled header height and a 1-bit AND mask after the bits).
#include <optional>
#include <string>
#include <vector>

#include "ByteReader.h"
#include "RgbaImage.h"

namespace glyphary {

enum class DibKind { Plain, IconImage };

struct RgbQuad {
    std::uint8_t blue = 0, green = 0, red = 0, reserved = 0;
    bool operator==(const RgbQuad&) const = default;
};

struct DibLayout {
    std::uint32_t headerSize = 0;
    int width = 0;
    int height = 0;  // rows of the colour part
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = 0;
    std::uint64_t paletteOffset = 0;
    std::uint32_t paletteCount = 0;
    std::uint32_t masks[3] = {0, 0, 0};  // red, green, blue for 16- and 32-bit bit fields
    std::uint32_t alphaMask = 0;         // bit fields of the larger headers may carry alpha
    std::uint64_t xorOffset = 0;
    std::uint64_t xorStride = 0;
    std::uint64_t andOffset = 0;  // icon images only
    std::uint64_t andStride = 0;
    std::uint64_t totalSize = 0;  // bytes the layout needs
};

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

// Bytes of one row of `width` pixels at `bitCount` (15-bit pixels take 16 bits), padded to 4.
std::uint64_t dibStride(int width, int bitCount);
bool isKnownBitCount(int bitCount);

// Checks the header against the data: sizes 1..1024, a known bit count, an uncompressed (or
// bit-field) layout and enough bytes for colour table, colour rows and, for icon images,
// mask rows. Nothing on failure, with a text saying what is wrong.
std::optional<DibLayout> parseDibLayout(ByteView data, DibKind kind, std::string& error);

bool decodeDib(ByteView data, DibKind kind, RgbaImage& out, std::string& error);

// Encodes at bitCount 1, 4, 8, 15, 16, 24 or 32. 4 and 8 bits get an adaptive palette; icon
// images get their AND mask from alpha (below half is transparent, with black colour bits).
std::vector<std::uint8_t> encodeDib(const RgbaImage& image, int bitCount, DibKind kind);

}  // namespace glyphary
