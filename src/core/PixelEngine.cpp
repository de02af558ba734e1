/*
 * Works on icon image blocks, each either a PNG stream or a DIB colour part followed by a 1-bit
 * AND mask. It checks and decodes them, collects them into a TIconResource, lays a resource out as
 * an ICO file, keys a colour out of an image, and turns BMP files and plain DIBs into icon image
 * blocks. Failures return false after fail() stores the text in a per-thread slot that
 * GetLastErrorMessage reads. The message must therefore be read on the same thread, before the
 * next failing call replaces it.
 */
#include "PixelEngine.h"

#include <cstring>

#include "AtomicFile.h"
#include "EngineText.h"
#include "PngImage.h"
#include "Resample.h"

namespace glyphary::kvicon {

namespace {

// One slot per thread, so threads that fail at the same time keep their own text; each failure
// overwrites the previous one.
thread_local std::string lastError;

// Stores the text and returns false, so callers can write return fail(text) or ok || fail(error).
bool fail(std::string text) {
    lastError = std::move(text);
    return false;
}

}  // namespace

const std::string& GetLastErrorMessage() { return lastError; }

// The 8-byte PNG signature chooses the parser; anything else is read as an icon image DIB, whose
// layout supplies width, height and bit count.
bool InspectIconImage(ByteView block, ImageFormat& format) {
    std::string error;
    if (hasPngSignature(block)) {
        if (!readPngFormat(block, format, error)) return fail(error);
        return true;
    }
    auto layout = parseDibLayout(block, DibKind::IconImage, error);
    if (!layout) return fail(error);
    format = {layout->width, layout->height, layout->bitCount};
    return true;
}

bool DecodeIconImage(ByteView block, RgbaImage& out) {
    std::string error;
    bool ok = hasPngSignature(block) ? decodePng(block, out, error) : decodeDib(block, DibKind::IconImage, out, error);
    return ok || fail(error);
}

// The block is inspected before anything is added, so a rejected block leaves the store as it was.
// Width, Height and Depth come from the inspected format, not from any directory the block came
// with.
bool AddImageToIconResource(TIconResource& store, TImageBlock block) {
    ImageFormat format;
    if (!InspectIconImage(block.bytes(), format)) return false;
    TIconImageEntry entry;
    entry.Width = static_cast<std::uint32_t>(format.width);
    entry.Height = static_cast<std::uint32_t>(format.height);
    entry.Depth = static_cast<std::uint32_t>(format.bitCount);
    entry.Data = std::move(block);
    store.entries.push_back(std::move(entry));
    return true;
}

// Lays out a 6-byte header (reserved, type 1, image count), one 16-byte directory entry per image,
// then the image blocks back to back in entry order. With two blocks of 100 and 200 bytes, the
// total is 6 + 32 + 300 = 338, the first block starts at offset 38 and the second at 138. The 16-
// and 32-bit casts assume a store that IcoLimitError accepts.
std::vector<std::uint8_t> BuildIcoFile(const TIconResource& store) {
    std::size_t total = 6 + 16 * store.entries.size();
    for (const auto& e : store.entries) total += e.Data.size();
    std::vector<std::uint8_t> out(total, 0);
    putU16(&out[2], 1);
    putU16(&out[4], static_cast<std::uint16_t>(store.entries.size()));
    std::size_t offset = 6 + 16 * store.entries.size();
    for (std::size_t i = 0; i < store.entries.size(); ++i) {
        const TIconImageEntry& e = store.entries[i];
        std::uint8_t* d = &out[6 + 16 * i];
        d[0] = static_cast<std::uint8_t>(e.Width);  // 256 is written as 0
        d[1] = static_cast<std::uint8_t>(e.Height);
        // A colour count is written only for depths below 8: depth 4 gives 16 and depth 1 gives 2;
        // depth 8 and above write 0.
        d[2] = e.Depth < 8 ? static_cast<std::uint8_t>(1u << e.Depth) : 0;
        putU16(d + 4, 1);
        putU16(d + 6, static_cast<std::uint16_t>(e.Depth));
        putU32(d + 8, e.DataSize());
        putU32(d + 12, static_cast<std::uint32_t>(offset));
        std::memcpy(&out[offset], e.bytes().data(), e.Data.size());
        offset += e.Data.size();
    }
    return out;
}

std::string IcoLimitError(const TIconResource& store) {
    // Summed in 64 bits so a huge store is measured without wrapping before it is compared with
    // the 32-bit limit. The image count is checked first, so a store over both limits reports the
    // count.
    std::uint64_t total = 6 + 16ull * store.entries.size();
    for (const auto& e : store.entries) total += e.Data.size();
    if (store.entries.size() > kMaxIcoImages)
        return FillText(EngineText("engine", "图标文件最多只能保存%1个图像, 此图标有%2个图像"),
                        {std::to_string(kMaxIcoImages), std::to_string(store.entries.size())});
    if (total > kMaxIcoFileSize)
        return FillText(EngineText("engine", "图标文件不能超过%1字节 (4 GB), 此图标需要%2字节"),
                        {std::to_string(kMaxIcoFileSize), std::to_string(total)});
    return {};
}

bool WriteIconToICOFile(const TIconResource& store, const std::string& fileName) {
    // Limits are checked before the file image is built, so an oversized store allocates nothing
    // and touches no file.
    if (std::string limit = IcoLimitError(store); !limit.empty()) return fail(limit);
    std::vector<std::uint8_t> bytes = BuildIcoFile(store);
    std::string error;
    if (!writeFileAtomically(fileName, bytes, error)) return fail("Cannot create file: " + fileName + ": " + error);
    return true;
}

namespace {

// Raw value of the pixel at (x, y) of a DIB colour part: palette index or packed colour
// (alpha left out), so equal colours compare equal however they are stored.
std::uint32_t rawPixel(const std::uint8_t* row, int bitCount, int x) {
    // Unpacks pixels as DIB rows store them. 1-bit pixels are read most significant bit first (x =
    // 10 reads byte 1, shift 5), 4-bit pixels high nibble first, and 16- and 24-bit pixels
    // little-endian. The default case serves 32-bit rows and drops the fourth byte.
    switch (bitCount) {
        case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
        case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
        case 8: return row[x];
        case 15:
        case 16: return row[2 * x] | (row[2 * x + 1] << 8);
        case 24: return row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
        default: return row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16);
    }
}

// Indexed and 16-bit pixels take value as given, so it must fit the field (0 or 1 for 1-bit, below
// 16 for 4-bit). 24- and 32-bit pixels ignore value and are cleared to zero.
void setRawPixel(std::uint8_t* row, int bitCount, int x, std::uint32_t value) {
    switch (bitCount) {
        case 1:
            row[x >> 3] = static_cast<std::uint8_t>((row[x >> 3] & ~(0x80 >> (x & 7))) | (value << (7 - (x & 7))));
            break;
        case 4:
            row[x >> 1] =
                static_cast<std::uint8_t>((x & 1) ? (row[x >> 1] & 0xF0) | value : (row[x >> 1] & 0x0F) | (value << 4));
            break;
        case 8: row[x] = static_cast<std::uint8_t>(value); break;
        case 15:
        case 16: putU16(row + 2 * x, static_cast<std::uint16_t>(value)); break;
        case 24: row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = 0; break;
        default: putU32(row + 4 * x, 0); break;  // black with alpha 0
    }
}

// Decodes to RGBA, clears every pixel whose red, green and blue match the one at (x, y) to
// transparent black, and encodes again. Alpha is not compared, so already transparent pixels of
// that colour match too. A point outside the image, or any decode or encode failure, leaves the
// entry untouched. Depth is refreshed from the new PNG, while Width and Height keep their values.
void maskPngColour(TIconImageEntry& entry, int x, int y) {
    RgbaImage image;
    std::string error;
    if (!decodePng(entry.bytes(), image, error) || x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    std::uint8_t key[4];
    std::memcpy(key, image.at(x, y), 4);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4)
        if (std::memcmp(&image.pixels[i], key, 3) == 0) std::memset(&image.pixels[i], 0, 4);
    std::vector<std::uint8_t> png;
    ImageFormat format;
    if (encodePng(image, png, error) && readPngFormat(png, format, error)) {
        entry.Data = TImageBlock(std::move(png));
        entry.Depth = static_cast<std::uint32_t>(format.bitCount);
    }
}

}  // namespace

