#include "PainterCanvas.h"

#include "CaptionTextCache.h"
#include "IconPixmapCache.h"

#include <algorithm>

namespace glyphary {

namespace {

QRect toQRect(const Rect& r) { return QRect(r.left, r.top, r.width, r.height); }

int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

TPainterCanvas::TPainterCanvas(QPainter& painter, TIconPixmapCache& pixmaps, TCaptionTextCache& texts, QColor highlight)
    : painter_(painter), pixmaps_(pixmaps), texts_(texts), highlight_(highlight) {}

QColor TPainterCanvas::ToQColor(TColor color) { return QColor(ColorRed(color), ColorGreen(color), ColorBlue(color)); }

void TPainterCanvas::FillRect(const Rect& rect, TColor color) { painter_.fillRect(toQRect(rect), ToQColor(color)); }

void TPainterCanvas::Line(int x1, int y1, int x2, int y2, TColor color) {
    if (x1 == x2 && y1 == y2) return;
    painter_.setPen(ToQColor(color));
    painter_.drawLine(x1, y1, x2 - sign(x2 - x1), y2 - sign(y2 - y1));
}

void TPainterCanvas::OutlineRect(const Rect& rect, TColor color) {
    if (rect.width <= 0 || rect.height <= 0) return;
    painter_.setPen(ToQColor(color));
    painter_.setBrush(Qt::NoBrush);
    // A one-pixel pen covers width + 1 pixels of a QRect's outline.
    painter_.drawRect(QRect(rect.left, rect.top, rect.width - 1, rect.height - 1));
}

TKvSize TPainterCanvas::TextExtent(std::string_view utf8) {
    return {texts_.Width(utf8, painter_.font()), texts_.LineHeight(painter_.font())};
}

void TPainterCanvas::TextRect(const Rect& clip, std::string_view utf8, TColor font, TColor brush) {
    const QRect area = toQRect(clip);
    painter_.fillRect(area, ToQColor(brush));
    painter_.setPen(ToQColor(font));
    const TCaptionTextCache::Text& text = texts_.Get(utf8, painter_.font());
    if (text.width <= clip.width) {
        painter_.drawStaticText(area.topLeft(), text.layout);
        return;
    }
    painter_.save();
    painter_.setClipRect(area, Qt::IntersectClip);
    painter_.drawStaticText(area.topLeft(), text.layout);
    painter_.restore();
}

void TPainterCanvas::DrawIconImage(const TKvIcon& icon, int index, const Rect& rect) {
    const QPixmap& pixmap = pixmaps_.Get(icon, index, QSize(rect.width, rect.height), PixelRatio());
    if (!pixmap.isNull()) painter_.drawPixmap(rect.left, rect.top, pixmap);
}

double TPainterCanvas::PixelRatio() const { return painter_.device() ? painter_.device()->devicePixelRatioF() : 1.0; }

void TPainterCanvas::DrawBitmap(const TBitmap& bitmap, const Rect& target) {
    const RgbaImage& pixels = bitmap.Pixels();
    if (pixels.empty()) return;
    // Straight alpha as the engine keeps it; QPainter composites it over the cell. A picture with
    // more pixels than the target's layout pixels was made for the screen's density and meets
    // its device pixels nearly one to one (smoothing evens out what rounding leaves); one as
    // large as the target is enlarged pixel for pixel, as icons are.
    painter_.save();
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, pixels.width > target.width);
    painter_.drawImage(
        QRect(target.left, target.top, target.width, target.height),
        QImage(pixels.pixels.data(), pixels.width, pixels.height, pixels.width * 4, QImage::Format_RGBA8888));
    painter_.restore();
}

void TPainterCanvas::TextRectBold(const Rect& clip, std::string_view utf8, TColor font, TColor brush) {
    const QFont regular = painter_.font();
    QFont bold = regular;
    bold.setBold(true);
    painter_.setFont(bold);
    // The clip was measured in the regular face; the bold one is wider.
    Rect area = clip;
    area.width = std::max(area.width, texts_.Width(utf8, bold));
    TextRect(area, utf8, font, brush);
    painter_.setFont(regular);
}

TColor TPainterCanvas::HighlightColor() const {
    return RgbColor(highlight_.red(), highlight_.green(), highlight_.blue());
}

}  // namespace glyphary
