/*
 * Moves pixels between the engine's images and QImage in both directions, each through RGBA8888 at
 * four bytes per pixel.
 */
#include "QtBitmap.h"

#include <algorithm>
#include <cstring>

namespace glyphary {

QImage ToQImage(const RgbaImage& image) {
    if (image.empty()) return {};
    // The wrapper only borrows image.pixels; the converted image holds its own copy of them.
    return QImage(image.pixels.data(), image.width, image.height, image.width * 4, QImage::Format_RGBA8888)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TBitmap BitmapFromQImage(const QImage& image) {
    // Oversized images also give an empty bitmap; the pixel count is multiplied in long long so it
    // cannot overflow int.
    if (image.isNull() || image.width() > kMaxBitmapSide || image.height() > kMaxBitmapSide ||
        static_cast<long long>(image.width()) * image.height() > kMaxBitmapPixels)
        return {};
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    RgbaImage pixels(rgba.width(), rgba.height());
    for (int y = 0; y < rgba.height(); ++y)
        std::memcpy(pixels.at(0, y), rgba.constScanLine(y), 4 * std::size_t(rgba.width()));
    TBitmap bitmap(pixels.width, pixels.height, 32);
    bitmap.Assign(pixels);
    return bitmap;
}

}  // namespace glyphary
