#pragma once
// The engine's drawing surface over a QPainter: what a document draws into a grid cell.
#include <QColor>
#include <QPainter>

#include "library/GridModel.h"

class TIconPixmapCache;
class TCaptionTextCache;

class TPainterCanvas : public glyphary::TKvCanvas {
public:
    TPainterCanvas(QPainter& painter, TIconPixmapCache& pixmaps, TCaptionTextCache& texts, QColor highlight);

    void FillRect(const glyphary::Rect& rect, glyphary::TColor color) override;
    void Line(int x1, int y1, int x2, int y2, glyphary::TColor color) override;
    void OutlineRect(const glyphary::Rect& rect, glyphary::TColor color) override;
    glyphary::TKvSize TextExtent(std::string_view utf8) override;
    void TextRect(const glyphary::Rect& clip, std::string_view utf8, glyphary::TColor font,
                  glyphary::TColor brush) override;
    void DrawIconImage(const glyphary::TKvIcon& icon, int index, const glyphary::Rect& rect) override;
    glyphary::TColor HighlightColor() const override;

    static QColor ToQColor(glyphary::TColor color);

private:
    QPainter& painter_;
    TIconPixmapCache& pixmaps_;
    TCaptionTextCache& texts_;
    QColor highlight_;
};
