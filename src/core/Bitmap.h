#pragma once
// The engine's bitmap: a canvas of RGBA pixels with a pixel format (1, 4, 8, 15, 16, 24 or 32
// bits). Changing the format converts the pixels, so they always show what a DIB of that
// format can hold; the packed DIB and BMP file images are made from it on demand.
#include <string>
#include <vector>

#include "Dib.h"

namespace glyphary {

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

class TBitmap {
public:
    TBitmap() = default;
    // A new bitmap is transparent black, so drawing icons into it keeps their transparency.
    TBitmap(int width, int height, int bitCount = 32);

    int Width() const { return pixels_.width; }
    int Height() const { return pixels_.height; }
    int BitCount() const { return bitCount_; }
    const RgbaImage& Pixels() const { return pixels_; }

    // Converts the pixels to the new format (palette reduction for 1, 4 and 8 bits).
    void SetPixelFormat(int bitCount);
    // Replaces the pixels; they are reduced to the current format.
    void Assign(const RgbaImage& pixels);
    // Composites `image`, stretched to `rect`, over the pixels (alpha honoured).
    void DrawImage(const RgbaImage& image, const Rect& rect);

    std::vector<std::uint8_t> PackedDib() const;
    std::vector<std::uint8_t> BmpFileImage() const;
    bool LoadFromPackedDib(ByteView dib, std::string& error);

private:
    RgbaImage pixels_;
    int bitCount_ = 32;
};

}  // namespace glyphary
