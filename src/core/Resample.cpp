/*
 * Scales RGBA images. A same-size request returns a copy, whole-number enlargements on both axes
 * repeat pixels, and everything else goes through stb_image_resize with a filter chosen by
 * direction.
 */
#include "Resample.h"

#include <stb/stb_image_resize.h>

#include <algorithm>
#include <cstring>

namespace glyphary {

namespace {

RgbaImage repeatPixels(const RgbaImage& source, int width, int height) {
    RgbaImage out(width, height);
    // Both factors divide exactly: 16x16 to 32x48 gives fx 2 and fy 3, so target (31, 47) reads
    // source (15, 15).
    int fx = width / source.width, fy = height / source.height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) std::memcpy(out.at(x, y), source.at(x / fx, y / fy), 4);
    return out;
}

}  // namespace

RgbaImage resampleRgba(const RgbaImage& source, int width, int height) {
    if (source.empty() || width <= 0 || height <= 0) return RgbaImage(std::max(width, 0), std::max(height, 0));
    if (width == source.width && height == source.height) return source;
    if (width >= source.width && height >= source.height && width % source.width == 0 && height % source.height == 0)
        return repeatPixels(source, width, height);
    RgbaImage out(width, height);
    // A size that grows on one axis and shrinks on the other counts as enlarging and gets
    // Mitchell.
    bool shrinking = width <= source.width && height <= source.height;
    stbir_filter filter = shrinking ? STBIR_FILTER_CATMULLROM : STBIR_FILTER_MITCHELL;
    stbir_resize_uint8_generic(source.pixels.data(), source.width, source.height, source.width * 4, out.pixels.data(),
                               width, height, width * 4, 4, 3, 0, STBIR_EDGE_CLAMP, filter, STBIR_COLORSPACE_SRGB,
                               nullptr);
    return out;
}

}  // namespace glyphary
