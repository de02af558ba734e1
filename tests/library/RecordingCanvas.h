#pragma once
// A canvas that records what is drawn on it. Text is measured as 6 pixels per ASCII character
// and 12 per other character, 13 pixels high, so cut captions can be checked exactly.
#include <string>
#include <vector>

#include "library/GridModel.h"

namespace testsupport {

struct CanvasCall {
    enum Kind { Fill, Line, Outline, Text, Image } kind;
    glyphary::Rect rect;  // for a line: left/top = start, width/height = end point
    glyphary::TColor color = 0;
    glyphary::TColor brush = 0;  // text background
    std::string text = {};
    int imageIndex = -1;
};

class RecordingCanvas : public glyphary::TKvCanvas {
public:
    static constexpr glyphary::TColor kHighlight = 0x6A2400;

    std::vector<CanvasCall> calls;

    void FillRect(const glyphary::Rect& rect, glyphary::TColor color) override;
    void Line(int x1, int y1, int x2, int y2, glyphary::TColor color) override;
    void OutlineRect(const glyphary::Rect& rect, glyphary::TColor color) override;
    glyphary::TKvSize TextExtent(std::string_view utf8) override;
    void TextRect(const glyphary::Rect& clip, std::string_view utf8, glyphary::TColor font,
                  glyphary::TColor brush) override;
    void DrawIconImage(const glyphary::TKvIcon& icon, int index, const glyphary::Rect& rect) override;
    glyphary::TColor HighlightColor() const override { return kHighlight; }

    std::vector<CanvasCall> of(CanvasCall::Kind kind) const;
};

}  // namespace testsupport
