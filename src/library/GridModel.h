#pragma once
// What the icon grid needs from a document: the sixteen-slot model interface, the drawing
// surface the model paints a cell onto, and the in-place caption editor it positions. The
// desktop implements the canvas and the editor; the engine never sees a toolkit.
#include <string>
#include <string_view>

#include "core/Bitmap.h"
#include "core/Icon.h"

namespace glyphary {

// A colour as 0x00BBGGRR.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSkyBlue = 0xF0CAA6;

constexpr TColor RgbColor(int r, int g, int b) {
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int ColorRed(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int ColorGreen(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int ColorBlue(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

enum TGyViewMode : int { vmDesktop = 0, vmWindows = 1, vmAll = 2, vmSpecies = 3 };

struct TKvSize {
    int width = 0, height = 0;
    bool operator==(const TKvSize&) const = default;
};

class TKvCanvas {
public:
    virtual ~TKvCanvas() = default;
    virtual void FillRect(const Rect& rect, TColor color) = 0;
    // A one-pixel line; the end point itself is not drawn.
    virtual void Line(int x1, int y1, int x2, int y2, TColor color) = 0;
    // The one-pixel outline along the inside of `rect`.
    virtual void OutlineRect(const Rect& rect, TColor color) = 0;
    // Width and line height of one line of UTF-8 text in the canvas font.
    virtual TKvSize TextExtent(std::string_view utf8) = 0;
    // Fills `clip` with `brush`, then draws the text from its top-left corner, clipped to it.
    virtual void TextRect(const Rect& clip, std::string_view utf8, TColor font, TColor brush) = 0;
    // Image `index` of `icon` stretched into `rect`, composited over what is there.
    virtual void DrawIconImage(const TKvIcon& icon, int index, const Rect& rect) = 0;
    // Background of selected captions.
    virtual TColor HighlightColor() const = 0;
    // Device pixels per layout pixel: a dense screen shows a 32-pixel cell with 64 pixels.
    virtual double PixelRatio() const { return 1; }
    // A picture drawn into `target`, composited over what is there: at its own size, or a picture
    // made for a dense screen into the layout pixels it covers there. Canvases that only draw
    // icons ignore it.
    virtual void DrawBitmap(const TBitmap& /*bitmap*/, const Rect& /*target*/) {}
    // TextRect in the bold face of the canvas font.
    virtual void TextRectBold(const Rect& clip, std::string_view utf8, TColor font, TColor brush) {
        TextRect(clip, utf8, font, brush);
    }
};

// The single-line editor that renames an item in place.
class TKvCaptionEditor {
public:
    virtual ~TKvCaptionEditor() = default;
    // Moves and sizes the editor to `rect`, shows it and gives it the focus.
    virtual void PlaceEditor(const Rect& rect) = 0;
};

struct TKvItemMetrics {
    int cellWidth = 0, cellHeight = 0;
    int contentWidth = 0, contentHeight = 0;
    bool operator==(const TKvItemMetrics&) const = default;
};

// The grid's model. Every slot does nothing and answers 0 or false here; a document overrides
// all of them. Captions at this interface are UTF-8 display text.
class TKvImageList2 {
public:
    TKvImageList2() { SetBackColor(clWhite); }
    virtual ~TKvImageList2() = default;

    virtual int GetCount() const { return 0; }
    virtual int GetDeletedCount() const { return 0; }
    virtual int GetSelectedCount() const { return 0; }
    virtual bool GetSelected(int /*index*/) const { return false; }
    virtual void SetSelected(int /*index*/, bool /*value*/) {}
    virtual std::string GetCaption(int /*index*/) const { return {}; }
    virtual void SetCaption(int /*index*/, std::string_view /*utf8*/) {}
    virtual int GetViewMode() const { return 0; }
    virtual TKvItemMetrics GetItemMetrics(int /*index*/) const { return {}; }
    virtual void DrawItem(TKvCanvas& /*canvas*/, TKvCaptionEditor* /*editor*/, int /*index*/, int /*left*/, int /*top*/,
                          bool /*editing*/) {}
    virtual void SelectAll() {}
    virtual void UnselectAll() {}
    virtual void InvertSelect() {}
    virtual void DeleteSelected() {}
    virtual void Undelete() {}
    virtual void ClearDeleted() {}

    TColor BackColor() const { return backColor_; }
    TColor TextColor() const { return textColor_; }
    // Captions are white on dark backgrounds (lightness below 51 %) and black otherwise.
    void SetBackColor(TColor color);
    TKvSize GetCellSize(int index) const;

private:
    TColor backColor_ = clWhite;
    TColor textColor_ = clBlack;
};

}  // namespace glyphary