// PNG blocks have no AND mask, so the colour is keyed out of their pixels instead; DIB blocks are
// changed in place through mutableBytes.
void MakeNewANDMaskBasedOnPoint(TIconImageEntry& entry, int x, int y) {
    if (hasPngSignature(entry.bytes())) {
        maskPngColour(entry, x, y);
        return;
    }
    std::string error;
    auto layout = parseDibLayout(entry.bytes(), DibKind::IconImage, error);
    if (!layout || x < 0 || y < 0 || x >= layout->width || y >= layout->height) return;
    const DibLayout& d = *layout;
    std::uint8_t* base = entry.Data.mutableBytes();
    auto xorRow = [&](int row) { return base + d.xorOffset + d.xorStride * (d.height - 1 - row); };
    auto andRow = [&](int row) { return base + d.andOffset + d.andStride * (d.height - 1 - row); };
    // The key is the raw stored value, so in indexed images pixels match by palette index, not by
    // the colour the index names.
    const std::uint32_t key = rawPixel(xorRow(y), d.bitCount, x);

    // Colour bits under the mask become black: the darkest palette entry for indexed images.
    std::uint32_t black = 0;
    // Picks the palette entry with the smallest sum of its first three bytes. Ties keep the lower
    // index, and an empty palette leaves index 0. For deeper images black stays 0.
    if (d.bitCount <= 8) {
        // Larger than any possible sum (at most 3 × 255 = 765), so the first palette entry always
        // wins the first comparison.
        int bestSum = 1 << 30;
        for (std::uint32_t i = 0; i < d.paletteCount; ++i) {
            const std::uint8_t* p = base + d.paletteOffset + 4 * i;
            if (p[0] + p[1] + p[2] < bestSum) {
                bestSum = p[0] + p[1] + p[2];
                black = i;
            }
        }
    }
    for (int row = 0; row < d.height; ++row) {
        std::uint8_t* colours = xorRow(row);
        std::uint8_t* mask = andRow(row);
        for (int col = 0; col < d.width; ++col) {
            if (rawPixel(colours, d.bitCount, col) != key) continue;
            // Setting the AND bit (most significant bit first, as in the colour rows) marks the
            // pixel transparent. The colour under it becomes black so the pixel adds no colour
            // when drawn.
            mask[col >> 3] |= static_cast<std::uint8_t>(0x80 >> (col & 7));
            setRawPixel(colours, d.bitCount, col, black);
        }
    }
}

