/*
 * Rasterises outlines and bitmaps onto a white canvas in canvas pixels. fill turns figures into
 * edges and paints them row by row with a scanline sweep under the even-odd or non-zero rule.
 * stroke draws thin pens as clipped one-pixel lines, and draws wide pens as a union of
 * quadrilaterals and discs that it hands to fill. drawImage maps each covered canvas pixel back
 * into the source. Every operation clips to area(), the canvas cut by the optional clip, and
 * charges spend() before painting; once a charge fails the budget stays at zero, so no later call
 * paints anything.
 */
#include "io/codecs/EmfCanvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace glyphary::codecs {

namespace {

// Far enough outside any canvas to change nothing visible, near enough to keep the scanline
// arithmetic exact.
constexpr double kFar = 1e6;

// Clamps a coordinate to ±kFar, so that huge but finite points still give edges whose slopes and
// crossings stay finite.
double tame(double v) { return std::clamp(v, -kFar, kFar); }

// A figure with any NaN or infinite point is skipped whole by fill and stroke, since std::clamp in
// tame passes NaN through unchanged.
bool finite(const Figure& f) {
    return std::all_of(f.points.begin(), f.points.end(),
                       [](Point p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// One non-horizontal side of a figure, stored top to bottom whichever way it was drawn; direction
// keeps that way for the non-zero winding count.
struct Edge {
    double top, bottom;  // y range, top < bottom
    double x, slope;     // x at `top`, dx/dy
    int direction;       // +1 downwards, -1 upwards
};

// Horizontal sides are dropped because they cross no row centre. Example: p = (0, 10), q = (4, 2)
// runs upwards, so direction is -1, and after the swap the edge has top 2, bottom 10, x 4 and
// slope (0 - 4) / (10 - 2) = -0.5.
void addEdge(std::vector<Edge>& edges, Point p, Point q) {
    p = {tame(p.x), tame(p.y)};
    q = {tame(q.x), tame(q.y)};
    if (p.y == q.y) return;
    const int direction = p.y < q.y ? 1 : -1;
    if (direction < 0) std::swap(p, q);
    edges.push_back({p.y, q.y, p.x, (q.x - p.x) / (q.y - p.y), direction});
}

// A polygon around the circle, counter-clockwise on screen like the stroke pieces.
Figure disc(Point centre, double radius) {
    // The corner count grows with the radius and is held between 8 and 64: radius 2 gives 4,
    // raised to 8; radius 10 gives 20; radius 100 gives 200, cut to 64.
    const int n = std::clamp(static_cast<int>(radius * 2), 8, 64);
    Figure f;
    f.closed = true;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * std::numbers::pi * i / n;
        f.points.push_back({centre.x + radius * std::cos(t), centre.y - radius * std::sin(t)});
    }
    return f;
}

// Shoelace sum. With y pointing down, a positive value means the points run clockwise on screen:
// (0,0), (1,0), (1,1), (0,1) gives +1.
double signedArea(const std::vector<Point>& p) {
    double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % p.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum / 2;
}

}  // namespace

// Composes as matrices, so the result applies `first` and then this. Example: this scales by 2 and
// first translates by 3 in x, giving e = 2 * 3 = 6, so x maps to 2x + 6 = 2(x + 3).
Affine Affine::after(const Affine& first) const {
    return {a * first.a + c * first.b, b * first.a + d * first.b,     a * first.c + c * first.d,
            b * first.c + d * first.d, a * first.e + c * first.f + e, b * first.e + d * first.f + f};
}

// Gives nothing when the determinant is not finite or is below 1e-12 in size, where the inverse
// would blow up. The translation is the inverse linear part applied to -(e, f): for x' = 2x + 6
// the result is x = 0.5 x' - 3.
std::optional<Affine> Affine::inverse() const {
    const double det = a * d - b * c;
    if (!std::isfinite(det) || std::abs(det) < 1e-12) return std::nullopt;
    Affine r{d / det, -b / det, -c / det, a / det, 0, 0};
    r.e = -(r.a * e + r.c * f);
    r.f = -(r.b * e + r.d * f);
    return r;
}

// The absolute determinant is the area factor, and its root is a mean length factor: scaling by 2
// in x and 8 in y gives 4.
double Affine::lengthScale() const { return std::sqrt(std::abs(a * d - b * c)); }

// Example: a 100 x 100 canvas starts with 32 x 10,000 + 16,777,216 = 17,097,216 units. One unit is
// charged per pixel painted, per edge sorted, or per active edge visited on a row.
EmfCanvas::EmfCanvas(int width, int height)
    : image_(width, height),
      // Enough for every pixel to be painted a few dozen times over, and for small pictures
      // to hold a great many small shapes.
      budget_(32ull * static_cast<std::uint64_t>(width) * height + (16ull << 20)) {
    // Setting every byte to 255 makes the canvas white and fully opaque. plot writes only the
    // three colour bytes, so alpha stays 255 throughout.
    std::fill(image_.pixels.begin(), image_.pixels.end(), 255);
}

void EmfCanvas::setClip(std::optional<PixelRect> clip) { clip_ = clip; }

// A charge larger than what is left sets the budget to zero instead of leaving a remainder, so
// after one refused call even the smallest charge fails too.
bool EmfCanvas::spend(std::uint64_t work) {
    if (work > budget_) {
        budget_ = 0;
        return false;
    }
    budget_ -= work;
    return true;
}

// The canvas bounds cut by the clip. A clip outside the canvas leaves left >= right or top >=
// bottom, and no pixel then passes the callers' tests.
PixelRect EmfCanvas::area() const {
    PixelRect r{0, 0, image_.width, image_.height};
    if (clip_) {
        r.left = std::max(r.left, clip_->left);
        r.top = std::max(r.top, clip_->top);
        r.right = std::min(r.right, clip_->right);
        r.bottom = std::min(r.bottom, clip_->bottom);
    }
    return r;
}

// Does no bounds check, so callers must clip to area() first.
void EmfCanvas::plot(int x, int y, Colour colour) {
    std::uint8_t* p = image_.at(x, y);
    p[0] = colour.red;
    p[1] = colour.green;
    p[2] = colour.blue;
}

void EmfCanvas::setPixel(Point p, Colour colour) {
    const PixelRect r = area();
    // A point paints the pixel whose square holds it: (3.7, -0.2) floors to (3, -1) and falls
    // outside the canvas.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    const double x = std::floor(p.x), y = std::floor(p.y);
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom && spend(1))
        plot(static_cast<int>(x), static_cast<int>(y), colour);
}

// Closes every figure back to its first point, with one edge per side, and sorts the edges by top.
// The rows are then swept top to bottom: an edge joins the active list when its top reaches the
// row centre and leaves when its bottom does, and the sorted crossings at each centre bound the
// painted spans.
void EmfCanvas::fill(const std::vector<Figure>& figures, bool nonZero, Colour colour) {
    std::vector<Edge> edges;
    for (const Figure& f : figures) {
        if (f.points.size() < 2 || !finite(f)) continue;
        for (std::size_t i = 0; i < f.points.size(); ++i)
            addEdge(edges, f.points[i], f.points[(i + 1) % f.points.size()]);
    }
    const PixelRect r = area();
    // The edge count is charged once, for the sort. No edges, or a clip that leaves no area,
    // paints nothing.
    if (edges.empty() || r.left >= r.right || r.top >= r.bottom || !spend(edges.size())) return;
    std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) { return p.top < q.top; });
    double minY = edges.front().top, maxY = minY;
    for (const Edge& e : edges) maxY = std::max(maxY, e.bottom);
    // Rows whose centre line (y + 0.5) the outline spans.
    const int first = static_cast<int>(std::max<double>(r.top, std::ceil(minY - 0.5)));
    // Example: an outline from y 2.2 to 5.8 gives first = ceil(1.7) = 2 and last = ceil(5.3) - 1 =
    // 5, the rows whose centres 2.5 to 5.5 lie inside it.
    const int last = static_cast<int>(std::min<double>(r.bottom - 1, std::ceil(maxY - 0.5) - 1));

    std::vector<const Edge*> active;
    std::vector<std::pair<double, int>> crossings;
    std::size_t next = 0;
    for (int y = first; y <= last; ++y) {
        const double centre = y + 0.5;
        while (next < edges.size() && edges[next].top <= centre) active.push_back(&edges[next++]);
        // A row costs a pass over the active edges and a sort of its crossings: with thousands
        // of edges over every row of a thin canvas, that and not the painting is the work.
        if (!spend(active.size() * std::bit_width(active.size()) + 1)) return;
        // An edge leaves at a centre equal to its bottom and enters at a centre equal to its top,
        // so a vertex shared by two edges of one side is crossed exactly once.
        std::erase_if(active, [&](const Edge* e) { return e->bottom <= centre; });
        crossings.clear();
        for (const Edge* e : active)
            if (e->top <= centre) crossings.emplace_back(e->x + (centre - e->top) * e->slope, e->direction);
        // Pairs sort by x first, so the crossings run left to right.
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        // Each span between neighbouring crossings takes the count after its left crossing:
        // even-odd counts every crossing, while non-zero adds the edge directions. Example: two
        // nested squares wound the same way give counts 1, 2, 1, so non-zero fills the inner
        // square and even-odd leaves it empty.
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += nonZero ? crossings[i].second : 1;
            const bool inside = nonZero ? winding != 0 : (winding % 2) != 0;
            if (!inside) continue;
            // Pixels whose centre lies in [x0, x1).
            const int x0 = static_cast<int>(std::max<double>(r.left, std::ceil(crossings[i].first - 0.5)));
            // Example: a span from x 3.2 to 6.4 paints pixels 3 to 5, since ceil(2.7) = 3 and
            // ceil(5.9) = 6.
            const int x1 = static_cast<int>(std::min<double>(r.right, std::ceil(crossings[i + 1].first - 0.5)));
            if (x1 <= x0) continue;
            if (!spend(static_cast<std::uint64_t>(x1 - x0))) return;
            for (int x = x0; x < x1; ++x) plot(x, y, colour);
        }
    }
}

