/*
 * Plays an enhanced metafile into a single opaque frame. readEmfOnCanvas checks the header record,
 * sizes the canvas from the header's bounds or frame within the pixel limits, and starts a Player
 * at the record after the header. The Player reads records in file order against one
 * device-context state, a stack of saved copies, a table of created objects and the path being
 * built. Drawing records map logical points through the world, page and device transforms to
 * canvas pixels. They then paint through EmfCanvas or add to the open path, and one point budget
 * bounds the whole playback.
 */
#include "io/codecs/EmfCodec.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <numbers>

#include "io/codecs/CodecSupport.h"
#include "io/codecs/EmfCanvas.h"
#include "io/codecs/EmfDib.h"

namespace glyphary::codecs {

namespace {

// Record type numbers as found in each record's first field. Each 16-bit point record sits 83
// above its 32-bit twin, which record() relies on when it maps one onto the other.
enum Record : std::uint32_t {
    kHeader = 1,
    kPolyBezier = 2,
    kPolygon = 3,
    kPolyline = 4,
    kPolyBezierTo = 5,
    kPolylineTo = 6,
    kPolyPolyline = 7,
    kPolyPolygon = 8,
    kSetWindowExt = 9,
    kSetWindowOrg = 10,
    kSetViewportExt = 11,
    kSetViewportOrg = 12,
    kEof = 14,
    kSetPixel = 15,
    kSetMapMode = 17,
    kSetPolyFillMode = 19,
    kMoveTo = 27,
    kIntersectClipRect = 30,
    kScaleViewportExt = 31,
    kScaleWindowExt = 32,
    kSaveDc = 33,
    kRestoreDc = 34,
    kSetWorldTransform = 35,
    kModifyWorldTransform = 36,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrush = 39,
    kDeleteObject = 40,
    kEllipse = 42,
    kRectangle = 43,
    kRoundRect = 44,
    kArc = 45,
    kChord = 46,
    kPie = 47,
    kCreatePalette = 49,
    kLineTo = 54,
    kArcTo = 55,
    kSetArcDirection = 57,
    kBeginPath = 59,
    kEndPath = 60,
    kCloseFigure = 61,
    kFillPath = 62,
    kStrokeAndFillPath = 63,
    kStrokePath = 64,
    kSelectClipPath = 67,
    kAbortPath = 68,
    kExtSelectClipRgn = 75,
    kBitBlt = 76,
    kStretchBlt = 77,
    kStretchDiBits = 81,
    kCreateFont = 82,
    kPolyBezier16 = 85,
    kPolygon16 = 86,
    kPolyline16 = 87,
    kPolyBezierTo16 = 88,
    kPolylineTo16 = 89,
    kPolyPolyline16 = 90,
    kPolyPolygon16 = 91,
    kCreateMonoBrush = 93,
    kCreateDibPatternBrush = 94,
    kExtCreatePen = 95
};

// Numbered from 1. kLoMetric to kTwips are fixed physical units, and the last two scale by the
// window and viewport extents.
enum MapMode { kText = 1, kLoMetric, kHiMetric, kLoEnglish, kHiEnglish, kTwips, kIsotropic, kAnisotropic };

constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
// An object index with this bit set names a built-in object, handled in selectObject, rather than
// one the file created.
constexpr std::uint32_t kStockObject = 0x80000000;
// Caps on saved states and table entries, so that no file can grow them without bound.
constexpr std::size_t kMaxSavedStates = 1024;
constexpr std::size_t kMaxObjects = 65536;
// Points generated over a whole playback (outlines, curves, paths): bounds memory and time.
constexpr std::uint64_t kPointBudget = 1ull << 22;
// The most points a single Bézier piece is flattened into, however long it is.
constexpr std::uint64_t kMaxBezierSteps = 64;

// A width of 0 draws one canvas pixel wide whatever the transform; see penWidth.
struct Pen {
    bool visible = true;
    double width = 0;  // logical units; 0 is one pixel
    Colour colour{};
};

struct Brush {
    bool visible = true;
    Colour colour{255, 255, 255};
};

// One entry of the object table. Only pens and brushes carry state; other kinds just hold their
// index.
struct Object {
    enum Kind { kPenObject, kBrushObject, kOther } kind = kOther;
    Pen pen;
    Brush brush;
};

// Everything SaveDc copies and RestoreDc brings back, clip included. The defaults are text
// mapping, unit extents, identity world, even-odd filling, counter-clockwise arcs and no clip.
struct DcState {
    Pen pen;
    Brush brush;
    bool winding = false;
    int mapMode = kText;
    Point windowOrg, viewportOrg;
    Point windowExt{1, 1}, viewportExt{1, 1};
    Affine world;
    Point position;  // logical
    bool clockwise = false;
    std::optional<PixelRect> clip;
};

// Red sits in the low byte, then green, then blue: 0x00FF8000 gives red 0, green 128, blue 255.
Colour colourRef(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16)};
}

Colour grey(std::uint8_t v) { return {v, v, v}; }