namespace {

// Icon image blocks may be PNG, so they go through DecodeIconImage, which stores its own error;
// other kinds are decoded as plain DIBs.
bool decodeSource(ByteView source, DibKind kind, RgbaImage& image) {
    if (kind == DibKind::IconImage) return DecodeIconImage(source, image);
    std::string error;
    return decodeDib(source, kind, image, error) || fail(error);
}

}  // namespace

bool ConvertDIBFormat(ByteView source, DibKind kind, int width, int height, int bitCount,
                      std::vector<std::uint8_t>& out) {
    // The target size and bit count are rejected before any decoding, leaving out untouched.
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide)
        return fail(EngineText("engine", "目标图像的宽度或高度非法."));
    if (!isKnownBitCount(bitCount)) return fail(EngineText("engine", "目标图像的颜色位数非法."));
    RgbaImage image;
    if (!decodeSource(source, kind, image)) return false;
    out = encodeDib(resampleRgba(image, width, height), bitCount, kind);
    return true;
}

bool ReadBitmapFromStream(ByteView bmpFile, std::vector<std::uint8_t>& dib) {
    ByteReader r(bmpFile);
    // The check requires at least a 14-byte file header and a 40-byte info header. That puts every
    // fixed field read below, up to the colour count at offset 46, inside the data, which is why
    // those optionals are dereferenced unchecked.
    if (r.size() < 14 + 40 || bmpFile[0] != 'B' || bmpFile[1] != 'M')
        return fail(EngineText("engine", "不是BMP位图数据."));
    std::uint32_t bitsOffset = *r.u32(10);
    // Lay the header and colour table out as they stand, with a zero-size bits part, to learn
    // how large each part is; then take the bits from where the file header says they are.
    ByteView info = bmpFile.subspan(14);
    std::string error;
    std::uint32_t headerSize = *r.u32(14);
    if (headerSize < 40 || headerSize > info.size()) return fail(EngineText("engine", "位图信息头的大小非法."));
    std::int32_t height = *r.i32(22);
    int bitCount = *r.u16(28);
    std::uint32_t compression = *r.u32(30), clrUsed = *r.u32(46);
    std::uint64_t tableBytes = 0;
    // BI_BITFIELDS with a 40-byte header keeps three 32-bit channel masks after the header,
    // outside headerSize.
    if (compression == kBiBitfields && headerSize == 40) tableBytes += 12;
    // Indexed images add 4 bytes per palette entry. clrUsed 0 means 1 << bitCount entries (8-bit:
    // 256 entries, 1024 bytes); otherwise clrUsed is used, capped at 256.
    if (bitCount <= 8) tableBytes += 4ull * (clrUsed == 0 ? (1u << std::min(bitCount, 8)) : std::min(clrUsed, 256u));
    auto head = r.slice(14, headerSize + tableBytes);
    // A negative height marks a top-down bitmap; the row count is its magnitude, taken in 64 bits.
    std::uint64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
    // The bits are taken from bitsOffset in the file header, not assumed to follow the colour
    // table; a negative width counts as 0.
    auto bits = r.slice(bitsOffset, dibStride(std::max(*r.i32(18), 0), bitCount) * rows);
    if (!head || !bits) return fail(EngineText("engine", "BMP位图数据不完整."));
    dib.assign(head->begin(), head->end());
    dib.insert(dib.end(), bits->begin(), bits->end());
    // The assembled DIB is checked as a whole; on failure dib is emptied so no partial result
    // remains.
    if (!parseDibLayout(dib, DibKind::Plain, error)) {
        dib.clear();
        return fail(error);
    }
    return true;
}

