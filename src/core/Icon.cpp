/*
 * TKvIcon keeps its images in a TIconResource and hands decoding, conversion, masking and writing
 * to the kvicon engine functions. Every failure goes through failWith or failWithEngineError,
 * leaving the reason in lastError_, cut to 255 bytes. Methods that change images or the name set
 * modified_. Bitmaps travel bitmap, BMP, DIB, optional conversion, icon image block, then PNG
 * compression when the block is 256 pixels at 24 bits or more; existing images are converted
 * directly from their icon image block. Lookups by format go through findBestImage.
 */
#include "Icon.h"

#include <algorithm>

#include "EngineText.h"
#include "Gbk.h"
#include "PixelEngine.h"
#include "PngImage.h"

namespace glyphary {

namespace {
// Byte limit for both the UTF-8 error text and the GBK name.
constexpr std::size_t kMaxShortString = 255;
// Formats made from an icon's own images may go up to the 256 pixels icons have had since Vista.
constexpr int kMaxFormatSide = TKvIcon::kLargePictureSide;

// 256-pixel images at 24 bits or more are stored PNG-compressed with their transparency, as
// readers of such icons expect.
void compressWhenLarge(std::vector<std::uint8_t>& block, int width, int height, int bitCount) {
    // Both sides must reach 256: 256x256x32 is compressed, while 128x128x32 and 256x256x8 are not.
    if (width < kMaxFormatSide || height < kMaxFormatSide || bitCount < 24) return;
    RgbaImage pixels;
    std::vector<std::uint8_t> png;
    std::string error;
    // If decoding or encoding fails the block stays uncompressed rather than failing the add.
    if (kvicon::DecodeIconImage(block, pixels) && encodePng(pixels, png, error)) block = std::move(png);
}

// An icon image converted to width x height x bitCount.
bool convertIconImage(ByteView source, int width, int height, int bitCount, std::vector<std::uint8_t>& out) {
    // DibKind::IconImage tells the engine the source is an icon image block (with its mask), not a
    // plain DIB.
    if (!kvicon::ConvertDIBFormat(source, DibKind::IconImage, width, height, bitCount, out)) return false;
    compressWhenLarge(out, width, height, bitCount);
    return true;
}
}  // namespace

// Returns false so callers can write `return failWith(...)`.
bool TKvIcon::failWith(const std::string& text) {
    SetLastError(text);
    return false;
}

void TKvIcon::SetLastError(std::string_view text) { lastError_ = truncateUtf8(text, kMaxShortString); }

bool TKvIcon::failWithEngineError() { return failWith(kvicon::GetLastErrorMessage()); }

void TKvIcon::Clear() {
    // Only the images go; the name and the last error are kept.
    resource_ = {};
    modified_ = true;
}

bool TKvIcon::AddImage(ByteView data) {
    return AddImage(TImageBlock(std::vector<std::uint8_t>(data.begin(), data.end())));
}

bool TKvIcon::AddImage(TImageBlock block) {
    // modified_ is set only when the engine accepted the block.
    if (!kvicon::AddImageToIconResource(resource_, std::move(block))) return failWithEngineError();
    modified_ = true;
    return true;
}

void TKvIcon::DeleteImage(int index) {
    // Out-of-range indexes are ignored silently.
    if (index < 0 || index >= ImageCount()) return;
    resource_.entries.erase(resource_.entries.begin() + index);
    modified_ = true;
}

void TKvIcon::Assign(const TKvIcon& source) {
    // Without this guard Clear would empty the source before its images were copied.
    if (&source == this) return;
    Clear();
    name_ = source.name_;
    // Copied entries share their blocks' buffers with the source; a block takes a private copy
    // only when changed. modified_ stays true from Clear.
    resource_ = source.resource_;
}

ImageFormat TKvIcon::Format(int index) const {
    // The index is not checked; callers must pass one below ImageCount().
    const TIconImageEntry& e = resource_.entries[index];
    return {static_cast<int>(e.Width), static_cast<int>(e.Height), static_cast<int>(e.Depth)};
}

void TKvIcon::SetName(std::string_view name) {
    name_ = truncateGbk(name, kMaxShortString);
    modified_ = true;
}

void TKvIcon::SetTransparentPoint(int index, int x, int y) {
    if (index < 0 || index >= ImageCount()) return;
    kvicon::MakeNewANDMaskBasedOnPoint(resource_.entries[index], x, y);
    modified_ = true;
}

bool TKvIcon::SaveToIcoFile(const std::string& fileName, bool single, int width, int height) {
    if (single) return SaveImageToIcoFile(fileName, width, height);
    // `|| failWithEngineError()` records the engine's message and yields false.
    return kvicon::WriteIconToICOFile(resource_, fileName) || failWithEngineError();
}

bool TKvIcon::SaveImageToIcoFile(const std::string& fileName, int width, int height) {
    // Needed because findBestImage returns 0 for an empty store, and entries[0] would not exist.
    if (ImageCount() == 0) return failWith(EngineText("engine", "图标没有图像."));
    // Asking for 32 bits means an exact-size 32-bit image is taken at once, else the deepest at
    // that size, else the nearest area.
    const int i = FindImage(width, height, 32);
    const TIconImageEntry& source = resource_.entries[i];
    TIconResource single;
    if (static_cast<int>(source.Width) == width && static_cast<int>(source.Height) == height) {
        // An exact size is written unchanged, sharing the source's bytes.
        single.entries.push_back(source);
    } else {
        std::vector<std::uint8_t> converted;
        // A depth isKnownBitCount rejects is converted to 32 bits.
        int depth = isKnownBitCount(static_cast<int>(source.Depth)) ? static_cast<int>(source.Depth) : 32;
        if (!convertIconImage(source.bytes(), width, height, depth, converted) ||
            !kvicon::AddImageToIconResource(single, TImageBlock(std::move(converted))))
            return failWithEngineError();
    }
    return kvicon::WriteIconToICOFile(single, fileName) || failWithEngineError();
}

int TKvIcon::FindImage(int width, int height, int bitCount) const {
    return findBestImage(resource_, width, height, bitCount);
}

bool TKvIcon::HasSize(int width, int height) const {
    for (const auto& e : resource_.entries)
        if (static_cast<int>(e.Width) == width && static_cast<int>(e.Height) == height) return true;
    return false;
}

bool TKvIcon::HasBitCount(int bitCount) const {
    for (const auto& e : resource_.entries)
        if (static_cast<int>(e.Depth) == bitCount) return true;
    return false;
}

// Only the low 8 bits of the width are compared, so a 256-pixel image (low byte 0) is reported
// non-standard, while a non-square image always is.
bool TKvIcon::HasNonStandardSize() const {
    for (const auto& e : resource_.entries) {
        if (e.Height != e.Width) return true;
        switch (e.Width & 0xFF) {
            case 16:
            case 24:
            case 32:
            case 48:
            case 64:
            case 80:
            case 96:
            case 128: break;
            default: return true;
        }
    }
    return false;
}

bool TKvIcon::SameAs(const TKvIcon& other) const {
    // Cheap count and size checks come before any byte comparison.
    if (ImageCount() != other.ImageCount()) return false;
    for (int i = 0; i < ImageCount(); ++i)
        if (ImageSize(i) != other.ImageSize(i)) return false;
    for (int i = 0; i < ImageCount(); ++i)
        if (resource_.entries[i].Data != other.resource_.entries[i].Data) return false;
    return true;
}

RgbaImage TKvIcon::Render(int& width, int& height, int& bitCount) const {
    RgbaImage image;
    if (!kvicon::MakeIconFromResourceEx(resource_, width, height, bitCount, image)) return {};
    return image;
}

void TKvIcon::Draw(TBitmap& canvas, const Rect& rect, int& width, int& height, int& bitCount) const {
    RgbaImage image = Render(width, height, bitCount);
    // An empty image (nothing decodable) draws nothing.
    if (!image.empty()) canvas.DrawImage(image, rect);
}

bool TKvIcon::AddImageFromBitmap(const TBitmap& bitmap, bool useGivenFormat, int width, int height, bool transparent,
                                 int x, int y, int maxSide) {
    int sourceBits = bitmap.BitCount();
    // Any other count, such as 15 or 24, is treated as 24.
    if (sourceBits != 1 && sourceBits != 4 && sourceBits != 8 && sourceBits != 16 && sourceBits != 32) sourceBits = 24;
    // The bitmap travels as a 24-bit BMP; 32-bit bitmaps keep their alpha as 32 bits.
    TBitmap copy = bitmap;
    copy.SetPixelFormat(sourceBits == 32 ? 32 : 24);
    std::vector<std::uint8_t> dib;
    if (!kvicon::ReadBitmapFromStream(copy.BmpFileImage(), dib)) return failWithEngineError();
    // sourceBits is the requested depth: an 8-bit bitmap travels as a 24-bit DIB, so with
    // useGivenFormat false and 8 != 24 it is converted back to 8 bits.
    return AddImageFromDIB(dib, useGivenFormat, width, height, sourceBits, transparent, x, y, maxSide);
}

bool TKvIcon::AddImageFromDIB(ByteView dib, bool useGivenFormat, int width, int height, int bitCount, bool transparent,
                              int x, int y, int maxSide) {
    // For example 1000 becomes 256 and 0 becomes 1.
    maxSide = std::clamp(maxSide, 1, kLargePictureSide);
    ByteReader r(dib);
    // BITMAPINFOHEADER fields: width at 4, height at 8, bit count at 14.
    auto dibWidth = r.i32(4), dibHeight = r.i32(8);
    auto dibBits = r.u16(14);
    if (!dibWidth || !dibHeight || !dibBits) return failWith(EngineText("engine", "位图数据太短."));
    // A negative height marks a top-down DIB; INT32_MIN cannot be negated and counts as 0.
    const int sourceHeight = *dibHeight == INT32_MIN ? 0 : std::abs(*dibHeight);
    int targetWidth = width, targetHeight = height, targetBits = bitCount;
    bool convert;
    if (useGivenFormat) {
        // The signed height is compared, so a top-down DIB is always converted.
        convert = *dibWidth != width || *dibHeight != height || *dibBits != bitCount;
    } else {
        convert = false;
        targetHeight = sourceHeight;
        // Sides are capped separately: 300x200 with maxSide 128 becomes 128x128, without keeping
        // the aspect ratio.
        if (targetHeight > maxSide) targetHeight = maxSide, convert = true;
        targetWidth = *dibWidth;
        if (targetWidth > maxSide) targetWidth = maxSide, convert = true;
        // A bitCount of 0 or below keeps the DIB's own depth.
        if (bitCount > 0 && bitCount != *dibBits)
            convert = true;
        else
            targetBits = *dibBits;
    }
    std::vector<std::uint8_t> converted;
    if (convert && !kvicon::ConvertDIBFormat(dib, DibKind::Plain, targetWidth, targetHeight, targetBits, converted))
        return failWithEngineError();
    std::vector<std::uint8_t> block;
    if (!kvicon::DIBToIconImage(convert ? ByteView(converted) : dib, block)) return failWithEngineError();
    compressWhenLarge(block, targetWidth, targetHeight, targetBits);
    if (!AddImage(block)) return false;
    if (transparent) SetTransparentPoint(0, x, y);
    return true;
}

bool TKvIcon::AddFormat(int source, int width, int height, int bitCount) {
    if (source < 0 || source >= ImageCount()) return failWith(EngineText("engine", "图标没有这个图像."));
    // The new image keeps the source's size limit and depth rules of an image made from a
    // bitmap, but is converted from the icon image itself, so its transparency survives.
    switch (bitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32: break;
        // Unsupported depths become 24 bits.
        default: bitCount = 24;
    }
    std::vector<std::uint8_t> converted;
    // Sides are capped at 256; a 300-pixel request becomes 256 and, at 24 or 32 bits, is stored as
    // PNG.
    if (!convertIconImage(ImageData(source), std::min(width, kMaxFormatSide), std::min(height, kMaxFormatSide),
                          bitCount, converted))
        return failWithEngineError();
    return AddImage(converted);
}

}  // namespace glyphary
