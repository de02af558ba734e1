#pragma once
// Straight (not premultiplied) 8-bit RGBA pixels, top row first: the common currency of the
// pixel engine between decoding, resampling, drawing and encoding.
#include <cstdint>
#include <vector>

namespace glyphary {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* at(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* at(int x, int y) const { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

// Grey level of an RGB pixel (ITU-R BT.601 weights), for every reduction to grey or black/white.
inline int Luma(const std::uint8_t* rgb) { return (rgb[0] * 299 + rgb[1] * 587 + rgb[2] * 114 + 500) / 1000; }

// An image's format: width, height and bits per pixel.
struct ImageFormat {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    bool operator==(const ImageFormat&) const = default;
};

// The largest width or height an icon image may have.
constexpr int kMaxImageSide = 1024;
// The largest width or height of any other bitmap (pictures read from image files), and the
// most pixels one may hold; together they bound every allocation.
constexpr int kMaxBitmapSide = 16384;
constexpr long long kMaxBitmapPixels = 64ll << 20;

}  // namespace glyphary
