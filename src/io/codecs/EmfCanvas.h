#pragma once
// The raster side of metafile playback: filled and stroked outlines and stretched bitmaps on
// an opaque RGBA canvas, all in canvas pixel coordinates. Every drawing call spends from a work
// budget, so that no file can keep playback busy for long; once it is spent, drawing stops.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/RgbaImage.h"

namespace glyphary::codecs {

struct Point {
    double x = 0, y = 0;
};

// x' = a x + c y + e, y' = b x + d y + f (the metafile's own XFORM layout).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // This transform applied after `first`.
    Affine after(const Affine& first) const;
    std::optional<Affine> inverse() const;
    // How much the transform scales lengths (the root of its area scale).
    double lengthScale() const;
};

struct Figure {
    std::vector<Point> points;
    bool closed = false;
};

struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0;
};

// A clip rectangle in canvas pixels, right and bottom exclusive.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class EmfCanvas {
public:
    // A white canvas; the size must be within the codec limits.
    EmfCanvas(int width, int height);

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    void setClip(std::optional<PixelRect> clip);

    // Fills the figures (each taken as closed) with the even-odd or the non-zero rule.
    void fill(const std::vector<Figure>& figures, bool nonZero, Colour colour);
    // Strokes the outlines with a pen `width` pixels wide (thin pens are one pixel).
    void stroke(const std::vector<Figure>& figures, double width, Colour colour);
    void setPixel(Point p, Colour colour);
    // Draws `source` so that its pixel square (u, v) lands where `toCanvas` maps it; fully
    // transparent pixels are left out.
    void drawImage(const RgbaImage& source, const Affine& toCanvas);

    RgbaImage take() { return std::move(image_); }

private:
    bool spend(std::uint64_t work);
    PixelRect area() const;
    void plot(int x, int y, Colour colour);
    void thinLine(Point from, Point to, Colour colour);

    RgbaImage image_;
    std::optional<PixelRect> clip_;
    std::uint64_t budget_;
};

}  // namespace glyphary::codecs