// Points along a cubic Bézier after `from`, enough for smooth curves at canvas scale.
void flattenBezier(Point p0, Point p1, Point p2, Point p3, std::vector<Point>& out) {
    // The control polygon is at least as long as the curve, so the step count is one per 4 units
    // of it, from 1 to 64. Example: a polygon 100 long takes 25 steps, and a non-finite length
    // takes one step, the straight chord. p0 itself is not appended, since the previous piece
    // already ends there.
    const double length = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
                          std::hypot(p3.x - p2.x, p3.y - p2.y);
    const int steps =
        std::isfinite(length) ? static_cast<int>(std::clamp(length / 4, 1.0, double{kMaxBezierSteps})) : 1;
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps, u = 1 - t;
        out.push_back({u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                       u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
    }
}

class Player {
public:
    Player(ByteView data, EmfCanvas& canvas, Affine canvasFromDevice, Point pixelsPerMm)
        : data_(data), canvas_(canvas), canvasFromDevice_(canvasFromDevice), pixelsPerMm_(pixelsPerMm) {}

    // Each record starts with its type and its byte size, and the size counts those 8 bytes. A
    // size under 8, a record running past the data, or the end-of-file record stops playback. The
    // body handed on is the whole record, so field offsets count from the type.
    void play(std::uint64_t start) {
        for (std::uint64_t at = start; at + 8 <= data_.size();) {
            const std::uint32_t type = *data_.u32(at), size = *data_.u32(at + 4);
            auto body = data_.slice(at, size);
            if (size < 8 || !body || type == kEof) return;
            record(type, ByteReader(*body));
            at += size;
        }
    }

private:
    // --- coordinates -----------------------------------------------------------------------
    Affine deviceFromPage() const {
        // Scales from logical units to device pixels. The fixed modes divide pixels per mm by
        // units per mm and flip y, as their y grows upwards; text mode stays at one unit per
        // pixel. Example: at 96 dpi (3.78 px/mm), kHiMetric at 100 units per mm gives sx 0.0378
        // and sy -0.0378.
        double sx = 1, sy = 1;
        // Indexed by map mode, so the first two entries are never read.
        const double mm[] = {0, 0, 10, 100, 100 / 25.4, 1000 / 25.4, 1440 / 25.4};  // units per mm
        if (dc_.mapMode >= kLoMetric && dc_.mapMode <= kTwips) {
            sx = pixelsPerMm_.x / mm[dc_.mapMode];
            sy = -pixelsPerMm_.y / mm[dc_.mapMode];
        } else if (dc_.mapMode == kIsotropic || dc_.mapMode == kAnisotropic) {
            // A zero window extent leaves that axis at scale 1 instead of dividing by zero.
            if (dc_.windowExt.x != 0) sx = dc_.viewportExt.x / dc_.windowExt.x;
            if (dc_.windowExt.y != 0) sy = dc_.viewportExt.y / dc_.windowExt.y;
            if (dc_.mapMode == kIsotropic) {
                // Isotropic mode sets both axes to the smaller magnitude and keeps each axis's
                // sign: 2 and -3 become 2 and -2.
                const double m = std::min(std::abs(sx), std::abs(sy));
                sx = std::copysign(m, sx);
                sy = std::copysign(m, sy);
            }
        }
        // The translation puts the window origin onto the viewport origin.
        return {sx, 0, 0, sy, dc_.viewportOrg.x - dc_.windowOrg.x * sx, dc_.viewportOrg.y - dc_.windowOrg.y * sy};
    }
    // Logical to canvas: the world transform first, then page to device, then device to canvas. It
    // is rebuilt on every call, so it follows any state change at once.
    Affine toCanvas() const { return canvasFromDevice_.after(deviceFromPage()).after(dc_.world); }
    Point canvasPoint(Point logical) const { return toCanvas().apply(logical); }
    // A width of 0 or less is one canvas pixel. Otherwise the logical width is scaled by the
    // transform's length scale: a pen 10 wide under a scale of 0.5 becomes 5 pixels and strokes as
    // a wide pen.
    double penWidth() const { return dc_.pen.width <= 0 ? 1 : dc_.pen.width * toCanvas().lengthScale(); }

    static Point point32(const ByteReader& r, std::uint64_t at) {
        return {static_cast<double>(r.i32(at).value_or(0)), static_cast<double>(r.i32(at + 4).value_or(0))};
    }
    // The 16-bit records hold signed coordinates, and the cast through int16_t restores the sign,
    // so 0xFFFF reads as -1.
    static Point point16(const ByteReader& r, std::uint64_t at) {
        return {static_cast<double>(static_cast<std::int16_t>(r.u16(at).value_or(0))),
                static_cast<double>(static_cast<std::int16_t>(r.u16(at + 2).value_or(0)))};
    }
    // The points of a record, logical; nothing when they are not all inside it.
    static std::optional<std::vector<Point>> points(const ByteReader& r, std::uint64_t at, std::uint64_t count,
                                                    bool small) {
        // r.has checks the whole run before any point is read, so a count that reaches past the
        // record gives nothing at all.
        const std::uint64_t size = small ? 4 : 8;
        if (!r.has(at, count * size)) return std::nullopt;
        std::vector<Point> out;
        out.reserve(count);
        for (std::uint64_t i = 0; i < count; ++i)
            out.push_back(small ? point16(r, at + i * size) : point32(r, at + i * size));
        return out;
    }
    // As with the canvas budget, a request larger than what is left sets it to zero, so every
    // later request for points is refused.
    bool takePoints(std::uint64_t count) {
        if (count > pointBudget_) {
            pointBudget_ = 0;
            return false;
        }
        pointBudget_ -= count;
        return true;
    }
    // Builds the transform once for all the points.
    std::vector<Point> toCanvasPoints(const std::vector<Point>& logical) const {
        const Affine t = toCanvas();
        std::vector<Point> out;
        out.reserve(logical.size());
        for (Point p : logical) out.push_back(t.apply(p));
        return out;
    }

    // --- drawing -----------------------------------------------------------------------------
    void draw(std::vector<Figure> figures, bool filled) {
        // Points are charged before use. Inside a path the figures are kept for a later path
        // record, and the next line or curve starts a new figure. Outside a path the brush fills
        // first, when asked for and visible, and the pen strokes over the fill.
        std::uint64_t count = 0;
        for (const Figure& f : figures) count += f.points.size();
        if (!takePoints(count)) return;
        if (inPath_) {
            for (Figure& f : figures) path_.push_back(std::move(f));
            figureOpen_ = false;
            return;
        }
        if (filled && dc_.brush.visible) canvas_.fill(figures, dc_.winding, dc_.brush.colour);
        if (dc_.pen.visible) canvas_.stroke(figures, penWidth(), dc_.pen.colour);
    }
    // Continues the current figure from the current position (lines and curves "to").
    void extend(const std::vector<Point>& canvasPoints) {
        // The extra point charged is the current position that starts the run. Inside a path the
        // points join the open figure, or a new one starting at the current position when none is
        // open. Outside a path they are stroked at once as a polyline.
        if (!takePoints(canvasPoints.size() + 1)) return;
        if (inPath_) {
            if (!figureOpen_ || path_.empty()) path_.push_back({{canvasPoint(dc_.position)}, false});
            figureOpen_ = true;
            path_.back().points.insert(path_.back().points.end(), canvasPoints.begin(), canvasPoints.end());
            return;
        }
        Figure f{{canvasPoint(dc_.position)}, false};
        f.points.insert(f.points.end(), canvasPoints.begin(), canvasPoints.end());
        if (dc_.pen.visible) canvas_.stroke({f}, penWidth(), dc_.pen.colour);
    }
    // The flattened curve, or nothing when it could pass what is left of the point budget.
    std::vector<Point> bezier(Point start, const std::vector<Point>& controls) const {
        std::vector<Point> out;
        // Every piece is charged at its most steps before any flattening, and failing that check
        // gives no curve points. Each piece takes three points, two controls and its end, and
        // starts where the last one ended; controls left over beyond a multiple of three are
        // ignored.
        if (controls.size() / 3 * kMaxBezierSteps > pointBudget_) return out;
        Point from = start;
        for (std::size_t i = 0; i + 2 < controls.size(); i += 3) {
            flattenBezier(from, controls[i], controls[i + 1], controls[i + 2], out);
            from = controls[i + 2];
        }
        return out;
    }

    void polyRecord(std::uint32_t type, const ByteReader& r, bool small) {
        auto logical = points(r, 28, r.u32(24).value_or(0), small);
        if (!logical || logical->empty()) return;
        std::vector<Point> canvasPoints = toCanvasPoints(*logical);
        switch (type) {
            case kPolygon:
            case kPolygon16: draw({{canvasPoints, true}}, true); break;
            case kPolyline:
            case kPolyline16: draw({{canvasPoints, false}}, false); break;
            case kPolyBezier:
            case kPolyBezier16: {
                // The first point only starts the curve; the rest are taken three at a time.
                std::vector<Point> rest(canvasPoints.begin() + 1, canvasPoints.end());
                std::vector<Point> curve = bezier(canvasPoints[0], rest);
                // flattenBezier leaves out each piece's start, so the first point is put back in
                // front.
                curve.insert(curve.begin(), canvasPoints[0]);
                draw({{curve, false}}, false);
                break;
            }
            case kPolylineTo:
            case kPolylineTo16:
                extend(canvasPoints);
                // The position is kept in logical units, so a later transform change applies to
                // it.
                dc_.position = logical->back();
                break;
            default:  // the "to" Béziers
                extend(bezier(canvasPoint(dc_.position), canvasPoints));
                // The position becomes the end of the last whole piece. Example: 7 points give 7 /
                // 3 * 3 - 1 = 5, the sixth point, and the seventh point, which forms no whole
                // piece, is not reached.
                if (logical->size() >= 3) dc_.position = (*logical)[logical->size() / 3 * 3 - 1];
                break;
        }
    }
    void polyPolyRecord(const ByteReader& r, bool small, bool polygon) {
        // A count per figure sits at 32, followed by all the points. A figure whose count would
        // run past the points that remain drops the whole record, including figures already
        // gathered.
        const std::uint32_t polys = r.u32(24).value_or(0), total = r.u32(28).value_or(0);
        if (!r.has(32, 4ull * polys)) return;
        auto logical = points(r, 32 + 4ull * polys, total, small);
        if (!logical) return;
        std::vector<Point> all = toCanvasPoints(*logical);
        std::vector<Figure> figures;
        std::uint64_t at = 0;
        for (std::uint32_t i = 0; i < polys; ++i) {
            // This read cannot fail, because r.has above covered every count.
            const std::uint32_t n = *r.u32(32 + 4ull * i);
            // Comparing against total - at instead of adding n to at keeps the test free of
            // overflow.
            if (n > total - at) return;
            figures.push_back({{all.begin() + at, all.begin() + at + n}, polygon});
            at += n;
        }
        draw(std::move(figures), polygon);
    }

    struct Box {
        double left, top, right, bottom;
    };
    // Corners are ordered so that left <= right and top <= bottom, whichever way the file wrote
    // them.
    static Box box(const ByteReader& r, std::uint64_t at) {
        Point a = point32(r, at), b = point32(r, at + 8);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // Points along the ellipse inscribed in `b` from parameter t0 over `sweep` radians
    // (counter-clockwise on screen for a positive sweep), logical.
    std::vector<Point> ellipseArc(const Box& b, double t0, double sweep) const {
        // The step count scales with the radius on the canvas: twice the radius per full turn,
        // held between 12 and 1024, times the fraction of a turn swept, and at least 2. Example: a
        // radius of 50 canvas pixels over a quarter turn gives 100 / 4 = 25 steps and 26 points. y
        // is negated so that positive angles turn counter-clockwise on screen.
        const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
        const double rx = (b.right - b.left) / 2, ry = (b.bottom - b.top) / 2;
        const double radius = std::max(rx, ry) * toCanvas().lengthScale();
        const double full = std::isfinite(radius) ? std::clamp(radius * 2, 12.0, 1024.0) : 12.0;
        const int steps = std::max(2, static_cast<int>(full * std::abs(sweep) / (2 * std::numbers::pi)));
        std::vector<Point> out;
        for (int i = 0; i <= steps; ++i) {
            const double t = t0 + sweep * i / steps;
            out.push_back({cx + rx * std::cos(t), cy - ry * std::sin(t)});
        }
        return out;
    }
    // The angle of p seen from the box centre after the ellipse is squashed to a unit circle, in
    // the parameter ellipseArc uses. The 1e-9 floor keeps a flat box from dividing by zero.
    double radialAngle(const Box& b, Point p) const {
        const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
        const double rx = std::max((b.right - b.left) / 2, 1e-9), ry = std::max((b.bottom - b.top) / 2, 1e-9);
        return std::atan2(-(p.y - cy) / ry, (p.x - cx) / rx);
    }
    void arcRecord(std::uint32_t type, const ByteReader& r) {
        const Box b = box(r, 8);
        const Point start = point32(r, 24), end = point32(r, 32);
        const double t0 = radialAngle(b, start), t1 = radialAngle(b, end);
        // The sweep follows the arc direction: counter-clockwise keeps 0 < sweep <= 2 pi and
        // clockwise keeps -2 pi <= sweep < 0, so equal start and end angles give a full turn.
        // Example: a start of 0.5 and an end of 0.2, counter-clockwise, give -0.3 + 2 pi.
        double sweep = t1 - t0;
        if (dc_.clockwise) {
            if (sweep >= 0) sweep -= 2 * std::numbers::pi;
        } else if (sweep <= 0) {
            sweep += 2 * std::numbers::pi;
        }
        std::vector<Point> arc = ellipseArc(b, t0, sweep);
        // ArcTo joins the arc to the current figure, with a line from the current position to the
        // arc's start, and leaves the position at the arc's end.
        if (type == kArcTo) {
            extend(toCanvasPoints(arc));
            dc_.position = arc.back();
            return;
        }
        // Chord closes the arc straight across. Pie adds the centre, so the closing sides run to
        // it and back; both are filled, while Arc is an open outline only.
        if (type == kPie) arc.push_back({(b.left + b.right) / 2, (b.top + b.bottom) / 2});
        draw({{toCanvasPoints(arc), type != kArc}}, type != kArc);
    }
    void shapeRecord(std::uint32_t type, const ByteReader& r) {
        const Box b = box(r, 8);
        std::vector<Point> outline;
        if (type == kRectangle) {
            outline = {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
        } else if (type == kEllipse) {
            outline = ellipseArc(b, 0, 2 * std::numbers::pi);
            // The point at 2 pi repeats the first one, so dropping it leaves the closed outline
            // with no zero-length side.
            outline.pop_back();
        } else {  // rounded rectangle: four quarter ellipses of the corner size
            const Point corner = point32(r, 24);
            // The corner size is the full width and height of the corner ellipse. It is halved to
            // radii and held to half the box, so that opposite corners never overlap. The quarter
            // arcs run counter-clockwise from the top right: top right, top left, bottom left,
            // bottom right.
            const double rx = std::min(std::abs(corner.x) / 2, (b.right - b.left) / 2);
            const double ry = std::min(std::abs(corner.y) / 2, (b.bottom - b.top) / 2);
            const double half = std::numbers::pi / 2;
            const Box corners[4] = {{b.right - 2 * rx, b.top, b.right, b.top + 2 * ry},
                                    {b.left, b.top, b.left + 2 * rx, b.top + 2 * ry},
                                    {b.left, b.bottom - 2 * ry, b.left + 2 * rx, b.bottom},
                                    {b.right - 2 * rx, b.bottom - 2 * ry, b.right, b.bottom}};
            for (int i = 0; i < 4; ++i) {
                std::vector<Point> quarter = ellipseArc(corners[i], i * half, half);
                outline.insert(outline.end(), quarter.begin(), quarter.end());
            }
        }
        draw({{toCanvasPoints(outline), true}}, true);
    }

    // --- bitmaps -------------------------------------------------------------------------------
    // The record's bitmap, cut to the source rectangle; `fromBottom` counts ySrc up from the
    // last row, as stretched DIBs of bottom-up bitmaps do.
    static std::optional<RgbaImage> recordBitmap(const ByteReader& r, std::uint64_t fields, int xSrc, int ySrc,
                                                 int cxSrc, int cySrc, bool fromBottom) {
        // The fields give the offset and size of the bitmap header, then of the bits, each counted
        // from the record start. If either runs outside the record, or the source size is beyond
        // the codec limits, the result is nothing.
        const std::uint32_t offBmi = r.u32(fields).value_or(0), cbBmi = r.u32(fields + 4).value_or(0);
        const std::uint32_t offBits = r.u32(fields + 8).value_or(0), cbBits = r.u32(fields + 12).value_or(0);
        auto info = r.slice(offBmi, cbBmi);
        auto bits = r.slice(offBits, cbBits);
        if (!info || !bits || !frameSizeAllowed(cxSrc, cySrc)) return std::nullopt;
        auto image = decodeRecordDib(*info, *bits);
        if (!image) return std::nullopt;
        const bool bottomUp = ByteReader(*info).i32(8).value_or(0) > 0;
        // Example: with fromBottom, a positive height at byte 8 of the header, a bitmap height of
        // 100, ySrc 10 and cySrc 20, the copy starts at row 100 - 10 - 20 = 70.
        const std::int64_t top = fromBottom && bottomUp ? std::int64_t{image->height} - ySrc - cySrc : ySrc;
        // A source rectangle equal to the whole bitmap skips the copy.
        if (xSrc == 0 && top == 0 && cxSrc == image->width && cySrc == image->height) return image;
        // Only the overlap of the source rectangle with the bitmap is copied, and subtracting xSrc
        // and top places it within the part.
        const std::int64_t left = std::max<std::int64_t>(xSrc, 0),
                           right = std::min<std::int64_t>(std::int64_t{xSrc} + cxSrc, image->width);
        const std::int64_t first = std::max<std::int64_t>(top, 0),
                           last = std::min<std::int64_t>(top + cySrc, image->height);
        RgbaImage part(cxSrc, cySrc);  // parts outside the bitmap stay transparent: not drawn
        for (std::int64_t y = first; y < last; ++y)
            for (std::int64_t x = left; x < right; ++x) {
                const std::uint8_t* s = image->at(static_cast<int>(x), static_cast<int>(y));
                std::copy(s, s + 4, part.at(static_cast<int>(x - xSrc), static_cast<int>(y - top)));
            }
        return part;
    }
    // A negative cxDest or cyDest gives a negative scale and so flips the image; drawImage handles
    // this through the inverse transform.
    void drawBitmap(const RgbaImage& image, double xDest, double yDest, double cxDest, double cyDest) {
        // Source pixel (u, v) lands at logical (xDest + u cxDest / width, yDest + v cyDest / height).
        const Affine placement{cxDest / image.width, 0, 0, cyDest / image.height, xDest, yDest};
        canvas_.drawImage(image, toCanvas().after(placement));
    }
    void bitmapRecord(std::uint32_t type, const ByteReader& r) {
        // Only this record counts ySrc up from the bottom for bottom-up bitmaps; BitBlt and
        // StretchBlt count it from the top.
        if (type == kStretchDiBits) {
            const int cxSrc = r.i32(40).value_or(0), cySrc = r.i32(44).value_or(0);
            auto image = recordBitmap(r, 48, r.i32(32).value_or(0), r.i32(36).value_or(0), cxSrc, cySrc, true);
            if (image)
                drawBitmap(*image, r.i32(24).value_or(0), r.i32(28).value_or(0), r.i32(72).value_or(0),
                           r.i32(76).value_or(0));
            return;
        }
        const double xDest = r.i32(24).value_or(0), yDest = r.i32(28).value_or(0);
        const int cxDest = r.i32(32).value_or(0), cyDest = r.i32(36).value_or(0);
        const std::uint32_t rop = r.u32(40).value_or(0);
        if (r.u32(88).value_or(0) == 0) {  // no source bitmap: a fill by raster operation
            // Without a bitmap, only three raster operation values paint, each as an even-odd fill
            // of the destination rectangle. The first uses the brush colour and paints nothing
            // when the brush is hidden; the other two paint black and white. Any other value
            // paints nothing.
            const std::optional<Colour> colour = rop == 0x00F00021   ? std::optional(dc_.brush.colour)
                                                 : rop == 0x00000042 ? std::optional(grey(0))
                                                 : rop == 0x00FF0062 ? std::optional(grey(255))
                                                                     : std::nullopt;
            if (!colour || (rop == 0x00F00021 && !dc_.brush.visible)) return;
            const std::vector<Point> corners{
                {xDest, yDest}, {xDest + cxDest, yDest}, {xDest + cxDest, yDest + cyDest}, {xDest, yDest + cyDest}};
            canvas_.fill({{toCanvasPoints(corners), true}}, false, *colour);
            return;
        }
        // BitBlt has no source size of its own, so the source is taken as large as the destination
        // and copied unscaled.
        const int cxSrc = type == kStretchBlt ? r.i32(100).value_or(0) : cxDest;
        const int cySrc = type == kStretchBlt ? r.i32(104).value_or(0) : cyDest;
        auto image = recordBitmap(r, 84, r.i32(44).value_or(0), r.i32(48).value_or(0), cxSrc, cySrc, false);
        if (image) drawBitmap(*image, xDest, yDest, cxDest, cyDest);
    }
    // Pattern brushes are painted as their average colour.
    std::optional<Brush> patternBrush(const ByteReader& r) {
        // Both brush records hold the header offset and size at 16 and 20 and the bits at 24 and
        // 28. Each channel is averaged over all pixels: a checkerboard of black and white gives
        // grey 127.
        auto info = r.slice(r.u32(16).value_or(0), r.u32(20).value_or(0));
        auto bits = r.slice(r.u32(24).value_or(0), r.u32(28).value_or(0));
        auto image = info && bits ? decodeRecordDib(*info, *bits) : std::nullopt;
        if (!image) return std::nullopt;
        std::uint64_t sum[3] = {0, 0, 0};
        for (std::size_t i = 0; i < image->pixels.size(); i += 4)
            for (int c = 0; c < 3; ++c) sum[c] += image->pixels[i + c];
        const std::uint64_t n = image->pixels.size() / 4;
        return Brush{true,
                     {static_cast<std::uint8_t>(sum[0] / n), static_cast<std::uint8_t>(sum[1] / n),
                      static_cast<std::uint8_t>(sum[2] / n)}};
    }

    // --- state -------------------------------------------------------------------------------
    void store(std::uint32_t index, Object object) {
        // A full table still takes replacements at indices it already holds but no new ones, so it
        // never grows past kMaxObjects entries.
        if (objects_.size() < kMaxObjects || objects_.count(index)) objects_[index] = object;
    }
    void selectObject(std::uint32_t index) {
        // Built-in objects are never stored in the table. These cases set greys from white to
        // black, a hidden brush, white or black one-pixel pens, or a hidden pen, and any other
        // built-in index changes nothing.
        if (index & kStockObject) {
            switch (index & ~kStockObject) {
                case 0:
                case 18: dc_.brush = {true, grey(255)}; break;
                case 1: dc_.brush = {true, grey(192)}; break;
                case 2: dc_.brush = {true, grey(128)}; break;
                case 3: dc_.brush = {true, grey(64)}; break;
                case 4: dc_.brush = {true, grey(0)}; break;
                case 5: dc_.brush.visible = false; break;
                case 6: dc_.pen = {true, 0, grey(255)}; break;
                case 7:
                case 19: dc_.pen = {true, 0, grey(0)}; break;
                case 8: dc_.pen.visible = false; break;
                default: break;  // fonts and palettes
            }
            return;
        }
        auto found = objects_.find(index);
        // An index that was deleted or never created leaves the pen and brush as they are, and
        // objects of other kinds change nothing.
        if (found == objects_.end()) return;
        if (found->second.kind == Object::kPenObject) dc_.pen = found->second.pen;
        if (found->second.kind == Object::kBrushObject) dc_.brush = found->second.brush;
    }
    std::optional<Affine> transformAt(const ByteReader& r, std::uint64_t at) {
        // Reads six 32-bit floats in the order a, b, c, d, e, f. If any is missing or not finite,
        // the whole transform is refused, so the record's non-finite values never enter the world
        // transform.
        double v[6];
        for (int i = 0; i < 6; ++i) {
            auto bits = r.u32(at + 4 * i);
            if (!bits) return std::nullopt;
            v[i] = std::bit_cast<float>(*bits);
            if (!std::isfinite(v[i])) return std::nullopt;
        }
        return Affine{v[0], v[1], v[2], v[3], v[4], v[5]};
    }
    PixelRect pixelRect(Point a, Point b) const {
        // Each side moves to the nearest pixel boundary by the same half-pixel rule as fill, held
        // within ±1e9 so the int cast stays in range: 2.4 gives 2 and 2.6 gives 3.
        auto edge = [](double v) { return static_cast<int>(std::clamp(std::ceil(v - 0.5), -1e9, 1e9)); };
        return {edge(std::min(a.x, b.x)), edge(std::min(a.y, b.y)), edge(std::max(a.x, b.x)), edge(std::max(a.y, b.y))};
    }
    void intersectClip(PixelRect r) {
        // A clip only ever shrinks here: the new rectangle is cut to the current clip, and the
        // result goes to the canvas at once.
        if (dc_.clip) {
            r.left = std::max(r.left, dc_.clip->left);
            r.top = std::max(r.top, dc_.clip->top);
            r.right = std::min(r.right, dc_.clip->right);
            r.bottom = std::min(r.bottom, dc_.clip->bottom);
        }
        dc_.clip = r;
        canvas_.setClip(dc_.clip);
    }
    void clipRegion(const ByteReader& r) {
        // Mode 5 with no region data clears the clip. Modes 5 and 1 with a region use its bounds,
        // 5 replacing the clip and 1 narrowing it. Other modes and regions shorter than their
        // bounds are ignored.
        const std::uint32_t size = r.u32(8).value_or(0), mode = r.u32(12).value_or(0);
        constexpr std::uint32_t kAnd = 1, kCopy = 5;
        if (mode == kCopy && size == 0) {
            dc_.clip.reset();
            canvas_.setClip(dc_.clip);
            return;
        }
        if ((mode != kCopy && mode != kAnd) || size < 32 || !r.has(16, 32)) return;
        // Regions are in device units; their bounding rectangle stands for them.
        const PixelRect bound =
            pixelRect(canvasFromDevice_.apply(point32(r, 32)), canvasFromDevice_.apply(point32(r, 40)));
        if (mode == kCopy) dc_.clip.reset();
        intersectClip(bound);
    }

    // Handles one record at a time. Types not listed are skipped without effect, except that fonts
    // and palettes still claim their table slot, so a later select or delete of that index finds
    // it.
    void record(std::uint32_t type, const ByteReader& r) {
        switch (type) {
            case kPolygon:
            case kPolyline:
            case kPolyBezier:
            case kPolylineTo:
            case kPolyBezierTo: polyRecord(type, r, false); break;
            case kPolygon16:
            case kPolyline16:
            case kPolyBezier16:
            case kPolylineTo16:
            // Moves a 16-bit type down to its 32-bit twin so that polyRecord tests one set of
            // values: kPolygon16 (86) becomes kPolygon (3).
            case kPolyBezierTo16: polyRecord(type - (kPolyBezier16 - kPolyBezier), r, true); break;
            case kPolyPolyline:
            case kPolyPolygon: polyPolyRecord(r, false, type == kPolyPolygon); break;
            case kPolyPolyline16:
            case kPolyPolygon16: polyPolyRecord(r, true, type == kPolyPolygon16); break;
            case kSetWindowExt: dc_.windowExt = point32(r, 8); break;
            case kSetWindowOrg: dc_.windowOrg = point32(r, 8); break;
            case kSetViewportExt: dc_.viewportExt = point32(r, 8); break;
            case kSetViewportOrg: dc_.viewportOrg = point32(r, 8); break;
            case kScaleViewportExt:
            case kScaleWindowExt: {
                Point& ext = type == kScaleViewportExt ? dc_.viewportExt : dc_.windowExt;
                // Each axis is multiplied by its numerator over its denominator. A zero
                // denominator on either axis leaves both axes unchanged.
                const double xNum = r.i32(8).value_or(1), xDen = r.i32(12).value_or(1);
                const double yNum = r.i32(16).value_or(1), yDen = r.i32(20).value_or(1);
                if (xDen != 0 && yDen != 0) ext = {ext.x * xNum / xDen, ext.y * yNum / yDen};
                break;
            }
            case kSetPixel: canvas_.setPixel(canvasPoint(point32(r, 8)), colourRef(r.u32(16).value_or(0))); break;
            case kSetMapMode: {
                const int mode = static_cast<int>(r.u32(8).value_or(kText));
                // Values outside the known modes leave the current mode in place.
                if (mode >= kText && mode <= kAnisotropic) dc_.mapMode = mode;
                break;
            }
            // A value of 2 selects non-zero filling and any other value even-odd; in the same way,
            // 2 makes arcs run clockwise.
            case kSetPolyFillMode: dc_.winding = r.u32(8).value_or(1) == 2; break;
            case kSetArcDirection: dc_.clockwise = r.u32(8).value_or(1) == 2; break;
            case kMoveTo:
                dc_.position = point32(r, 8);
                // A move ends the open path figure, so the next line starts a new figure at this
                // position.
                figureOpen_ = false;
                break;
            case kLineTo: {
                const Point to = point32(r, 8);
                extend({canvasPoint(to)});
                dc_.position = to;
                break;
            }
            case kIntersectClipRect: {
                const Box b = box(r, 8);
                intersectClip(pixelRect(canvasPoint({b.left, b.top}), canvasPoint({b.right, b.bottom})));
                break;
            }
            case kExtSelectClipRgn: clipRegion(r); break;
            case kSaveDc:
                if (saved_.size() < kMaxSavedStates) saved_.push_back(dc_);
                break;
            case kRestoreDc: {
                // Only negative values are taken, counting back from the top of the stack: -1
                // restores the last save and drops it, and -3 with two saves restores the oldest
                // and empties the stack. The restored clip is handed to the canvas too.
                const std::int32_t relative = r.i32(8).value_or(-1);
                if (relative >= 0 || saved_.empty()) break;
                const std::size_t back = std::min<std::size_t>(
                    saved_.size(), static_cast<std::size_t>(-static_cast<std::int64_t>(relative)));
                dc_ = saved_[saved_.size() - back];
                saved_.resize(saved_.size() - back);
                canvas_.setClip(dc_.clip);
                break;
            }
            case kSetWorldTransform:
                if (auto x = transformAt(r, 8)) dc_.world = *x;
                break;
            case kModifyWorldTransform: {
                auto x = transformAt(r, 8);
                // Mode 1 resets the world to identity even without a readable transform. Mode 2
                // puts the given transform before the current world, mode 3 puts it after, and
                // mode 4 replaces the world with it.
                const std::uint32_t mode = r.u32(32).value_or(0);
                if (mode == 1)
                    dc_.world = Affine{};
                else if (x && mode == 2)
                    dc_.world = dc_.world.after(*x);
                else if (x && mode == 3)
                    dc_.world = x->after(dc_.world);
                else if (x && mode == 4)
                    dc_.world = *x;
                break;
            }
            case kSelectObject: selectObject(r.u32(8).value_or(0)); break;
            case kDeleteObject: objects_.erase(r.u32(8).value_or(0)); break;
            case kCreatePen: {
                Object o{Object::kPenObject, {}, {}};
                // A style whose low four bits are 5 makes a pen that draws nothing.
                o.pen = {(r.u32(12).value_or(0) & 0xF) != 5, static_cast<double>(r.i32(16).value_or(0)),
                         colourRef(r.u32(24).value_or(0))};
                store(r.u32(8).value_or(0), o);
                break;
            }
            case kExtCreatePen: {
                const std::uint32_t style = r.u32(28).value_or(0);
                // Only geometric pens keep their width, and others draw one pixel wide. A value of
                // 1 at offset 36 also hides the pen.
                const bool geometric = (style & 0xF0000) == 0x10000;
                Object o{Object::kPenObject, {}, {}};
                o.pen = {(style & 0xF) != 5 && r.u32(36).value_or(0) != 1,
                         geometric ? static_cast<double>(r.u32(32).value_or(0)) : 0, colourRef(r.u32(40).value_or(0))};
                store(r.u32(8).value_or(0), o);
                break;
            }
            case kCreateBrush: {
                Object o{Object::kBrushObject, {}, {}};
                o.brush = {r.u32(12).value_or(0) != 1, colourRef(r.u32(16).value_or(0))};  // hatches paint solid
                store(r.u32(8).value_or(0), o);
                break;
            }
            case kCreateMonoBrush:
            case kCreateDibPatternBrush:
                if (auto brush = patternBrush(r)) store(r.u32(8).value_or(0), {Object::kBrushObject, {}, *brush});
                break;
            case kEllipse:
            case kRectangle:
            case kRoundRect: shapeRecord(type, r); break;
            case kArc:
            case kChord:
            case kPie:
            case kArcTo: arcRecord(type, r); break;
            case kBeginPath:
                // Beginning a path throws away any figures left over from an earlier, unused path.
                path_.clear();
                inPath_ = true;
                figureOpen_ = false;
                break;
            // Ending the path keeps its figures for a later fill, stroke or clip record, while
            // later drawing records paint at once again.
            case kEndPath: inPath_ = false; break;
            case kCloseFigure:
                // Only a figure that extend is still building can be closed here; figures added
                // whole by draw keep their own closed flag.
                if (figureOpen_ && !path_.empty()) path_.back().closed = true;
                figureOpen_ = false;
                break;
            case kFillPath:
            case kStrokeAndFillPath:
            case kStrokePath:
                // The fill comes before the stroke so the pen lies over the brush. The fallthrough
                // then drops the path in every case.
                if (type != kStrokePath && dc_.brush.visible) canvas_.fill(path_, dc_.winding, dc_.brush.colour);
                if (type != kFillPath && dc_.pen.visible) canvas_.stroke(path_, penWidth(), dc_.pen.colour);
                [[fallthrough]];
            case kAbortPath:
            // A clip path does not change the clip; selecting one only throws the path away.
            case kSelectClipPath:
                path_.clear();
                inPath_ = false;
                break;
            case kBitBlt:
            case kStretchBlt:
            case kStretchDiBits: bitmapRecord(type, r); break;
            default:
                // Objects of other kinds (fonts, palettes) still take their slot.
                if (type == kCreateFont || type == kCreatePalette) store(r.u32(8).value_or(0), {});
                break;
        }
    }

    // The whole file, so records are read at their absolute offsets.
    ByteReader data_;
    EmfCanvas& canvas_;
    // Fixed for the whole playback: it maps device pixels to canvas pixels, with the picture's
    // origin moved to 0 and then scaled.
    Affine canvasFromDevice_;
    Point pixelsPerMm_;
    DcState dc_;
    // Copies made by SaveDc, newest last.
    std::vector<DcState> saved_;
    // Objects the file created, keyed by the index it gives them.
    std::map<std::uint32_t, Object> objects_;
    std::vector<Figure> path_;
    // inPath_ holds from BeginPath until EndPath or until the path is used. figureOpen_ holds
    // while extend may append to the last figure of path_.
    bool inPath_ = false, figureOpen_ = false;
    // Shared by every record of one playback; it is never refilled.
    std::uint64_t pointBudget_ = kPointBudget;
};

}  // namespace

// Plays onto the largest canvas a metafile may have.
bool readEmf(ByteView data, CodecImage& out, std::string& error) {
    return readEmfOnCanvas(data, out, error, kMaxMetafilePixels);
}

// Missing the header type or the signature means the data is not a metafile. A header record under
// 88 bytes, or one longer than the data, means it is damaged.
bool readEmfOnCanvas(ByteView data, CodecImage& out, std::string& error, std::uint64_t maxPixels) {
    out = {};
    ByteReader r(data);
    auto type = r.u32(0), size = r.u32(4), signature = r.u32(40);
    if (!type || *type != kHeader || !signature || *signature != kEmfSignature) return fail(error, kNotAnImage);
    if (!size || *size < 88 || !r.has(0, *size)) return fail(error, kDamagedData);

    // These reads lie within the 88 header bytes checked above, so they cannot fail.
    const std::int32_t devW = *r.i32(72), devH = *r.i32(76), mmW = *r.i32(80), mmH = *r.i32(84);
    // Without a usable reference device, assume a 96 dpi screen.
    const Point pixelsPerMm = devW > 0 && devH > 0 && mmW > 0 && mmH > 0
                                  ? Point{static_cast<double>(devW) / mmW, static_cast<double>(devH) / mmH}
                                  : Point{96 / 25.4, 96 / 25.4};
    const std::int64_t bl = *r.i32(8), bt = *r.i32(12), br = *r.i32(16), bb = *r.i32(20);
    const std::int64_t fl = *r.i32(24), ft = *r.i32(28), fr = *r.i32(32), fb = *r.i32(36);
    Point origin, extent;
    if (br >= bl && bb >= bt) {  // bounds, inclusive, in device pixels
        origin = {static_cast<double>(bl), static_cast<double>(bt)};
        extent = {static_cast<double>(br - bl + 1), static_cast<double>(bb - bt + 1)};
    } else if (fr > fl && fb > ft) {  // frame, in 0.01 mm
        // Example: a frame from 0 to 2540, which is 25.4 mm, at 96 dpi gives 96 pixels.
        origin = {fl * pixelsPerMm.x / 100, ft * pixelsPerMm.y / 100};
        extent = {(fr - fl) * pixelsPerMm.x / 100, (fb - ft) * pixelsPerMm.y / 100};
    } else {
        return fail(error, kDamagedData);
    }
    // Painting costs time per row as well as per pixel: a thin strip is held to a few times the
    // side of a square canvas of the same area.
    const double pixels = static_cast<double>(std::min(maxPixels, kMaxMetafilePixels));
    // Example: with a pixel allowance of 4 Mi, sqrt gives 2048 and maxSide 8192. A 20000 x 100
    // picture then gets scale min(1, 8192/20000 = 0.41, 8192/100, sqrt(4 Mi / 2 M) = 1.45) = 0.41,
    // giving 8192 x 40.
    const double maxSide = std::min(static_cast<double>(kMaxCodecSide), 4 * std::sqrt(pixels));
    // The scale never goes above 1, so small pictures keep their device size.
    double scale = std::min({1.0, maxSide / extent.x, maxSide / extent.y, std::sqrt(pixels / (extent.x * extent.y))});
    // At least one pixel each way, however thin the picture is.
    const std::int64_t width = std::max<std::int64_t>(1, static_cast<std::int64_t>(extent.x * scale));
    const std::int64_t height = std::max<std::int64_t>(1, static_cast<std::int64_t>(extent.y * scale));
    // The final size is checked against the codec limits before the canvas allocates.
    if (!frameSizeAllowed(width, height)) return fail(error, kDamagedData);

    EmfCanvas canvas(static_cast<int>(width), static_cast<int>(height));
    // Moves the picture's origin to 0 and then scales, so device pixels map onto the canvas.
    Player player(data, canvas, Affine{scale, 0, 0, scale, -origin.x * scale, -origin.y * scale}, pixelsPerMm);
    // Playback starts right after the header record, at the offset its size gives.
    player.play(*size);
    CodecFrame frame;
    frame.image = canvas.take();
    // The canvas is opaque RGB, so the frame reports 24 bits whatever the embedded bitmaps held.
    frame.bitCount = 24;
    out.frames.push_back(std::move(frame));
    return true;
}

}  // namespace glyphary::codecs