bool DIBToIconImage(ByteView dib, std::vector<std::uint8_t>& block) {
    std::string error;
    auto layout = parseDibLayout(dib, DibKind::Plain, error);
    if (!layout) return fail(error);
    // Top-down DIBs are decoded and encoded afresh as icon images; bottom-up ones are copied and
    // extended.
    if (layout->topDown) {
        RgbaImage image;
        if (!decodeDib(dib, DibKind::Plain, image, error)) return fail(error);
        block = encodeDib(image, layout->bitCount, DibKind::IconImage);
        return true;
    }
    const DibLayout& d = *layout;
    const std::uint64_t andStride = dibStride(d.width, 1);
    // Keeps the header, colour table and bits, then appends a zero-filled AND mask of height rows
    // at 1-bit stride; zero mask bits leave every pixel opaque.
    block.assign(dib.begin(), dib.begin() + static_cast<std::ptrdiff_t>(d.totalSize));
    block.resize(d.totalSize + andStride * d.height, 0);
    // The header height counts colour rows and mask rows together, hence doubled; the size field
    // at offset 20 covers both parts.
    putU32(&block[8], static_cast<std::uint32_t>(2 * d.height));
    putU32(&block[20], static_cast<std::uint32_t>((d.xorStride + andStride) * d.height));
    if (d.bitCount == 32 && d.compression == kBiRgb) {
        std::uint8_t* bits = block.data() + d.xorOffset;
        std::uint8_t* mask = block.data() + d.totalSize;
        bool anyAlpha = false;
        // If every alpha byte is 0, the bitmap is treated as having no alpha and every pixel gets
        // alpha 255. Otherwise alpha below 128 sets the pixel's mask bit. Colour and mask rows
        // share one stored order, so no row flip is needed.
        for (std::uint64_t i = 0; i < d.xorStride * d.height; i += 4) anyAlpha |= bits[i + 3] != 0;
        for (int row = 0; row < d.height; ++row)
            for (int x = 0; x < d.width; ++x) {
                std::uint8_t& alpha = bits[d.xorStride * row + 4 * x + 3];
                if (!anyAlpha)
                    alpha = 255;
                else if (alpha < 128)
                    mask[andStride * row + (x >> 3)] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
            }
    }
    return true;
}

bool MakeIconFromResourceEx(const TIconResource& store, int& width, int& height, int& bitCount, RgbaImage& out) {
    // An empty store is refused here, so findBestImage is only called when there is at least one
    // image.
    if (store.entries.empty()) return fail(EngineText("engine", "图标没有图像."));
    // width, height and bitCount go in as the request and come back as the chosen image's format,
    // written only after its decode succeeds.
    const TIconImageEntry& e = store.entries[findBestImage(store, width, height, bitCount)];
    if (!DecodeIconImage(e.bytes(), out)) return false;
    width = static_cast<int>(e.Width);
    height = static_cast<int>(e.Height);
    bitCount = static_cast<int>(e.Depth);
    return true;
}

}  // namespace glyphary::kvicon