// Walks the clipped segment in as many equal steps as its longer side spans in pixels, plotting
// the pixel under each step, so the line has no gaps along its main direction.
void EmfCanvas::thinLine(Point from, Point to, Colour colour) {
    const PixelRect r = area();
    if (r.left >= r.right || r.top >= r.bottom) return;
    // Cut the segment to the drawable area (Liang-Barsky) so that off-canvas lengths cost nothing.
    double t0 = 0, t1 = 1;
    const double dx = to.x - from.x, dy = to.y - from.y;
    // Each (p, q) pair is one side of the area, and a parameter t stays inside that side while p t
    // <= q. Sides with p < 0 raise the entry t0 and sides with p > 0 lower the exit t1. p = 0
    // means the segment runs parallel to that side, and then q < 0 puts the whole segment outside.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {from.x - r.left, r.right - from.x, from.y - r.top, r.bottom - from.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return;
        } else {
            const double t = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
    }
    // t0 > t1 means the segment misses the area. Example: from (-10, 5) to (10, 5) on an area 4
    // wide and taller than 5 gives t0 = 0.5 and t1 = 0.7, the part from x 0 to x 4.
    if (t0 > t1) return;
    const Point a{from.x + t0 * dx, from.y + t0 * dy}, b{from.x + t1 * dx, from.y + t1 * dy};
    const int steps = static_cast<int>(std::ceil(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y))));
    if (!spend(static_cast<std::uint64_t>(steps) + 1)) return;
    for (int i = 0; i <= steps; ++i) {
        const double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
        const int x = static_cast<int>(std::floor(a.x + t * (b.x - a.x)));
        const int y = static_cast<int>(std::floor(a.y + t * (b.y - a.y)));
        // The bounds test stays, because an end clipped onto the exclusive right or bottom edge,
        // such as x 4 above, floors onto the first pixel outside.
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) plot(x, y, colour);
    }
}

