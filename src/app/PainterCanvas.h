/*
 * Wraps one QPainter and two caches that the caller owns. Fills, lines and outlines go straight to
 * the painter. Text is measured and laid out through the caption cache. Icons come as pixmaps from
 * the pixmap cache, sized for the painter's device pixel ratio.
 */
#pragma once
// The engine's drawing surface over a QPainter: what a document draws into a grid cell.
#include <QColor>
#include <QPainter>

#include "library/GridModel.h"

namespace glyphary {

class TIconPixmapCache;
class TCaptionTextCache;

class TPainterCanvas : public TKvCanvas {
public:
    TPainterCanvas(QPainter& painter, TIconPixmapCache& pixmaps, TCaptionTextCache& texts, QColor highlight);

    void FillRect(const Rect& rect, TColor color) override;
    void Line(int x1, int y1, int x2, int y2, TColor color) override;
    void OutlineRect(const Rect& rect, TColor color) override;
    TKvSize TextExtent(std::string_view utf8) override;
    void TextRect(const Rect& clip, std::string_view utf8, TColor font, TColor brush) override;
    void DrawIconImage(const TKvIcon& icon, int index, const Rect& rect) override;
    TColor HighlightColor() const override;
    double PixelRatio() const override;
    void DrawBitmap(const TBitmap& bitmap, const Rect& target) override;
    void TextRectBold(const Rect& clip, std::string_view utf8, TColor font, TColor brush) override;

    // Only the red, green and blue channels are taken, so the QColor is always opaque.
    static QColor ToQColor(TColor color);

private:
    // These are references, so the painter and both caches must outlive the canvas.
    QPainter& painter_;
    TIconPixmapCache& pixmaps_;
    TCaptionTextCache& texts_;
    QColor highlight_;
};

}  // namespace glyphary
