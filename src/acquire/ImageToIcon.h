#pragma once
// Turning a picture into the bitmap of a new icon image, without a window: the source picture
// with its pages, a working copy at the current zoom, the part cut out of it with a free or a
// fixed-size frame, and the preview at the target size and depth with its transparent colour.
// The converter dialog only shows this state and hands it pointer positions.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Bitmap.h"
#include "io/ISeeBitmap.h"

namespace glyphary {

struct TGraphPoint {
    int x = 0, y = 0;
    bool operator==(const TGraphPoint&) const = default;
};

enum class TGraphTool { ZoomIn = 0, ZoomOut = 1, FreeFrame = 2, FixedFrame = 3 };

// The target sizes in the order they are offered; the entry after them is the custom size.
inline constexpr int kGraphIconSizes[] = {16, 24, 32, 48, 64, 80, 96, 128, 256};
// The bit counts of the depth entries, monochrome to true colour.
inline constexpr int kGraphBitCounts[] = {1, 4, 8, 16, 24};

// A custom icon size lies between 16 and 256 pixels each way.
constexpr int kCustomIconSizeMin = 16;
constexpr int kCustomIconSizeMax = 256;
bool IsValidCustomIconSize(int width, int height);

// One zoom step is 1.25 times, truncated: 256 -> 320 -> 400; out again 400 -> 320.
int ZoomInSide(int side);
int ZoomOutSide(int side);
// The working side as a rounded percentage of the page's: 400 of 256 is 156.
int ScalingPercent(int workingSide, int pageSide);

// The part a fixed frame cuts out: width x height up-left of its anchor (the bottom-right
// corner), and the outline drawn around it, 2 pixels beyond each side.
Rect FixedFrameRect(TGraphPoint anchor, int width, int height);
Rect FixedFrameOutline(TGraphPoint anchor, int width, int height);
// The rectangle between two corners given in any order.
Rect FreeFrameRect(TGraphPoint start, TGraphPoint end);
// The pixels of `rect` of `picture`; what lies outside the picture is opaque white.
RgbaImage CopyRect(const RgbaImage& picture, const Rect& rect);

class TImageToIcon {
public:
    // Where the fixed frame's anchor waits while the pointer has not placed it.
    static constexpr TGraphPoint kAnchorOff{-10, -10};
    // Zooming in stops before the working picture gets larger than this.
    static constexpr long long kMaxWorkingPixels = 32ll << 20;

    TImageToIcon();

    // Reads an image file with its sub-images. On failure LastError() tells why and the
    // current picture stays.
    bool LoadFromFile(const std::string& fileName);
    // A copy of the bitmap becomes the source; an empty bitmap loads nothing.
    void LoadFromBitmap(const TBitmap& bitmap);
    bool Empty() const { return source_.Width() == 0 || source_.Height() == 0; }
    // The file the picture came from; empty for a bitmap.
    const std::string& SourceFile() const { return sourceFile_; }
    const std::string& LastError() const { return lastError_; }

    // Page 0 is the main image, page k the k-th sub-image; 0 pages while empty.
    int PageCount() const;
    int Page() const { return page_; }
    // Shows the page at its own size in the working picture.
    void SetPage(int page);

    const RgbaImage& Working() const { return working_; }
    // False when the picture is empty or the step would make it too large or vanish.
    bool ZoomIn();
    bool ZoomOut();
    // The working picture becomes the current page at its own size.
    void Restore();

    TGraphTool Tool() const { return tool_; }
    void SetTool(TGraphTool tool);
    // The pointer over the working picture, in its pixels. Each returns true when the
    // working picture or the selection changed (the preview is then renewed).
    bool PointerDown(TGraphPoint point);
    bool PointerMove(TGraphPoint point);
    bool PointerUp(TGraphPoint point);
    bool Dragging() const { return dragging_; }
    // The frame to draw over the working picture, if one is shown.
    std::optional<Rect> FrameOutline() const;

    // The selection is the whole working picture at its current zoom.
    void SelectAll();
    bool HasSelection() const { return !selection_.empty(); }
    const RgbaImage& Selection() const { return selection_; }

    int TargetWidth() const { return targetWidth_; }
    int TargetHeight() const { return targetHeight_; }
    int BitCount() const { return bitCount_; }
    void SetTargetSize(int width, int height);
    void SetBitCount(int bitCount);

    // The selection stretched to the target size at the target depth, over white.
    const TBitmap& Preview() const { return preview_; }
    // The preview as shown: with the transparent colour see-through.
    RgbaImage PreviewShown() const;
    // Makes the colour of preview pixel `point` transparent; nothing when it is outside.
    std::optional<std::uint32_t> PickTransparent(TGraphPoint point);
    bool Transparent() const { return transparentColor_.has_value(); }
    TGraphPoint TransparentPoint() const { return transparentPoint_; }
    std::optional<std::uint32_t> TransparentColor() const { return transparentColor_; }

    // The information lines: "图像大小: W X H", "缩放比例: N%", "选取框大小: W X H" (UTF-8).
    std::string ImageSizeText() const;
    std::string ScalingText() const;
    std::string SelectSizeText() const;

private:
    const RgbaImage& PagePixels() const;
    void ShowPage();
    void SetSelection(RgbaImage selection);
    void RefreshPreview();

    TISeeBitmap source_;
    std::string sourceFile_;
    std::string lastError_;
    int page_ = 0;
    RgbaImage working_;
    RgbaImage selection_;
    TGraphTool tool_ = TGraphTool::ZoomIn;
    TGraphPoint frameStart_, frameEnd_;
    TGraphPoint anchor_ = kAnchorOff;
    bool dragging_ = false;
    int targetWidth_ = 32, targetHeight_ = 32;
    int bitCount_ = 24;
    TBitmap preview_;
    std::optional<std::uint32_t> transparentColor_;  // 0xRRGGBB
    TGraphPoint transparentPoint_;
};

}  // namespace glyphary