// Pens up to 1.5 pixels wide go straight to thinLine, segment by segment. Wider pens gather a
// quadrilateral per segment, offset by half the width along its normal, plus a disc at every
// point. The pieces are painted as non-zero fills of up to 512 at a time.
void EmfCanvas::stroke(const std::vector<Figure>& figures, double width, Colour colour) {
    if (!std::isfinite(width)) return;
    const bool thin = width <= 1.5;
    // A wide pen is the union of one quadrilateral per segment and a disc per joint, all wound
    // the same way so that the non-zero rule never cancels an overlap. Pieces are painted a
    // batch at a time: the union comes out the same and long outlines need little memory.
    constexpr std::size_t kBatch = 512;
    std::vector<Figure> pieces;
    auto flush = [&](std::size_t atLeast) {
        if (pieces.size() < atLeast) return;
        fill(pieces, true, colour);
        pieces.clear();
    };
    // Capping the width at kFar keeps the normal offsets finite for an absurd pen.
    const double half = std::min(width, kFar) / 2;
    for (const Figure& f : figures) {
        if (f.points.empty() || !finite(f)) continue;
        const std::size_t n = f.points.size();
        // A closed figure of three or more points also joins its last point to its first, and two
        // points give one segment whether closed or not. A single point gives no segment; a thin
        // pen then paints that one pixel, and a wide one gets only its disc.
        const std::size_t segments = f.closed && n > 2 ? n : n - 1;
        // Charged per segment up front, so outlines of zero-length or off-canvas segments still
        // use up budget.
        if (!spend(segments + 1)) return;
        for (std::size_t i = 0; i < segments; ++i) {
            const Point a{tame(f.points[i].x), tame(f.points[i].y)};
            const Point b{tame(f.points[(i + 1) % n].x), tame(f.points[(i + 1) % n].y)};
            if (thin) {
                thinLine(a, b, colour);
                continue;
            }
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            if (length == 0) continue;
            // (nx, ny) is the segment direction turned a quarter turn and scaled to half the
            // width. Example: along +x with width 4 it is (0, 2), so the quad reaches 2 pixels
            // either side of the segment.
            const double nx = -(b.y - a.y) / length * half, ny = (b.x - a.x) / length * half;
            Figure quad{{{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, true};
            // Which way a quad runs depends on the segment's direction. Reversing those with
            // positive area, which run clockwise on screen, makes every quad turn the same way as
            // the discs.
            if (signedArea(quad.points) > 0) std::reverse(quad.points.begin(), quad.points.end());
            pieces.push_back(std::move(quad));
            flush(kBatch);
        }
        if (thin) {
            if (n == 1) setPixel(f.points[0], colour);
            continue;
        }
        for (const Point& p : f.points) {
            // Discs at every point, ends included, round both the joints and the caps.
            pieces.push_back(disc({tame(p.x), tame(p.y)}, half));
            flush(kBatch);
        }
    }
    // Paints whatever the last batch left, however few pieces.
    flush(1);
}

// Maps the four source corners forward to find the canvas box to cover. Each pixel centre in that
// box is mapped back through the inverse and takes the source pixel it falls in, so flips and
// rotations need no special case. A transform with no usable inverse, an empty source or an empty
// area paints nothing.
void EmfCanvas::drawImage(const RgbaImage& source, const Affine& toCanvas) {
    auto back = toCanvas.inverse();
    const PixelRect r = area();
    if (!back || source.empty() || r.left >= r.right || r.top >= r.bottom) return;
    double minX = kFar, minY = kFar, maxX = -kFar, maxY = -kFar;
    for (Point corner : {Point{0, 0}, Point{double(source.width), 0}, Point{0, double(source.height)},
                         Point{double(source.width), double(source.height)}}) {
        const Point p = toCanvas.apply(corner);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const int x0 = static_cast<int>(std::clamp<double>(std::floor(minX), r.left, r.right));
    const int x1 = static_cast<int>(std::clamp<double>(std::ceil(maxX), r.left, r.right));
    const int y0 = static_cast<int>(std::clamp<double>(std::floor(minY), r.top, r.bottom));
    const int y1 = static_cast<int>(std::clamp<double>(std::ceil(maxY), r.top, r.bottom));
    // The whole covered box is charged, not only the pixels that land in the source, so a rotated
    // image costs its bounding box.
    if (x1 <= x0 || y1 <= y0 || !spend(static_cast<std::uint64_t>(x1 - x0) * (y1 - y0))) return;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Point s = back->apply({x + 0.5, y + 0.5});
            // Centres that fall outside the source, such as the corners of a rotated image's box,
            // are skipped.
            if (!(s.x >= 0 && s.y >= 0 && s.x < source.width && s.y < source.height)) continue;
            const std::uint8_t* p = source.at(static_cast<int>(s.x), static_cast<int>(s.y));
            // Any non-zero alpha paints the colour as it is, without blending.
            if (p[3] != 0) plot(x, y, {p[0], p[1], p[2]});
        }
}

}  // namespace glyphary::codecs
