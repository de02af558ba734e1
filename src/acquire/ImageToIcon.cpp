/*
 * Cuts part of a picture into an icon-sized preview. The loaded source holds page 0 and one page
 * per sub-image. `working_` is the current page at the current zoom, the selection is cut from
 * `working_`, and the preview is that selection stretched to the target size and reduced to the
 * chosen bit count. Pointer events act through the current tool: the zoom tools resample the page,
 * the free frame drags a rectangle, and the fixed frame places a target-sized rectangle whose
 * lower-right corner is the pointer. Each change of selection, target size or bit count rebuilds
 * the preview and drops the picked transparent colour.
 */
#include "ImageToIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/EngineText.h"
#include "core/Resample.h"

namespace glyphary {

namespace {

// Every byte, alpha included, is 255, so the parts of a cut that lie off the picture come out
// opaque white.
RgbaImage whiteImage(int width, int height) {
    RgbaImage image(width, height);
    std::fill(image.pixels.begin(), image.pixels.end(), std::uint8_t(255));
    return image;
}

std::string sizeText(int width, int height) { return std::to_string(width) + " X " + std::to_string(height); }

}  // namespace

bool IsValidCustomIconSize(int width, int height) {
    return width >= kCustomIconSizeMin && width <= kCustomIconSizeMax && height >= kCustomIconSizeMin &&
           height <= kCustomIconSizeMax;
}

// Integer forms of side * 1.25 and side / 1.25, so that no rounding of a float creeps in.
int ZoomInSide(int side) { return static_cast<int>(static_cast<long long>(side) * 5 / 4); }
// Both truncate. 100 goes to 125 and back to 100, but 101 goes to 126 and back to 100.
// ZoomInSide(3) is 3, so a side under 4 never grows, and ZoomOutSide(1) is 0.
int ZoomOutSide(int side) { return static_cast<int>(static_cast<long long>(side) * 4 / 5); }

int ScalingPercent(int workingSide, int pageSide) {
    // An empty page gives 0. Otherwise, a working side of 125 over a page side of 100 gives 125.
    if (pageSide <= 0) return 0;
    // Halves go to the even neighbour, as the percentage was always rounded.
    return static_cast<int>(std::nearbyint(workingSide * 100.0 / pageSide));
}

Rect FixedFrameRect(TGraphPoint anchor, int width, int height) {
    // The anchor is the frame's lower-right corner, just outside it. Anchor (100, 80) with 32×32
    // gives {68, 48, 32, 32}.
    return {anchor.x - width, anchor.y - height, width, height};
}

Rect FixedFrameOutline(TGraphPoint anchor, int width, int height) {
    // The outline is two pixels outside the frame on every side: {66, 46, 36, 36} for the example
    // above.
    return {anchor.x - width - 2, anchor.y - height - 2, width + 4, height + 4};
}

Rect FreeFrameRect(TGraphPoint start, TGraphPoint end) {
    // A drag in any direction gives the same rectangle, and a click without movement gives zero
    // width and height.
    return {std::min(start.x, end.x), std::min(start.y, end.y), std::abs(end.x - start.x), std::abs(end.y - start.y)};
}

RgbaImage CopyRect(const RgbaImage& picture, const Rect& rect) {
    // A size of zero or less gives an empty image. Otherwise, columns and rows off the picture
    // keep the white fill; {−10, 0, 20, 20} leaves the first ten columns white.
    if (rect.width <= 0 || rect.height <= 0) return {};
    RgbaImage out = whiteImage(rect.width, rect.height);
    const int x0 = std::max(rect.left, 0), x1 = std::min(rect.left + rect.width, picture.width);
    const int y0 = std::max(rect.top, 0), y1 = std::min(rect.top + rect.height, picture.height);
    for (int y = y0; y < y1 && x0 < x1; ++y)
        std::memcpy(out.at(x0 - rect.left, y - rect.top), picture.at(x0, y), 4 * static_cast<std::size_t>(x1 - x0));
    return out;
}

// Built at once, so a white preview of the target size exists before any picture is loaded.
TImageToIcon::TImageToIcon() { RefreshPreview(); }

bool TImageToIcon::LoadFromFile(const std::string& fileName) {
    // Read beside the current picture, so that a file that fails loses nothing.
    TISeeBitmap loaded;
    loaded.LoadFromFile(fileName);
    // A load counts as failed when it yields no pixels. When the loader left no text, the error
    // falls back to TISeeBitmap::ErrorText(3).
    if (loaded.Width() == 0 || loaded.Height() == 0) {
        lastError_ = loaded.LastError().empty() ? TISeeBitmap::ErrorText(3) : loaded.LastError();
        return false;
    }
    source_ = std::move(loaded);
    sourceFile_ = fileName;
    lastError_.clear();
    page_ = 0;
    ShowPage();
    return true;
}

void TImageToIcon::LoadFromBitmap(const TBitmap& bitmap) {
    // An empty bitmap is ignored and leaves `lastError_` as it was. A picture loaded this way has
    // no sub-images, so it is one page.
    if (bitmap.Width() == 0 || bitmap.Height() == 0) return;
    source_ = TISeeBitmap();
    source_.Assign(bitmap);
    sourceFile_.clear();
    page_ = 0;
    ShowPage();
}

int TImageToIcon::PageCount() const { return Empty() ? 0 : 1 + static_cast<int>(source_.SubImages().size()); }

const RgbaImage& TImageToIcon::PagePixels() const {
    // `page_` is always in range here: loading resets it to 0, and SetPage refuses anything past
    // PageCount.
    return page_ == 0 ? source_.Pixels() : source_.SubImages()[page_ - 1].Bitmap.Pixels();
}

void TImageToIcon::SetPage(int page) {
    if (page < 0 || page >= PageCount()) return;
    page_ = page;
    ShowPage();
}

void TImageToIcon::ShowPage() {
    // The working picture goes back to 100% and the frame is taken away. The selection and the
    // preview stay as they were.
    working_ = PagePixels();
    anchor_ = kAnchorOff;
    dragging_ = false;
}

bool TImageToIcon::ZoomIn() {
    if (Empty()) return false;
    const int width = ZoomInSide(working_.width), height = ZoomInSide(working_.height);
    // The product is taken in long long, so two large sides cannot overflow before they are
    // compared.
    if (width > kMaxBitmapSide || height > kMaxBitmapSide || static_cast<long long>(width) * height > kMaxWorkingPixels)
        return false;
    // Zooming always resamples the page, never the previous working picture, so repeated zooms do
    // not add up their blur.
    working_ = resampleRgba(PagePixels(), width, height);
    return true;
}

bool TImageToIcon::ZoomOut() {
    if (Empty()) return false;
    const int width = ZoomOutSide(working_.width), height = ZoomOutSide(working_.height);
    // Refused once a side is 1, since 1 × 4 / 5 is 0.
    if (width < 1 || height < 1) return false;
    working_ = resampleRgba(PagePixels(), width, height);
    return true;
}

void TImageToIcon::Restore() {
    if (!Empty()) ShowPage();
}

void TImageToIcon::SetTool(TGraphTool tool) {
    // Leaving the fixed frame takes it off the picture; entering it shows none until the
    // pointer places it.
    anchor_ = kAnchorOff;
    dragging_ = false;
    tool_ = tool;
}

// The pointer methods return true only when the working picture or the selection changed; moving
// or showing a frame returns false.
bool TImageToIcon::PointerDown(TGraphPoint point) {
    if (Empty()) return false;
    switch (tool_) {
        case TGraphTool::ZoomIn: return ZoomIn();
        case TGraphTool::ZoomOut: return ZoomOut();
        case TGraphTool::FreeFrame:
            frameStart_ = frameEnd_ = point;
            dragging_ = true;
            return false;
        case TGraphTool::FixedFrame: return false;
    }
    return false;
}

bool TImageToIcon::PointerMove(TGraphPoint point) {
    if (Empty()) return false;
    if (tool_ == TGraphTool::FreeFrame && dragging_) frameEnd_ = point;
    // The fixed frame follows every move, with or without a button, so its outline tracks the
    // pointer.
    if (tool_ == TGraphTool::FixedFrame) anchor_ = point;
    return false;
}

bool TImageToIcon::PointerUp(TGraphPoint point) {
    if (Empty()) return false;
    if (tool_ == TGraphTool::FreeFrame && dragging_) {
        frameEnd_ = point;
        dragging_ = false;
        // Only what lies on the picture is taken; a click without a drag keeps the selection.
        Rect r = FreeFrameRect(frameStart_, frameEnd_);
        const int x0 = std::max(r.left, 0), y0 = std::max(r.top, 0);
        // A drag that reaches past the picture is clipped to it, so the selection can be smaller
        // than the dragged rectangle.
        const int x1 = std::min(r.left + r.width, working_.width), y1 = std::min(r.top + r.height, working_.height);
        if (x1 <= x0 || y1 <= y0) return false;
        SetSelection(CopyRect(working_, {x0, y0, x1 - x0, y1 - y0}));
        return true;
    }
    if (tool_ == TGraphTool::FixedFrame) {
        anchor_ = point;
        // The fixed frame is not clipped; parts off the picture come out white. The selection is
        // always the target size, so the preview shows it one to one.
        SetSelection(CopyRect(working_, FixedFrameRect(point, targetWidth_, targetHeight_)));
        return true;
    }
    return false;
}

std::optional<Rect> TImageToIcon::FrameOutline() const {
    if (tool_ == TGraphTool::FreeFrame && dragging_) return FreeFrameRect(frameStart_, frameEnd_);
    if (tool_ == TGraphTool::FixedFrame && !(anchor_ == kAnchorOff))
        return FixedFrameOutline(anchor_, targetWidth_, targetHeight_);
    return std::nullopt;
}

void TImageToIcon::SelectAll() {
    if (!Empty()) SetSelection(working_);
}

void TImageToIcon::SetSelection(RgbaImage selection) {
    selection_ = std::move(selection);
    RefreshPreview();
}

void TImageToIcon::SetTargetSize(int width, int height) {
    // The size is kept even when a selection exists; it is stretched to the new size, not cut
    // again.
    if (width < 1 || height < 1) return;
    // A placed fixed frame would show the old size, so it is taken off until the pointer moves.
    if (tool_ == TGraphTool::FixedFrame) anchor_ = kAnchorOff;
    targetWidth_ = width;
    targetHeight_ = height;
    RefreshPreview();
}

void TImageToIcon::SetBitCount(int bitCount) {
    if (!isKnownBitCount(bitCount)) return;
    bitCount_ = bitCount;
    RefreshPreview();
}

void TImageToIcon::RefreshPreview() {
    TBitmap preview(targetWidth_, targetHeight_, 32);
    preview.Assign(whiteImage(targetWidth_, targetHeight_));
    if (!selection_.empty()) preview.DrawImage(selection_, {0, 0, targetWidth_, targetHeight_});
    // The selection is drawn, stretched, over white at full depth first and only then reduced to
    // `bitCount_`.
    preview.SetPixelFormat(bitCount_);
    preview_ = std::move(preview);
    // The preview's pixels may have changed, so an earlier pick no longer applies.
    transparentColor_.reset();
}

RgbaImage TImageToIcon::PreviewShown() const {
    RgbaImage shown = preview_.Pixels();
    if (!transparentColor_) return shown;
    // The colour is packed as 0xRRGGBB by PickTransparent.
    const std::uint8_t r = *transparentColor_ >> 16, g = *transparentColor_ >> 8 & 0xFF, b = *transparentColor_ & 0xFF;
    // Only the alpha of pixels matching exactly is cleared, in a copy; `preview_` itself keeps its
    // colours.
    for (std::size_t i = 0; i + 3 < shown.pixels.size(); i += 4)
        if (shown.pixels[i] == r && shown.pixels[i + 1] == g && shown.pixels[i + 2] == b) shown.pixels[i + 3] = 0;
    return shown;
}

std::optional<std::uint32_t> TImageToIcon::PickTransparent(TGraphPoint point) {
    const RgbaImage& pixels = preview_.Pixels();
    // The point is in preview pixels. A point outside gives nullopt and keeps the earlier pick.
    if (point.x < 0 || point.y < 0 || point.x >= pixels.width || point.y >= pixels.height) return std::nullopt;
    const std::uint8_t* p = pixels.at(point.x, point.y);
    transparentColor_ = std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    transparentPoint_ = point;
    return transparentColor_;
}

std::string TImageToIcon::ImageSizeText() const {
    // "none" is shown while no picture is loaded.
    return FillText(EngineText("engine", "图像大小: %1"),
                    {Empty() ? "none" : sizeText(working_.width, working_.height)});
}

std::string TImageToIcon::ScalingText() const {
    return FillText(EngineText("engine", "缩放比例: %1"),
                    {Empty() ? "none" : std::to_string(ScalingPercent(working_.width, PagePixels().width)) + "%"});
}

std::string TImageToIcon::SelectSizeText() const {
    std::string size = "No";
    // During a free drag this shows the dragged size, with the fixed frame it shows the target
    // size, and otherwise it shows "No".
    if (!Empty() && tool_ == TGraphTool::FreeFrame && dragging_) {
        const Rect r = FreeFrameRect(frameStart_, frameEnd_);
        size = sizeText(r.width, r.height);
    } else if (!Empty() && tool_ == TGraphTool::FixedFrame) {
        size = sizeText(targetWidth_, targetHeight_);
    }
    return FillText(EngineText("engine", "选取框大小: %1"), {size});
}

}  // namespace glyphary
