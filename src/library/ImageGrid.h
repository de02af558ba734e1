#pragma once
// The icon grid without a toolkit: layout, scrolling, hit testing, selection by click,
// Ctrl-click, Shift-click, rubber band and keys, and the rename state. A widget feeds it its size,
// mouse, keys and scroll requests and does what the host interface asks (repaint an area,
// move the scroll bar, show the editor, start a drag).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/GridModel.h"

namespace glyphary {

enum TKvItemPart : int { ipImage = 0, ipCaption = 1, ipCell = 2 };

struct TKvItemHit {
    int index = -1;  // -1: no item
    TKvItemPart part = ipCell;
    bool operator==(const TKvItemHit&) const = default;
};

enum TKvImageListView2Option : unsigned {
    voMultiSelect = 1,  // rubber band, Shift-click and Ctrl-click
    voReadonly = 2,     // no renaming
    voDragEnter = 4,    // drags that offer no files are refused
    voDragOut = 8,      // the selected icons can be dragged out
    voDragSelect = 16,  // dragging over the view selects the item under the pointer
};

enum class TKvScrollCode { LineUp, LineDown, PageUp, PageDown, Top, Bottom, Thumb, Other };
enum class TKvGridKey { PageUp, PageDown, Up, Down, Left, Right, Home, End, Other };
enum class TKvMouseButton { Left, Right, Middle };

struct TKvPoint {
    int x = 0, y = 0;
    bool operator==(const TKvPoint&) const = default;
};

// What the grid asks of the widget that shows it.
class TKvImageGridHost {
public:
    virtual ~TKvImageGridHost() = default;
    // Repaint an area (the whole view when `area` is empty) without erasing it first.
    virtual void InvalidateArea(const Rect& area) = 0;
    virtual void SetScrollBar(bool visible, int maximum, int position) = 0;
    virtual bool EditorVisible() const = 0;
    // Shows the editor over `area` with `text`, all of it selected.
    virtual void ShowEditor(const std::string& text, const Rect& area) = 0;
    virtual void HideEditor() = 0;
    virtual std::string EditorText() const = 0;
    virtual void FocusView() = 0;
    // The rubber band's rectangle, or none.
    virtual void ShowBand(const Rect& band) = 0;
    virtual void HideBand() = 0;
    // Drags the selected icons out; may return only when the drag is over.
    virtual void StartDragOut() = 0;
    virtual void OnSelectedChange() = 0;
};

class TKvImageGrid {
public:
    explicit TKvImageGrid(TKvImageGridHost& host) : host_(host) {}

    void SetSource(TKvImageList2* source) { source_ = source; }
    TKvImageList2* Source() const { return source_; }
    // The view's size and the width kept for the scroll bar, also while it is hidden.
    void SetViewSize(int width, int height, int scrollBarWidth);
    int Width() const { return width_; }
    int Height() const { return height_; }
    int AvailableWidth() const { return width_ - scrollBarWidth_; }
    unsigned Options() const { return options_; }
    void SetOptions(unsigned options) { options_ = options; }

    int TopIndex() const { return topIndex_; }
    int TopRow() const { return topRow_; }
    int MaxRow() const { return maxRow_; }
    // First item of every row; filled in vmAll only.
    const std::vector<int>& RowStarts() const { return rowStarts_; }
    int CurrentSelected() const { return currentSelected_; }
    // The icon the arrow keys move from: the last one clicked or moved to; with Shift it is the
    // moving corner of the block whose other corner is CurrentSelected. -1: none.
    int CurrentItem() const { return currentItem_; }
    int EditIndex() const { return editIndex_; }
    bool PrepareDrag() const { return prepareDrag_; }
    bool Dragging() const { return dragging_; }
    bool Banding() const { return banding_; }

    // Layout, then repaint.
    void Refresh();
    void UpdateLayout();
    // Shows the scroll state on the bar and repaints the view.
    void Repaint();
    int RowToIndex(int row) const;
    int RowsOnPage(int row) const;

    TKvItemHit ItemAtPos(int x, int y) const;
    // Where the item is painted, or nothing when painting stops before it.
    std::optional<TKvPoint> GetItemPos(int index) const;
    void InvalidateItem(int index);

    // The paint flow: calls `cell` for each item painted, from TopIndex on, with its cell
    // rectangle; returns the index where painting stopped.
    int PaintFlow(const std::function<void(int index, const Rect& cell)>& cell) const;
    // After a paint that stopped at `stopIndex`: the editor goes when its item is not painted.
    void FinishPaint(int stopIndex);

    // 0: the top; 1: the end.
    void ScrollTo(int where);
    void Scroll(TKvScrollCode code, int thumbPosition = 0);
    // Arrows, Home and End move the current icon, select only it and scroll it into view;
    // with Shift they extend the selection from CurrentSelected, which stays. Page keys and
    // Ctrl with Up, Down, Home or End scroll and leave the selection alone.
    void KeyDown(TKvGridKey key, bool shift, bool ctrl);
    // Positive notches scroll up, one row each.
    void Wheel(int notches);

    void SelectOnly(int index);
    void ToggleItem(int index);
    // The rectangle of the grid between two items' rows and columns; nothing in vmAll.
    void SelectBlock(int a, int b);
    // Replaces the selection by the fully visible items whose cell centre lies in `band`.
    void SelectInRect(const Rect& band);

    void BeginEdit(int index, bool repaint);
    // Renames the item being edited when the editor's text differs from its caption.
    void EndEdit();
    // Enter in the editor.
    void CommitEdit();
    // Esc in the editor.
    void CancelEdit();
    bool IsEditing() const { return host_.EditorVisible(); }

    void MouseDown(TKvMouseButton button, TKvPoint point);
    void MouseMove(TKvPoint point, bool leftDown);
    void MouseUp(TKvMouseButton button, TKvPoint point, bool shift, bool ctrl);
    // A modal drag-out has ended (the button release went to the drag).
    void DragOutFinished();
    // Something is dragged over the view at `point`.
    void DragOver(TKvPoint point);

private:
    bool hasItems() const { return source_ && source_->GetCount() > 0; }
    bool uniform() const { return source_->GetViewMode() != vmAll; }
    int columns() const;
    int rowHeight(int row) const;
    std::optional<Rect> cellRect(int index) const;
    Rect bandRect() const;
    void setSelected(int index, bool value);
    // Shows `row` at the top: the bar follows, the view repaints when the top item changed.
    void setTopRow(int row);
    void scrollIntoView(int index);
    int rowOf(int index) const;
    // Where a moving key takes the current icon.
    int keyTarget(TKvGridKey key) const;
    int verticalNeighbour(int index, int step) const;

    TKvImageGridHost& host_;
    TKvImageList2* source_ = nullptr;
    int width_ = 0, height_ = 0, scrollBarWidth_ = 0;
    unsigned options_ = voMultiSelect | voDragEnter | voDragOut;
    int topIndex_ = 0, topRow_ = 0, maxRow_ = 0;
    std::vector<int> rowStarts_;
    int currentSelected_ = -1;
    int currentItem_ = -1;
    int editIndex_ = -1;
    bool prepareDrag_ = false, dragging_ = false, banding_ = false;
    TKvPoint dragStart_, bandStart_, bandEnd_;
};

}  // namespace glyphary
