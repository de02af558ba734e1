/*
 * Keeps the picture files offered in the grid and draws their cells. Each item reads its file once
 * on Add, keeping a thumbnail fitted to the cell and one composited thumbnail per sub-image. The
 * list holds items in the order they were added, plus `shown_`, the positions in `items_` of those
 * that pass the filter. Every index the grid passes in (Count, Items, IsSelected, SetSelected,
 * PaintItem, NextFrame) is a shown position. Add, Remove, SelectAll and DeselectAll end by
 * reapplying the stored filter, so that `shown_` and `selectedCount_` keep up with `items_`.
 */
#include "acquire/ImageFileList.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "core/EngineText.h"
#include "core/Gbk.h"
#include "core/IconList.h"
#include "core/PathNames.h"
#include "core/Text.h"
#include "io/ContentKind.h"
#include "io/ImageConvert.h"

namespace glyphary {

namespace {

constexpr int kInfoLineHeight = 19;  // each of the two text lines under the picture box
// 39 is 2 × 19 plus one pixel.
constexpr int kTextArea = 39;        // both lines and the gap above them

// Only ASCII letters are changed; the bytes of a multibyte UTF-8 character pass through as they
// are.
std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::int64_t fileSize(const std::string& file) {
    struct stat st {};
    // A path that cannot be read by stat, or is not a regular file, counts as 0 bytes, which
    // FileSizeKb then shows as 1k.
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return static_cast<std::int64_t>(st.st_size);
}

// Text centred horizontally in the cell on a line of `lineHeight` starting at `lineTop`,
// over the box's colour.
void centredLine(TKvCanvas& canvas, const Rect& cell, int lineTop, const std::string& text, TColor font, TColor brush) {
    const TKvSize extent = canvas.TextExtent(text);
    // A text wider than the cell starts to the left of it by half the excess, because the
    // difference goes negative.
    const int left = cell.left + (cell.width - extent.width) / 2;
    const int top = lineTop + (kInfoLineHeight - extent.height) / 2;
    canvas.TextRect(Rect{left, top, extent.width, extent.height}, text, font, brush);
}

// Makes `area` of a 32-bit bitmap transparent.
void clearArea(TBitmap& bitmap, const Rect& area) {
    // Works on a copy of the pixels and assigns it back. The area is clipped to the bitmap, and
    // each pixel's four bytes are zeroed to transparent black.
    RgbaImage pixels = bitmap.Pixels();
    const int x0 = std::max(area.left, 0), x1 = std::min(area.left + area.width, pixels.width);
    for (int y = std::max(area.top, 0); y < std::min(area.top + area.height, pixels.height); ++y)
        if (x0 < x1) std::fill_n(pixels.at(x0, y), 4 * (x1 - x0), 0);
    bitmap.Assign(pixels);
}

}  // namespace

// Asks IsSelected once per item, so the cost grows with the count; TKvImageFileList overrides this
// with its kept count.
int TKvImageList::GetSelectedCount() const {
    int count = 0;
    for (int i = 0; i < Count(); ++i) count += IsSelected(i) ? 1 : 0;
    return count;
}

TKvItemMetrics TKvImageList::GetItemMetrics(int /*index*/) const {
    // The whole cell is the picture: no caption to rename, no empty border to start a band on.
    return {CellWidth(), CellHeight(), CellWidth(), CellHeight()};
}

void TKvImageList::DrawItem(TKvCanvas& canvas, TKvCaptionEditor* /*editor*/, int index, int left, int top,
                            bool /*editing*/) {
    PaintItem(canvas, index, Rect{left, top, CellWidth(), CellHeight()}, FrameIndex(index));
}

std::string ImageDepthText(int bitCount) {
    switch (bitCount) {
        case 1: return "1";
        case 4: return "16";
        case 8: return "256";
        case 15: return "15b";
        case 16: return "16b";
        case 24: return "24b";
        case 32: return "32b";
        default: return "un";
    }
}

// Truncating division: 500 bytes and 2047 bytes both give 1, and 2048 gives 2.
int FileSizeKb(std::int64_t bytes) { return static_cast<int>(std::max<std::int64_t>(1, bytes / 1024)); }

std::string ShortImageName(const std::string& utf8Name) {
    const std::string gbk = utf8ToGbk(utf8Name);
    // The length is counted in GBK bytes, so a Chinese character counts 2. Ten of them (20 bytes)
    // stay whole, while eleven (22 bytes) are cut to 18 bytes.
    if (gbk.size() <= 20) return utf8Name;
    return gbkToUtf8(truncateGbk(gbk, 18)) + "..";
}

TKvSize FittedSize(int width, int height, int maxWidth, int maxHeight) {
    if (width <= maxWidth && height <= maxHeight) return {width, height};
    // The scale undoes the larger overshoot, so the tighter side lands on its limit. For example,
    // 256×96 into 128×96 gives ratios 2 and 1, a scale of 0.5, and 128×48.
    const double scale = 1.0 / std::max(static_cast<double>(width) / maxWidth, static_cast<double>(height) / maxHeight);
    // A sliver of a picture still gets one pixel.
    return {std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale))};
}

