#pragma once
// What a screen capture decides without a screen: which picked rectangles can be captured, the
// size of an icon-sized capture, and which window the pointer is over.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace glyphary {

// A rectangle of the screen by its edges; right and bottom lie just outside it.
struct TCaptureRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // Edges included, as the window pick counts them.
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool operator==(const TCaptureRect&) const = default;
};

// A dragged or placed rectangle can be captured only when it runs right and down from its
// start: dragging up or left, or clicking without a drag, gives nothing to capture.
bool IsCapturableRect(const TCaptureRect& rect);

// The square sizes of the icon-size list, in its order; the entry after them is the custom size.
inline constexpr int kIconCaptureSizes[] = {16, 24, 32, 48, 64, 80, 96, 128};
inline constexpr int kCustomIconSizeEntry = 8;
struct TIconCaptureSize {
    int width, height;
    bool operator==(const TIconCaptureSize&) const = default;
};
// The size of an icon-sized capture: the listed square, or for the custom entry the two values
// when each lies in 1..128. Nothing otherwise, and then nothing is captured.
std::optional<TIconCaptureSize> IconCaptureSize(int entry, int customWidth, int customHeight);

// A window of the screen with its rectangle and its visible children, bottom-most first.
struct TScreenWindow {
    std::uint32_t id = 0;
    TCaptureRect rect;
    std::vector<TScreenWindow> children;
};

// The window a point is over: the top-most child containing it, followed down to the deepest;
// the root itself when no child does; nullptr when the point is off the root. Right and bottom
// edges are outside, as for pixels.
const TScreenWindow* WindowAt(const TScreenWindow& root, int x, int y);

// The windows a window pick can highlight, each with the rectangle it had when listed.
class TWindowList {
public:
    struct Entry {
        std::uint32_t id;
        TCaptureRect rect;
    };

    // Asks for the window at every point of a 5-pixel grid over width x height and lists it,
    // unless it is already listed with a rectangle containing that point.
    void Collect(int width, int height, const std::function<const TScreenWindow*(int x, int y)>& windowAt);
    // The entry whose rectangle contains the point (edges included) with the smallest area, the
    // first of equals, so that a button wins over the dialog it sits in; -1 when none contains it.
    int Smallest(int x, int y) const;
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace glyphary
