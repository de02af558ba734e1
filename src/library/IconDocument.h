#pragma once
// The open library document: an icon list seen as ordered view items with selection flags, a
// sort order, a view mode that decides which images a cell shows and how large it is, the
// distinct image formats present, and the icons of the last deletion kept for Undelete.
#include <cstdint>
#include <string>
#include <vector>

#include "core/IconList.h"
#include "library/GridModel.h"

namespace glyphary {

enum TGySortMode : int { smNone = 0, smName = 1, smImageCount = 2, smFormat = 3 };

struct TGyIconFormat {
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    std::uint16_t BitCount = 0;
    bool operator==(const TGyIconFormat&) const = default;
};

struct TGyIconItem {
    TKvIcon* Icon = nullptr;  // owned by the icon list
    bool Selected = false;
};

// The image of `icon` a cell of width x height shows on a screen of `pixelRatio` device pixels
// per layout pixel: one that fills the cell's device pixels when the icon has it, else the image
// that best fits the cell itself.
int ImageForDensity(const TKvIcon& icon, int width, int height, int bitCount, double pixelRatio);

class TGyIconList2 : public TKvImageList2 {
public:
    TGyIconList2() = default;
    TGyIconList2(const TGyIconList2&) = delete;
    TGyIconList2& operator=(const TGyIconList2&) = delete;

    // Drops items, formats and kept deletions, then shows every icon of `list` (not owned).
    void SetIconList(TKvIconList* list);
    TKvIconList* IconList() const { return iconList_; }
    // One unselected item per list icon first..last, appended in list order.
    void AddItems(int first, int last);
    // Every list icon again, in `order`; the selection is lost.
    void Rebuild(TGySortMode order);
    // One unselected item for list icon `listIndex`, at its place in `order`.
    void InsertItem(int listIndex, TGySortMode order);
    void RebuildFormats();
    int GetFormatCount() const { return static_cast<int>(formats_.size()); }
    const TGyIconFormat& GetFormat(int index) const { return formats_.at(static_cast<std::size_t>(index)); }

    // Stores the mode and the format vmSpecies shows and smFormat sorts by; the caller refreshes.
    void SetViewMode(int mode, int width, int height, int bitCount);
    int FormatWidth() const { return formatWidth_; }
    int FormatHeight() const { return formatHeight_; }
    int FormatBits() const { return formatBits_; }

    TKvIcon* GetIcon(int index) const { return items_.at(static_cast<std::size_t>(index)).Icon; }
    // What pointing at an item shows, UTF-8: the whole name, and in vmSpecies, when the icon has
    // no image of the shown format, a line that says so. Empty for no item.
    std::string GetItemHint(int index) const;
    // The list index of every selected item's icon, in display order.
    std::vector<int> GetSelectedIndices() const;

    // The icon's best image for w x h x bits, or with `allowNearest` false only when it has an
    // image of exactly that format and a sky-blue rectangle otherwise.
    void DrawImage(TKvCanvas& canvas, const TKvIcon& icon, int left, int top, int width, int height, int bitCount,
                   bool allowNearest) const;
    // The caption centred under a cell, cut in the middle with an ellipsis when it is too wide,
    // or the outline and editor while it is being renamed.
    void DrawCaption(TKvCanvas& canvas, TKvCaptionEditor* editor, bool editing, bool selected, int top, int left,
                     int cellWidth, const TKvIcon& icon) const;

    int GetCount() const override { return static_cast<int>(items_.size()); }
    int GetDeletedCount() const override { return deletedIcons_.Count(); }
    int GetSelectedCount() const override { return selectedCount_; }
    bool GetSelected(int index) const override;
    void SetSelected(int index, bool value) override;
    std::string GetCaption(int index) const override;
    // Stored as GBK, at most 255 bytes; marks the icon modified.
    void SetCaption(int index, std::string_view utf8) override;
    int GetViewMode() const override { return viewMode_; }
    TKvItemMetrics GetItemMetrics(int index) const override;
    void DrawItem(TKvCanvas& canvas, TKvCaptionEditor* editor, int index, int left, int top, bool editing) override;
    void SelectAll() override;
    void UnselectAll() override;
    void InvertSelect() override;
    // Keeps copies of the selected icons for Undelete (dropping the earlier ones) and removes
    // the icons from the list.
    void DeleteSelected() override;
    // Appends the icons of the last deletion to the end of the list and the view.
    void Undelete() override;
    void ClearDeleted() override;

private:
    bool belongsBefore(const TKvIcon& newIcon, const TKvIcon& other, TGySortMode order) const;
    bool hasChosenFormat(const TKvIcon& icon) const;
    void drawAllImages(TKvCanvas& canvas, const TKvIcon& icon, int left, int top, int cellWidth) const;

    TKvIconList* iconList_ = nullptr;
    TKvIconList deletedIcons_;
    int viewMode_ = vmWindows;
    std::uint16_t formatWidth_ = 0;
    std::uint16_t formatHeight_ = 0;
    std::uint16_t formatBits_ = 0;
    int selectedCount_ = 0;
    std::vector<TGyIconItem> items_;
    std::vector<TGyIconFormat> formats_;
};

}  // namespace glyphary