void FitImage(const TBitmap& picture, TBitmap& target, int maxWidth, int maxHeight) {
    const TKvSize size = FittedSize(picture.Width(), picture.Height(), maxWidth, maxHeight);
    // A picture that needs no shrinking is assigned as it is, without redrawing.
    if (size.width == picture.Width() && size.height == picture.Height()) {
        target = picture;
        return;
    }
    // A shrunk picture is redrawn, scaled, into a new 32-bit bitmap of the fitted size.
    target = TBitmap(size.width, size.height, 32);
    target.DrawImage(picture.Pixels(), Rect{0, 0, size.width, size.height});
}

// Every field except the picture's size and depth is reset before reading. On failure, Thumbnail
// and SubThumbnails are left empty and LastError holds the loader's text.
bool TKvImageFileItem::LoadImage(const std::string& file, const std::string& name, int maxWidth, int maxHeight) {
    FileName = file;
    Name = name;
    Selected = false;
    Animated = false;
    Frame = 0;
    FileSize = fileSize(file);
    Extension = extensionOf(file);
    Thumbnail = TBitmap();
    SubThumbnails.clear();
    LastError.clear();

    // Pages are saved under the names their addresses give, which need not say the format.
    TISeeBitmap picture;
    if (!LoadPictureFile(file, picture, LastError)) return false;
    // An empty extension is filled from what the content says the file is, lowercased, so that the
    // filter and the red label have a format to show.
    if (Extension.empty()) Extension = lower(FileContentKind(file));
    ImageWidth = picture.Width();
    ImageHeight = picture.Height();
    BitCount = picture.BitCountLoaded();
    FitImage(picture, Thumbnail, maxWidth, maxHeight);

    // Frames of an animation may cover only part of the picture: each is drawn at its place
    // over what the frames before it left, so every thumbnail frame shows the whole picture.
    TBitmap base = picture;
    // The base is made 32-bit because clearArea writes four bytes per pixel.
    base.SetPixelFormat(32);
    for (const TISeeSubImage& sub : picture.SubImages()) {
        // Each frame is composed on a copy, so `whole` is that frame as shown, and `base` is what
        // the next frame starts from.
        TBitmap whole = base;
        const TBitmap& part = sub.Bitmap;
        const Rect area{sub.Left, sub.Top, part.Width(), part.Height()};
        whole.DrawImage(part.Pixels(), area);
        // Disposal 2 clears the frame's area before the next one, 3 restores what was before it.
        if (sub.Dispose == 2) {
            base = whole;
            clearArea(base, area);
        } else if (sub.Dispose != 3) {
            // With any disposal other than 2 or 3, the next frame is drawn over this one as it
            // stands.
            base = whole;
        }
        SubThumbnails.emplace_back();
        FitImage(whole, SubThumbnails.back(), maxWidth, maxHeight);
    }
    // An ico file's sub-images are kept as frames, but they never make the item animated.
    Animated = !SubThumbnails.empty() && !sameTextIgnoringCase(Extension, "ico");
    return true;
}

std::string TKvImageFileItem::InfoText() const {
    char text[96];
    // For example, a 640×480 24-bit picture of 35 KB gives "640x480x24b 35k".
    std::snprintf(text, sizeof text, "%dx%dx%s %dk", ImageWidth, ImageHeight, ImageDepthText(BitCount).c_str(),
                  FileSizeKb(FileSize));
    return text;
}

