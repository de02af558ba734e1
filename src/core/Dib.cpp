/*
 * Reads and writes device-independent bitmaps, both standalone and as icon image blocks.
 * parseDibLayout checks a header against the bytes and works out where the colour table, colour
 * rows and, for icons, AND-mask rows lie. decodeDib then indexes the data directly, without
 * further bounds checks, and produces top-down RGBA. Transparency comes from a 32-bit alpha
 * channel when any pixel uses it, otherwise from the icon's AND mask. encodeDib goes the other
 * way: it writes a 40-byte header, bottom-up rows and, for 4 and 8 bits, a palette from
 * quantizeColours.
 */
#include "Dib.h"

#include <algorithm>
#include <bit>

#include "EngineText.h"
#include "Quantize.h"

namespace glyphary {

std::uint64_t dibStride(int width, int bitCount) {
    // The product is taken in 64 bits and rounded up to whole 32-bit words. Width 3 at 24 bits
    // gives (72 + 31) / 32 = 3 words, or 12 bytes; width 1 at 1 bit gives 4 bytes.
    int stored = bitCount == 15 ? 16 : bitCount;
    return ((static_cast<std::uint64_t>(width) * stored + 31) / 32) * 4;
}

bool isKnownBitCount(int bitCount) {
    switch (bitCount) {
        case 1:
        case 4:
        case 8:
        case 15:
        case 16:
        case 24:
        case 32: return true;
        default: return false;
    }
}

std::optional<DibLayout> parseDibLayout(ByteView data, DibKind kind, std::string& error) {
    ByteReader r(data);
    DibLayout d;
    auto headerSize = r.u32(0);
    // Both tests are needed: the 40 bytes make sure that the fixed fields dereferenced unchecked
    // below (width, height, bit count, compression, colour count) are all present.
    if (!headerSize || data.size() < 40) {
        error = EngineText("engine", "图像数据太短, 没有完整的位图信息头.");
        return std::nullopt;
    }
    d.headerSize = *headerSize;
    // The declared header may not run past the data, since the colour table or masks start right
    // after it.
    if (d.headerSize < 40 || d.headerSize > data.size()) {
        error = EngineText("engine", "位图信息头的大小非法.");
        return std::nullopt;
    }
    std::int32_t width = *r.i32(4), height = *r.i32(8);
    d.bitCount = *r.u16(14);
    d.compression = *r.u32(16);
    std::uint32_t clrUsed = *r.u32(32);

    // An icon header's height counts colour rows and mask rows together, so it is halved; a
    // negative height leaves d.height below 1 and is refused. For plain bitmaps a negative height
    // means top-down rows. INT32_MIN has no positive counterpart, so it becomes 0 and is refused
    // below.
    if (kind == DibKind::IconImage) {
        d.height = height / 2;
    } else {
        d.topDown = height < 0;
        d.height = height == INT32_MIN ? 0 : (height < 0 ? -height : height);
    }
    const int maxSide = kind == DibKind::IconImage ? kMaxImageSide : kMaxBitmapSide;
    // The pixel count is multiplied in long long, so two sides that are each within the limit
    // cannot overflow int.
    if (width < 1 || width > maxSide || d.height < 1 || d.height > maxSide ||
        static_cast<long long>(width) * d.height > kMaxBitmapPixels) {
        error = EngineText("engine", "图像的宽度或高度非法.");
        return std::nullopt;
    }
    d.width = width;
    if (!isKnownBitCount(d.bitCount)) {
        error = EngineText("engine", "图像的颜色位数非法.");
        return std::nullopt;
    }
    // Bit fields are accepted only at 16 and 32 bits; every other compression value, including bit
    // fields at other depths, is refused.
    bool fields = d.compression == kBiBitfields && (d.bitCount == 16 || d.bitCount == 32);
    if (d.compression != kBiRgb && !fields) {
        error = EngineText("engine", "不支持压缩的图像数据.");
        return std::nullopt;
    }

    std::uint64_t offset = d.headerSize;
    if (fields) {
        // Masks follow a 40-byte header; larger headers carry them inside.
        const std::uint64_t at = 40;
        for (int i = 0; i < 3; ++i) {
            auto m = r.u32(at + 4 * i);
            if (!m) {
                error = EngineText("engine", "图像数据太短, 缺少颜色掩码.");
                return std::nullopt;
            }
            d.masks[i] = *m;
        }
        // The alpha mask at byte 52 is read only when the header is at least 56 bytes, and the
        // header was checked to fit in the data, so the read cannot fail.
        if (d.headerSize >= 56) d.alphaMask = *r.u32(52);
        // Only with a bare 40-byte header do the three masks sit between header and colour table,
        // moving the table 12 bytes on. With larger headers they lie inside the bytes already
        // counted.
        if (d.headerSize == 40) offset += 12;
    }
    if (d.bitCount <= 8) {
        std::uint32_t full = 1u << d.bitCount;
        // A count of 0 means the full table, e.g. 16 entries at 4 bits. Otherwise the declared
        // count is kept as given, but never above 256, the size of decodeDib's fixed table.
        d.paletteCount = clrUsed == 0 ? full : clrUsed;
        if (d.paletteCount > 256) {
            error = EngineText("engine", "颜色表的大小非法.");
            return std::nullopt;
        }
    }
    d.paletteOffset = offset;
    // Every region's end is summed into one 64-bit offset, so the single comparison with
    // data.size() below covers every unchecked access in decodeDib.
    offset += static_cast<std::uint64_t>(d.paletteCount) * 4;
    d.xorOffset = offset;
    d.xorStride = dibStride(d.width, d.bitCount);
    offset += d.xorStride * d.height;
    if (kind == DibKind::IconImage) {
        d.andOffset = offset;
        // The AND mask has one bit per pixel with rows padded to 4 bytes, so a 32-wide icon has
        // 4-byte mask rows.
        d.andStride = dibStride(d.width, 1);
        offset += d.andStride * d.height;
    }
    d.totalSize = offset;
    if (offset > data.size()) {
        error = EngineText("engine", "图像数据不完整: 颜色表, 图像位或掩码位缺少字节.");
        return std::nullopt;
    }
    return d;
}

namespace {

// Scales a bit-field component to 8 bits.
std::uint8_t fieldValue(std::uint32_t pixel, std::uint32_t mask) {
    // A zero mask means the component is absent. Otherwise the field is shifted down and scaled so
    // its maximum maps to 255: mask 0x7C00 gives shift 10 and max 31, so a field of 16 becomes 16
    // * 255 / 31 = 131.
    if (mask == 0) return 0;
    int shift = std::countr_zero(mask);
    std::uint32_t max = mask >> shift;
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

// Every offset used below was checked by parseDibLayout. The output is top-down RGBA whatever the
// source row order.
bool decodeDib(ByteView data, DibKind kind, RgbaImage& out, std::string& error) {
    auto layout = parseDibLayout(data, kind, error);
    if (!layout) return false;
    const DibLayout& d = *layout;
    const std::uint8_t* base = data.data();
    out = RgbaImage(d.width, d.height);

    // This is a fixed, zeroed table of 256 entries; indices past paletteCount are caught at the
    // lookup, and the stored reserved byte is not used as alpha.
    RgbQuad palette[256] = {};
    for (std::uint32_t i = 0; i < d.paletteCount; ++i) {
        const std::uint8_t* p = base + d.paletteOffset + 4 * i;
        palette[i] = {p[0], p[1], p[2], 0};
    }
    bool fields = d.compression == kBiBitfields;
    std::uint32_t masks[3] = {d.masks[0], d.masks[1], d.masks[2]};
    // Without bit fields, 15- and 16-bit pixels are read as 5-5-5, red highest, through the same
    // fieldValue path.
    if (!fields && (d.bitCount == 16 || d.bitCount == 15)) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
        fields = true;
    }
    // Records whether any pixel carried a nonzero alpha, to tell an alpha channel in use from one
    // left all zero.
    bool anyAlpha = false;
    for (int y = 0; y < d.height; ++y) {
        // Bottom-up sources store the last image row first, so output row y comes from stored row
        // height - 1 - y.
        int srcRow = d.topDown ? y : d.height - 1 - y;
        const std::uint8_t* row = base + d.xorOffset + d.xorStride * srcRow;
        std::uint8_t* dst = out.at(0, y);
        for (int x = 0; x < d.width; ++x, dst += 4) {
            switch (d.bitCount) {
                case 1:
                case 4:
                case 8: {
                    unsigned index;
                    // 4-bit pixels take the high nibble first, and 1-bit pixels the most
                    // significant bit first. For x = 5, 4 bits reads the low nibble of byte 2, and
                    // 1 bit reads bit 2 of byte 0.
                    if (d.bitCount == 8)
                        index = row[x];
                    else if (d.bitCount == 4)
                        index = (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
                    else
                        index = (row[x >> 3] >> (7 - (x & 7))) & 1;
                    // An index beyond the colour table gives black rather than an entry that was
                    // never filled.
                    RgbQuad c = index < d.paletteCount ? palette[index] : RgbQuad{};
                    dst[0] = c.red;
                    dst[1] = c.green;
                    dst[2] = c.blue;
                    dst[3] = 255;
                    break;
                }
                case 15:
                case 16: {
                    std::uint32_t v = row[2 * x] | (row[2 * x + 1] << 8);
                    dst[0] = fieldValue(v, masks[0]);
                    dst[1] = fieldValue(v, masks[1]);
                    dst[2] = fieldValue(v, masks[2]);
                    dst[3] = 255;
                    break;
                }
                case 24:
                    // Stored pixels are blue, green, red; they are swapped into red, green, blue.
                    dst[0] = row[3 * x + 2];
                    dst[1] = row[3 * x + 1];
                    dst[2] = row[3 * x];
                    dst[3] = 255;
                    break;
                case 32: {
                    const std::uint8_t* p = row + 4 * x;
                    if (fields) {
                        std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
                        dst[0] = fieldValue(v, masks[0]);
                        dst[1] = fieldValue(v, masks[1]);
                        dst[2] = fieldValue(v, masks[2]);
                        // With bit fields, alpha exists only where the header supplied an alpha
                        // mask; otherwise the pixel is opaque.
                        dst[3] = d.alphaMask ? fieldValue(v, d.alphaMask) : 255;
                        anyAlpha |= d.alphaMask && dst[3] != 0;
                    } else {
                        dst[0] = p[2];
                        dst[1] = p[1];
                        dst[2] = p[0];
                        dst[3] = p[3];
                        anyAlpha |= p[3] != 0;
                    }
                    break;
                }
            }
        }
    }
    // A 32-bit image has an alpha channel when stored as plain BGRA or when its bit fields include
    // an alpha mask.
    const bool hasAlphaChannel = d.bitCount == 32 && (!fields || d.alphaMask);
    bool alphaFromChannel = hasAlphaChannel && anyAlpha;
    if (hasAlphaChannel && !anyAlpha) {
        // 32-bit images without alpha (older icons, plain bitmaps) are opaque.
        for (std::size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
    }
    // Icons fall back to the AND mask whenever no alpha channel carried a value. A set mask bit
    // makes the pixel fully transparent, and mask rows are also stored bottom-up.
    if (kind == DibKind::IconImage && !alphaFromChannel) {
        for (int y = 0; y < d.height; ++y) {
            const std::uint8_t* row = base + d.andOffset + d.andStride * (d.height - 1 - y);
            std::uint8_t* dst = out.at(0, y);
            for (int x = 0; x < d.width; ++x, dst += 4)
                if ((row[x >> 3] >> (7 - (x & 7))) & 1) dst[3] = 0;
        }
    }
    return true;
}

namespace {

// Alpha below 128 counts as transparent, both for the AND mask and for the black colour bits under
// it.
bool transparent(const std::uint8_t* rgba) { return rgba[3] < 128; }

// Index of the palette colour nearest to black, for the colour bits under the mask.
std::uint8_t darkestIndex(const std::vector<RgbQuad>& palette) {
    std::size_t best = 0;
    // Compares the plain sum of red, green and blue; ties go to the earliest entry.
    int bestSum = 1 << 30;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        int sum = palette[i].red + palette[i].green + palette[i].blue;
        if (sum < bestSum) {
            bestSum = sum;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

}  // namespace

// Builds the image in one zero-filled buffer. Pixels left untouched, such as transparent 24-bit
// ones, stay black, and packed bits only ever need OR-ing in.
std::vector<std::uint8_t> encodeDib(const RgbaImage& image, int bitCount, DibKind kind) {
    const bool icon = kind == DibKind::IconImage;
    const int w = image.width, h = image.height;
    std::vector<RgbQuad> palette;
    PalettedImage paletted;
    if (bitCount == 1) {
        // 1-bit images use a fixed black-and-white table; a pixel is white when its luma reaches
        // 128.
        palette = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    } else if (bitCount == 4 || bitCount == 8) {
        RgbaImage source = image;
        if (icon)  // transparent pixels get black colour bits, so black must be in the palette
            for (std::size_t i = 0; i < source.pixels.size(); i += 4)
                if (transparent(&source.pixels[i])) source.pixels[i] = source.pixels[i + 1] = source.pixels[i + 2] = 0;
        paletted = quantizeColours(source, 1 << bitCount);
        palette = paletted.palette;
        // The palette is padded with zeroed (black) entries to the full 1 << bitCount, so the
        // table matches the depth: 16 entries, 64 bytes, at 4 bits.
        palette.resize(std::size_t{1} << bitCount);
    }
    const std::uint64_t xorStride = dibStride(w, bitCount);
    const std::uint64_t andStride = icon ? dibStride(w, 1) : 0;
    // With a 40-byte header and no masks, the colour table follows directly, and the bits follow
    // the table.
    const std::size_t headerSize = 40 + palette.size() * 4;
    std::vector<std::uint8_t> out(headerSize + (xorStride + andStride) * h, 0);
    std::uint8_t* p = out.data();
    putU32(p, 40);
    putU32(p + 4, static_cast<std::uint32_t>(w));
    // An icon image's height counts colour and mask rows, hence 2 * h, which decoding halves
    // again.
    putU32(p + 8, static_cast<std::uint32_t>(icon ? 2 * h : h));
    putU16(p + 12, 1);
    putU16(p + 14, static_cast<std::uint16_t>(bitCount));
    // Offset 20 holds the size of the colour and mask rows; compression at offset 16 stays 0,
    // plain RGB.
    putU32(p + 20, static_cast<std::uint32_t>((xorStride + andStride) * h));
    for (std::size_t i = 0; i < palette.size(); ++i) {
        std::uint8_t* q = p + 40 + 4 * i;
        q[0] = palette[i].blue;
        q[1] = palette[i].green;
        q[2] = palette[i].red;
    }
    // Transparent icon pixels take this index, so their colour bits are the palette colour nearest
    // black.
    std::uint8_t blackIndex = palette.empty() ? 0 : darkestIndex(palette);
    std::uint8_t* bits = p + headerSize;
    std::uint8_t* mask = bits + xorStride * h;
    for (int y = 0; y < h; ++y) {
        // Rows are written bottom-up, matching the positive height in the header.
        std::uint8_t* row = bits + xorStride * (h - 1 - y);
        std::uint8_t* maskRow = mask + andStride * (h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* s = image.at(x, y);
            bool clear = icon && transparent(s);
            if (clear) maskRow[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
            switch (bitCount) {
                case 1: {
                    if (!clear && Luma(s) >= 128) row[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
                    break;
                }
                case 4:
                case 8: {
                    // The quantized indices run row by row in image order, hence y * w + x.
                    std::uint8_t index = clear ? blackIndex : paletted.indices[static_cast<std::size_t>(y) * w + x];
                    if (bitCount == 8)
                        row[x] = index;
                    else
                        row[x >> 1] |= static_cast<std::uint8_t>((x & 1) ? index : index << 4);
                    break;
                }
                case 15:
                case 16: {
                    std::uint16_t v =
                        clear ? 0 : static_cast<std::uint16_t>(((s[0] >> 3) << 10) | ((s[1] >> 3) << 5) | (s[2] >> 3));
                    putU16(row + 2 * x, v);
                    break;
                }
                case 24:
                    if (!clear) {
                        row[3 * x] = s[2];
                        row[3 * x + 1] = s[1];
                        row[3 * x + 2] = s[0];
                    }
                    break;
                case 32:
                    // 32-bit pixels keep their colour and alpha even when masked, so an icon
                    // carries both the alpha channel and the AND mask.
                    row[4 * x] = s[2];
                    row[4 * x + 1] = s[1];
                    row[4 * x + 2] = s[0];
                    row[4 * x + 3] = s[3];
                    break;
            }
        }
    }
    return out;
}

}  // namespace glyphary
