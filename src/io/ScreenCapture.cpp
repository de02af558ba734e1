/*
 * Works out screen-capture choices from plain data: whether a picked rectangle can be captured,
 * the size of an icon-sized capture, and which window lies under a point. WindowAt follows a
 * window tree downward. TWindowList builds its entries by asking a caller-supplied lookup about
 * points on a grid, then Smallest picks among them. Pixel tests here leave out the right and
 * bottom edges, while the list's Contains includes them.
 */
#include "io/ScreenCapture.h"

#include <algorithm>
#include <limits>

namespace glyphary {

namespace {

// Sampling step of Collect: a window whose area holds no point of this grid is never listed.
constexpr int kGridStep = 5;

bool covers(const TCaptureRect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

bool IsCapturableRect(const TCaptureRect& rect) { return rect.left < rect.right && rect.top < rect.bottom; }

std::optional<TIconCaptureSize> IconCaptureSize(int entry, int customWidth, int customHeight) {
    constexpr int listed = static_cast<int>(std::size(kIconCaptureSizes));
    // Entries 0 to 7 give squares from the table, e.g. entry 2 gives 32 x 32.
    if (entry >= 0 && entry < listed) return TIconCaptureSize{kIconCaptureSizes[entry], kIconCaptureSizes[entry]};
    auto inRange = [](int side) { return side >= 1 && side <= 128; };
    // Only entry 8 with both sides in 1..128 gives a custom size; e.g. 200 x 64 gives nothing.
    if (entry == kCustomIconSizeEntry && inRange(customWidth) && inRange(customHeight))
        return TIconCaptureSize{customWidth, customHeight};
    return std::nullopt;
}

const TScreenWindow* WindowAt(const TScreenWindow& root, int x, int y) {
    if (!covers(root.rect, x, y)) return nullptr;
    const TScreenWindow* found = &root;
    // Children lie inside their parent on the screen: only the window holding the point can
    // hold a deeper one.
    for (bool deeper = true; deeper;) {
        deeper = false;
        // Children are stored bottom-most first, so walking backwards makes the top-most child
        // that covers the point win.
        for (auto child = found->children.rbegin(); child != found->children.rend(); ++child)
            if (covers(child->rect, x, y)) {
                found = &*child;
                deeper = true;
                break;
            }
    }
    return found;
}

void TWindowList::Collect(int width, int height, const std::function<const TScreenWindow*(int, int)>& windowAt) {
    entries_.clear();
    for (int y = 0; y < height; y += kGridStep)
        for (int x = 0; x < width; x += kGridStep) {
            const TScreenWindow* window = windowAt(x, y);
            if (!window) continue;
            // A window seen at many grid points is listed once, as long as its listed rectangle
            // contains the later points.
            const bool listed = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
                return e.id == window->id && e.rect.Contains(x, y);
            });
            if (!listed) entries_.push_back({window->id, window->rect});
        }
}

int TWindowList::Smallest(int x, int y) const {
    // No upper limit on the area: on a large screen the desktop itself can be picked too.
    long long best = std::numeric_limits<long long>::max();
    int found = -1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const TCaptureRect& r = entries_[i].rect;
        // Multiplied in long long so that large rectangles cannot overflow int.
        const long long area = static_cast<long long>(r.Width()) * r.Height();
        if (r.Contains(x, y) && area < best) {
            best = area;
            found = static_cast<int>(i);
        }
    }
    return found;
}

}  // namespace glyphary