const TBitmap& TKvImageFileItem::FramePicture(int frame) const {
    // Frame 0, and any frame past the last sub-image, fall back to the main thumbnail.
    if (frame > 0 && frame <= static_cast<int>(SubThumbnails.size()))
        return SubThumbnails[static_cast<std::size_t>(frame - 1)];
    return Thumbnail;
}

TKvImageFileList::TKvImageFileList() = default;
TKvImageFileList::~TKvImageFileList() = default;

int TKvImageFileList::Count() const {
    return filterOn_ ? static_cast<int>(shown_.size()) : static_cast<int>(items_.size());
}

TKvImageFileItem& TKvImageFileList::Items(int index) const {
    // With the filter on, a shown position is mapped through `shown_` to its place in `items_`;
    // with it off, the two are the same.
    const std::size_t i =
        filterOn_ ? static_cast<std::size_t>(shown_[static_cast<std::size_t>(index)]) : static_cast<std::size_t>(index);
    return *items_[i];
}

bool TKvImageFileList::Add(const std::string& file, const std::string& name) {
    lastError_.clear();
    // Duplicates are checked against every item, hidden ones included, with case ignored.
    if (IndexOfFile(file) != -1) {
        lastError_ = EngineText("engine", "文件已经存在");
        return false;
    }
    auto item = std::make_unique<TKvImageFileItem>();
    // Thumbnails are made at the scale chosen by SetThumbnailScale; at scale 2 that is 256×192.
    // PaintItem still draws them at 128×96.
    const bool loaded =
        item->LoadImage(file, name, kThumbnailWidth * thumbnailScale_, kThumbnailHeight * thumbnailScale_);
    if (loaded)
        items_.push_back(std::move(item));
    else
        lastError_ = item->LastError;
    // The filter is reapplied whether or not the load succeeded. A new item shows only if it
    // passes, and the selection is counted again.
    ApplyFilter(filterOn_, format_, minimum_, maximum_);
    return loaded;
}

void TKvImageFileList::Remove(const std::string& file) {
    const int index = IndexOfFile(file);
    // IndexOfFile gives a place in `items_`, not a shown position, so the erase is correct with
    // the filter on or off.
    if (index >= 0) items_.erase(items_.begin() + index);
    ApplyFilter(filterOn_, format_, minimum_, maximum_);
}

// The result indexes `items_` directly. With the filter on, it must not be passed to Items or
// SetSelected, which expect a shown position.
int TKvImageFileList::IndexOfFile(const std::string& file) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (sameTextIgnoringCase(items_[i]->FileName, file)) return static_cast<int>(i);
    return -1;
}

void TKvImageFileList::Clear() {
    items_.clear();
    shown_.clear();
    // The filter settings are kept, so items added later are filtered as before.
    selectedCount_ = 0;
}

void TKvImageFileList::ApplyFilter(bool on, const std::string& format, int minimum, int maximum) {
    filterOn_ = on;
    format_ = format;
    minimum_ = minimum;
    maximum_ = maximum;
    // With the filter on, the count covers only shown items; hidden selected items are not
    // counted.
    selectedCount_ = 0;
    shown_.clear();
    if (!on) {
        for (const auto& item : items_) selectedCount_ += item->Selected ? 1 : 0;
        return;
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const TKvImageFileItem& item = *items_[i];
        const bool formatOk = format.empty() || sameTextIgnoringCase(format, item.Extension);
        // Both sides must be at most `maximum`, and at least one must reach `minimum`; 0 and 0
        // accepts any size. For the class 129–256, 200×100 passes, 300×200 fails (300 > 256), and
        // 100×100 fails.
        const bool sizeOk =
            (minimum == 0 && maximum == 0) || (item.ImageWidth <= maximum && item.ImageHeight <= maximum &&
                                               (item.ImageWidth >= minimum || item.ImageHeight >= minimum));
        if (!formatOk || !sizeOk) continue;
        shown_.push_back(static_cast<int>(i));
        selectedCount_ += item.Selected ? 1 : 0;
    }
}

bool TKvImageFileList::IsAnimated(int index) const { return Items(index).Animated; }

int TKvImageFileList::FrameIndex(int index) const { return Items(index).Frame; }

bool TKvImageFileList::IsSelected(int index) const { return Items(index).Selected; }

// `index` is a shown position.
void TKvImageFileList::SetSelected(int index, bool on) {
    TKvImageFileItem& item = Items(index);
    // The count follows real changes only, so setting a flag twice cannot skew it.
    if (item.Selected == on) return;
    item.Selected = on;
    selectedCount_ += on ? 1 : -1;
}

