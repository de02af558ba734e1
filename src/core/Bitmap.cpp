/*
 * Keeps a canvas of RGBA pixels plus a bit count. Whenever the format is below 32 bits, the pixels
 * are sent through a packed DIB of that format and decoded back, so they hold only what such a DIB
 * stores. DrawImage resamples and composites, then reduces again. PackedDib and BmpFileImage
 * encode on demand, and LoadFromPackedDib decodes a DIB and takes its bit count.
 */
#include "Bitmap.h"

#include <algorithm>

#include "Resample.h"

namespace glyphary {

// Sides are clamped to 0..kMaxBitmapSide, so a negative size gives an empty canvas; the bit count
// is stored unchecked.
TBitmap::TBitmap(int width, int height, int bitCount)
    : pixels_(std::clamp(width, 0, kMaxBitmapSide), std::clamp(height, 0, kMaxBitmapSide)), bitCount_(bitCount) {}

void TBitmap::SetPixelFormat(int bitCount) {
    // An unknown bit count is ignored and the format stays as it was.
    if (!isKnownBitCount(bitCount)) return;
    bitCount_ = bitCount;
    if (bitCount == 32 || pixels_.empty()) return;
    std::string error;
    RgbaImage reduced;
    // The encode-and-decode round trip does the reduction; its error text is not looked at.
    decodeDib(PackedDib(), DibKind::Plain, reduced, error);
    pixels_ = std::move(reduced);
}

void TBitmap::Assign(const RgbaImage& pixels) {
    pixels_ = pixels;
    SetPixelFormat(bitCount_);
}

void TBitmap::DrawImage(const RgbaImage& image, const Rect& rect) {
    // Empty images, empty rects and rects beyond four times kMaxImageSide per side draw nothing.
    if (image.empty() || rect.width <= 0 || rect.height <= 0 || rect.width > 4 * kMaxImageSide ||
        rect.height > 4 * kMaxImageSide)
        return;
    RgbaImage scaled = resampleRgba(image, rect.width, rect.height);
    // The scaled image is clipped to the canvas; a rect partly off the canvas draws only its
    // visible part.
    const int x0 = std::max(rect.left, 0), y0 = std::max(rect.top, 0);
    const int x1 = std::min(rect.left + rect.width, pixels_.width),
              y1 = std::min(rect.top + rect.height, pixels_.height);
    // Over nothing (a new bitmap) compositing is a copy.
    bool clear = true;
    // Copying is used only when every covered pixel has alpha 0.
    for (int y = y0; y < y1 && clear; ++y)
        for (int x = x0; x < x1 && clear; ++x) clear = pixels_.at(x, y)[3] == 0;
    if (clear) {
        for (int y = y0; y < y1; ++y)
            std::copy_n(scaled.at(x0 - rect.left, y - rect.top), 4 * (x1 - x0), pixels_.at(x0, y));
        if (bitCount_ != 32) SetPixelFormat(bitCount_);
        return;
    }
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* s = scaled.at(x - rect.left, y - rect.top);
            std::uint8_t* d = pixels_.at(x, y);
            const int sa = s[3], da = d[3];
            // For example, sa=128 and da=255 give 32640+32385=65025, so alpha is 255. A white
            // source over black gives 255*128*255/65025 = 128.
            const int outA = sa * 255 + da * (255 - sa);  // scaled by 255
            // Skips pixels where both sides are fully transparent, avoiding a division by zero.
            if (outA == 0) continue;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>((s[c] * sa * 255 + d[c] * da * (255 - sa)) / outA);
            d[3] = static_cast<std::uint8_t>(outA / 255);
        }
    if (bitCount_ != 32) SetPixelFormat(bitCount_);
}

std::vector<std::uint8_t> TBitmap::PackedDib() const { return encodeDib(pixels_, bitCount_, DibKind::Plain); }

std::vector<std::uint8_t> TBitmap::BmpFileImage() const {
    std::vector<std::uint8_t> dib = PackedDib();
    std::vector<std::uint8_t> file(14 + dib.size());
    file[0] = 'B';
    file[1] = 'M';
    putU32(&file[2], static_cast<std::uint32_t>(file.size()));
    // Palette size is 4 bytes per entry: 8 bits gives 4<<8 = 1024, 4 bits gives 64, 1 bit gives 8.
    // The pixel offset adds the 14-byte file header and a 40-byte info header.
    std::uint32_t paletteBytes = bitCount_ <= 8 ? (4u << bitCount_) : 0;
    putU32(&file[10], 14 + 40 + paletteBytes);
    std::copy(dib.begin(), dib.end(), file.begin() + 14);
    return file;
}

bool TBitmap::LoadFromPackedDib(ByteView dib, std::string& error) {
    auto layout = parseDibLayout(dib, DibKind::Plain, error);
    if (!layout) return false;
    RgbaImage image;
    if (!decodeDib(dib, DibKind::Plain, image, error)) return false;
    pixels_ = std::move(image);
    // The pixels are taken as decoded and are not reduced again.
    bitCount_ = layout->bitCount;
    return true;
}

}  // namespace glyphary
