/*
 * Appends each drawing call to calls in order, with its kind, rectangle, colours and text, for
 * tests to filter with of. TextExtent gives fixed widths that do not depend on any font.
 */
#include "library/RecordingCanvas.h"

namespace testsupport {

using namespace glyphary;

void RecordingCanvas::FillRect(const Rect& rect, TColor color) { calls.push_back({CanvasCall::Fill, rect, color}); }

void RecordingCanvas::Line(int x1, int y1, int x2, int y2, TColor color) {
    // A line stores x1, y1, x2, y2 in the rectangle's four fields.
    calls.push_back({CanvasCall::Line, Rect{x1, y1, x2, y2}, color});
}

void RecordingCanvas::OutlineRect(const Rect& rect, TColor color) {
    calls.push_back({CanvasCall::Outline, rect, color});
}

TKvSize RecordingCanvas::TextExtent(std::string_view utf8) {
    int width = 0;
    // Counts 6 for each ASCII byte and 12 for each UTF-8 lead byte, skipping continuation bytes
    // (10xxxxxx). For example, "a中" measures 6 + 12 = 18.
    for (unsigned char c : utf8) {
        if (c < 0x80)
            width += 6;
        else if ((c & 0xC0) != 0x80)
            width += 12;
    }
    return {width, 13};
}

void RecordingCanvas::TextRect(const Rect& clip, std::string_view utf8, TColor font, TColor brush) {
    calls.push_back({CanvasCall::Text, clip, font, brush, std::string(utf8)});
}

void RecordingCanvas::DrawIconImage(const TKvIcon& /*icon*/, int index, const Rect& rect) {
    // Only the image index and rectangle are kept; the icon itself is not recorded.
    calls.push_back({CanvasCall::Image, rect, 0, 0, {}, index});
}

std::vector<CanvasCall> RecordingCanvas::of(CanvasCall::Kind kind) const {
    std::vector<CanvasCall> out;
    for (const CanvasCall& call : calls)
        if (call.kind == kind) out.push_back(call);
    return out;
}

}  // namespace testsupport