void TKvImageFileList::NextFrame(int index) {
    TKvImageFileItem& item = Items(index);
    // The frame cycles through 0 to the number of sub-images. With 3 sub-images it runs 0, 1, 2,
    // 3, 0; a picture with none stays at 0.
    item.Frame = item.Frame >= static_cast<int>(item.SubThumbnails.size()) ? 0 : item.Frame + 1;
}

void TKvImageFileList::SelectAll() {
    // Hidden items are selected too, and refiltering recounts only the shown ones.
    for (auto& item : items_) item->Selected = true;
    ApplyFilter(filterOn_, format_, minimum_, maximum_);
}

void TKvImageFileList::DeselectAll() {
    for (auto& item : items_) item->Selected = false;
    ApplyFilter(filterOn_, format_, minimum_, maximum_);
}

std::string TKvImageFileList::GetCaption(int index) const { return Items(index).Name; }

void TKvImageFileList::PaintItem(TKvCanvas& canvas, int index, const Rect& cell, int frame) {
    const TKvImageFileItem& item = Items(index);
    const int left = cell.left, top = cell.top, right = cell.left + cell.width, bottom = cell.top + cell.height;
    const TColor box = item.Selected ? clNavy : clSilver;

    // The raised box of the picture.
    canvas.Line(left + 1, top + 1, right - 1, top + 1, clWhite);
    canvas.Line(left + 1, top + 1, left + 1, bottom - 20, clWhite);
    canvas.Line(left + 1, bottom - 21, right - 1, bottom - 21, clBlack);
    canvas.Line(right - 2, top + 1, right - 2, bottom - 20, clBlack);
    // The fill is cell.width − 4 wide and cell.height − 23 tall, so 134×118 in a 138×141 cell,
    // inside the one-pixel light and dark edges.
    canvas.FillRect(Rect{left + 2, top + 2, right - 1 - (left + 2) - 1, bottom - 21 - (top + 2)}, box);

    // Where the thumbnail of an ordinary screen would go; one made for a dense screen fills it
    // with more pixels.
    const TBitmap& picture = item.FramePicture(frame);
    // The drawn size comes from the picture's own size fitted to the layout room, not from the
    // bitmap's size. A 640×480 picture is drawn at 128×96 even when its thumbnail was made at
    // 256×192.
    const TKvSize shown = FittedSize(item.ImageWidth, item.ImageHeight, kThumbnailWidth, kThumbnailHeight);
    // The picture is centred across the cell and in the height left above the text. For 128×96 in
    // a 141-high cell, it sits (141 − 96 − 39) / 2 = 3 pixels down.
    canvas.DrawBitmap(picture, Rect{left + (cell.width - shown.width) / 2,
                                    top + (cell.height - shown.height - kTextArea) / 2, shown.width, shown.height});

    const TColor font = item.Selected ? clWhite : clBlack;
    centredLine(canvas, cell, bottom - kTextArea, item.InfoText(), font, box);
    centredLine(canvas, cell, bottom - kInfoLineHeight, ShortImageName(item.Name), font, box);

    const TKvSize extent = canvas.TextExtent(item.Extension);
    // The extension is drawn in bold red in the box's top-left corner, over the picture.
    canvas.TextRectBold(Rect{left + 2, top + 2, extent.width, extent.height}, item.Extension, clRed, box);
}

// Each shown file is read from disk again, so the icons are made from the full picture and not
// from the thumbnails.
int TKvImageFileList::MakeIcons(TKvIconList& target) const {
    int made = 0;
    for (int i = 0; i < Count(); ++i) {
        const TKvImageFileItem& item = Items(i);
        TISeeBitmap picture;
        std::string error;
        if (!LoadPictureFile(item.FileName, picture, error)) continue;
        auto icon = std::make_unique<TKvIcon>();
        // A picture the icon does not accept is dropped along with its icon, and nothing reaches
        // `target`.
        if (!icon->AddImageFromBitmap(picture, false, 0, 0, false, 0, 0, pictureSideLimit_)) continue;
        icon->SetName(utf8ToGbk(item.Name));
        target.Add(std::move(icon));
        ++made;
    }
    return made;
}

}  // namespace glyphary
