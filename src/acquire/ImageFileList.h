#pragma once
// The pictures of a web page offered for conversion to icons: each picture file with a
// thumbnail made once when it is added, shown in a grid with a format and size-class filter.
// The grid itself is the main icon grid's engine; TKvImageList adapts its model interface.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Icon.h"
#include "io/ISeeBitmap.h"
#include "library/GridModel.h"

namespace glyphary {

class TKvIconList;

constexpr TColor clNavy = RgbColor(0, 0, 128);
constexpr TColor clSilver = RgbColor(192, 192, 192);
constexpr TColor clRed = RgbColor(255, 0, 0);
constexpr TColor clGray = RgbColor(128, 128, 128);

// A source of grid items with cells of one size, selection and animation frames. Every slot
// does nothing and answers 0 or false here.
class TKvImageList : public TKvImageList2 {
public:
    virtual int Count() const { return 0; }
    virtual bool IsAnimated(int /*index*/) const { return false; }
    virtual int FrameIndex(int /*index*/) const { return 0; }
    virtual int CellWidth() const { return 0; }
    virtual int CellHeight() const { return 0; }
    virtual bool IsSelected(int /*index*/) const { return false; }
    // Draws item `index` into `cell` showing frame `frame` (0 the main image, k sub-image k).
    virtual void PaintItem(TKvCanvas& /*canvas*/, int /*index*/, const Rect& /*cell*/, int /*frame*/) {}
    virtual void NextFrame(int /*index*/) {}
    virtual void DeselectAll() {}
    // SetSelected (i, on) and SelectAll are the grid model's own slots.

    // The grid engine's model interface over the slots above: uniform cells, read-only, items
    // painted at their current frame.
    int GetCount() const final { return Count(); }
    int GetSelectedCount() const override;
    bool GetSelected(int index) const final { return IsSelected(index); }
    int GetViewMode() const final { return 0; }
    TKvItemMetrics GetItemMetrics(int index) const final;
    void DrawItem(TKvCanvas& canvas, TKvCaptionEditor* editor, int index, int left, int top, bool editing) final;
    void UnselectAll() final { DeselectAll(); }
};

// Depth text of a stored bit count: "1", "16", "256", "15b", "16b", "24b", "32b", else "un".
std::string ImageDepthText(int bitCount);
// The file size in whole KB, truncated, at least 1.
int FileSizeKb(std::int64_t bytes);
// A name as the grid shows it: up to 20 GBK bytes unchanged, longer ones cut to their first 18
// bytes and "..". UTF-8 in and out.
std::string ShortImageName(const std::string& utf8Name);

// Puts `picture` into `target` at its own size, or shrunk to fit maxWidth × maxHeight keeping
// its proportions (sizes truncated). Pictures are never enlarged.
void FitImage(const TBitmap& picture, TBitmap& target, int maxWidth, int maxHeight);
// The size FitImage gives a width × height picture.
TKvSize FittedSize(int width, int height, int maxWidth, int maxHeight);
// The room a cell gives its thumbnail, in layout pixels.
constexpr int kThumbnailWidth = 128, kThumbnailHeight = 96;

class TKvImageFileItem {
public:
    // Reads the picture and makes its thumbnail and one per sub-image; false with LastError
    // when the image bridge cannot read it. `name` is UTF-8.
    bool LoadImage(const std::string& file, const std::string& name, int maxWidth = kThumbnailWidth,
                   int maxHeight = kThumbnailHeight);

    int Frame = 0;
    std::string LastError;
    std::string FileName;
    std::string Name;
    // The main image fitted into the maximum size, and one fitted frame per sub-image (each
    // drawn over the frames before it as the file's disposal says, so partial frames show whole).
    TBitmap Thumbnail;
    std::vector<TBitmap> SubThumbnails;
    bool Selected = false;
    std::int64_t FileSize = 0;
    std::string Extension;
    bool Animated = false;
    int ImageWidth = 0, ImageHeight = 0;
    int BitCount = 0;

    // "%dx%dx%s %dk": size, depth text and file size in KB.
    std::string InfoText() const;
    // The picture of frame `frame`: sub-image frame − 1 when there is one, else the thumbnail.
    const TBitmap& FramePicture(int frame) const;
};

// The size classes of the dialog's size box, in its order.
struct TKvSizeClass {
    int minimum, maximum;
};
constexpr TKvSizeClass kImageSizeClasses[] = {{0, 0}, {0, 128}, {129, 256}, {257, 10000}};

class TKvImageFileList : public TKvImageList {
public:
    static constexpr int kCellWidth = 138;
    static constexpr int kCellHeight = 141;

    TKvImageFileList();
    ~TKvImageFileList() override;

    // Shown items: the filtered ones while the filter is on, else all.
    int Count() const override;
    TKvImageFileItem& Items(int index) const;
    // Adds a picture file under `name` (UTF-8). False, and nothing added, when the file is in
    // the list already or the image bridge cannot read it (LastError says which).
    bool Add(const std::string& file, const std::string& name);
    // Thumbnails of pictures added from now on are made for `scale` device pixels per layout
    // pixel (1 to 4), so that a dense screen shows them sharp.
    void SetThumbnailScale(int scale) { thumbnailScale_ = std::clamp(scale, 1, 4); }
    void Remove(const std::string& file);
    // Position of the first item of that file, letters compared without case; -1 if none.
    int IndexOfFile(const std::string& file) const;
    void Clear();
    void ApplyFilter(bool on, const std::string& format, int minimum, int maximum);
    bool FilterOn() const { return filterOn_; }
    int SelectedCount() const { return selectedCount_; }
    const std::string& LastError() const { return lastError_; }

    bool IsAnimated(int index) const override;
    int FrameIndex(int index) const override;
    int CellWidth() const override { return kCellWidth; }
    int CellHeight() const override { return kCellHeight; }
    bool IsSelected(int index) const override;
    void SetSelected(int index, bool on) override;
    void PaintItem(TKvCanvas& canvas, int index, const Rect& cell, int frame) override;
    void NextFrame(int index) override;
    void SelectAll() override;
    void DeselectAll() override;
    int GetSelectedCount() const override { return selectedCount_; }
    std::string GetCaption(int index) const override;

    // Appends one icon per shown picture, selected or not, to `target`, named after the item;
    // pictures that cannot be read now or made into an icon are passed over. Returns the
    // number of icons made.
    int MakeIcons(TKvIconList& target) const;
    // The largest side the images MakeIcons makes keep (TKvIcon::kPictureSide by default).
    void SetPictureSideLimit(int side) { pictureSideLimit_ = side; }

private:
    std::vector<std::unique_ptr<TKvImageFileItem>> items_;
    int pictureSideLimit_ = TKvIcon::kPictureSide;
    int thumbnailScale_ = 1;
    std::vector<int> shown_;
    bool filterOn_ = false;
    std::string format_;
    int minimum_ = 0, maximum_ = 0;
    int selectedCount_ = 0;
    std::string lastError_;
};

}  // namespace glyphary
