/*
 * Lays out, hit-tests and scrolls a grid of cells whose sizes, captions and selection come from
 * source_, and turns keys, clicks, wheel notches and drags into selection, renaming and scrolling,
 * reported through host_. When uniform() holds, positions come from arithmetic on item 0's size;
 * otherwise UpdateLayout records in rowStarts_ the first item of each row, and the other methods
 * walk those rows. topRow_ and topIndex_ name the first shown row and its first item, and maxRow_
 * is the last row the view may scroll to. rowStarts_ and maxRow_ change only in UpdateLayout,
 * which Refresh calls, so they stay stale until it runs. currentSelected_ anchors Shift selection,
 * currentItem_ follows the keyboard, and editIndex_ marks the item being renamed.
 */
#include "ImageGrid.h"

#include <algorithm>
#include <cstdlib>

namespace glyphary {

namespace {

constexpr int kDragDistance = 10;  // pixels the pointer moves before a press becomes a drag

// The regions match TGyIconList2::DrawItem: images are centred and start 2 pixels below the cell
// top, and the caption takes the bottom 22 pixels, inset 5 on each side. A point in neither is
// ipCell, which MouseDown treats like empty space.
TKvItemPart partAt(int x, int y, int left, int top, const TKvItemMetrics& m) {
    const int imageLeft = left + (m.cellWidth - m.contentWidth) / 2;
    if (top + 2 < y && y <= top + 2 + m.contentHeight && imageLeft <= x && x <= imageLeft + m.contentWidth)
        return ipImage;
    if (top + m.cellHeight - 22 <= y && y < top + m.cellHeight && left + 5 <= x && x <= left + m.cellWidth - 5)
        return ipCaption;
    return ipCell;
}

// Rounds up for positive b: ceilDiv(25, 4) is 7, and 0 stays 0.
int ceilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

// Only stores the size; nothing is laid out again until Refresh or UpdateLayout runs.
void TKvImageGrid::SetViewSize(int width, int height, int scrollBarWidth) {
    width_ = width;
    height_ = height;
    scrollBarWidth_ = scrollBarWidth;
}

void TKvImageGrid::Refresh() {
    if (!source_) return;
    UpdateLayout();
    Repaint();
}

// At least 1 even when the view is narrower than one cell, and 1 for a zero-width cell, so callers
// can divide by the result.
int TKvImageGrid::columns() const {
    const int cw = source_->GetCellSize(0).width;
    return cw > 0 ? std::max(1, AvailableWidth() / cw) : 1;
}

void TKvImageGrid::UpdateLayout() {
    if (!hasItems()) {
        // Nothing to scroll: an emptied document must not keep showing its old scroll bar.
        topIndex_ = topRow_ = maxRow_ = 0;
        rowStarts_.clear();
        return;
    }
    const int count = source_->GetCount();
    rowStarts_.clear();
    if (uniform()) {
        const TKvSize cell = source_->GetCellSize(0);
        const int cols = columns();
        const int rows = cell.height > 0 ? std::max(1, height_ / cell.height) : 1;
        // topIndex_ past the end, or all items fitting on one page, restarts the view at the first
        // item.
        if (count < topIndex_ || cols * rows >= count) topIndex_ = 0;
        maxRow_ = ceilDiv(count, cols);
        // Rounding up moves a topIndex_ inside a row to the next row: with 4 columns, topIndex_ 5
        // gives row 2 and, below, topIndex_ 8.
        topRow_ = ceilDiv(topIndex_, cols);
        // The last row can be scrolled up to the top of the view but one.
        maxRow_ = maxRow_ > rows - 1 ? maxRow_ - (rows - 1) : 0;
    } else {
        // A row ends where the next cell would pass the available width, the rule painting
        // follows too, so a cell that ends exactly at the edge stays on its row.
        int first = -1, start = 0, x = 0;
        for (int i = 0; i < count; ++i) {
            const int cw = source_->GetCellSize(i).width;
            x += cw;
            // cw < x holds only when the row already has a cell, so a cell wider than the view
            // gets a row of its own. Example with 200 pixels and cells 80 wide: the third cell
            // brings x to 240, so rowStarts_ becomes {0, 2}.
            if (cw < x && x > AvailableWidth()) {
                rowStarts_.push_back(start);
                start = i;
                x = cw;
            }
            // rowStarts_.size() is the number of the row still being filled, so first is the row
            // holding topIndex_.
            if (i >= topIndex_ && first < 0) first = static_cast<int>(rowStarts_.size());
        }
        rowStarts_.push_back(start);
        const int rowCount = static_cast<int>(rowStarts_.size());
        // Unlike the uniform case, maxRow_ is the last row itself, not reduced by a page.
        maxRow_ = rowCount >= 2 ? rowCount - 1 : 0;
        topRow_ = first < 0 ? 0 : first;
    }
    // Clamping and recomputing topIndex_ leave the top at a row start.
    topRow_ = std::min(topRow_, maxRow_);
    topIndex_ = RowToIndex(topRow_);
}

void TKvImageGrid::Repaint() {
    host_.SetScrollBar(maxRow_ > 0, maxRow_, topRow_);
    host_.InvalidateArea(Rect{});
}

int TKvImageGrid::RowToIndex(int row) const {
    // Rows 0 and below give item 0; in the flowing layout a row past the end gives the last row's
    // start.
    if (!source_ || row <= 0) return 0;
    if (!uniform()) return rowStarts_.empty() ? 0 : rowStarts_[std::min<std::size_t>(row, rowStarts_.size() - 1)];
    return row * columns();
}

// Only for the flowing layout, where rowStarts_ is filled: the height of the row's tallest cell.
int TKvImageGrid::rowHeight(int row) const {
    const int end = row + 1 < static_cast<int>(rowStarts_.size()) ? rowStarts_[row + 1] : source_->GetCount();
    int height = 0;
    for (int i = rowStarts_[row]; i < end; ++i) height = std::max(height, source_->GetCellSize(i).height);
    return height;
}

int TKvImageGrid::RowsOnPage(int row) const {
    if (!hasItems()) return 0;
    if (uniform()) {
        // Whole rows that fit, at least 1, so paging always moves.
        const int ch = source_->GetCellSize(0).height;
        return ch > 0 ? std::max(1, height_ / ch) : 1;
    }
    // Rows are counted until one passes the bottom edge; that partly visible row counts.
    int rows = 0, sum = 0;
    for (int r = row; r < static_cast<int>(rowStarts_.size()); ++r) {
        sum += rowHeight(r);
        ++rows;
        if (sum > height_) break;
    }
    return rows;
}

TKvItemHit TKvImageGrid::ItemAtPos(int x, int y) const {
    if (!hasItems()) return {};
    const int count = source_->GetCount();
    if (uniform()) {
        const TKvItemMetrics m = source_->GetItemMetrics(0);
        if (m.cellWidth <= 0 || m.cellHeight <= 0) return {};
        // col and row count from the view's corner; topIndex_ turns them into an item. Example
        // with cells 72 by 56 and 4 columns: x 150, y 60 is column 2 of row 1, item topIndex_ + 6.
        const int col = x / m.cellWidth, row = y / m.cellHeight;
        // cols is not raised to 1 here: a view narrower than one cell hits nothing.
        const int cols = AvailableWidth() / m.cellWidth, rows = height_ / m.cellHeight;
        // The partly visible row below the last full one is hit; the strip right of the last
        // full column is not.
        if (col >= cols || row > rows) return {};
        const int index = row * cols + topIndex_ + col;
        if (index >= count) return {};
        return {index, partAt(x, y, col * m.cellWidth, row * m.cellHeight, m)};
    }
    int bottom = 0;
    for (int r = topRow_; r < static_cast<int>(rowStarts_.size()); ++r) {
        const int height = rowHeight(r);
        bottom += height;
        // A y on a row's bottom edge belongs to that row; rows above y are skipped until their
        // total passes the view height.
        if (bottom < y) {
            if (bottom > height_) return {};
            continue;
        }
        const int end = r + 1 < static_cast<int>(rowStarts_.size()) ? rowStarts_[r + 1] : count;
        // A cell alone on its row is hit anywhere across the row, even when wider than the view;
        // otherwise the first cell whose right edge reaches x is hit, and a point right of the
        // last cell hits nothing.
        const bool single = end - rowStarts_[r] == 1;
        int right = 0;
        for (int i = rowStarts_[r]; i < end; ++i) {
            const TKvItemMetrics m = source_->GetItemMetrics(i);
            right += m.cellWidth;
            if (!single && right > AvailableWidth()) return {};
            if (single || right >= x) return {i, partAt(x, y, right - m.cellWidth, bottom - height, m)};
        }
        return {};
    }
    return {};
}

// Gives each item from topIndex_ its view-relative rectangle in painting order and returns the
// first item not placed. A row ends before a cell that would pass the available width unless it is
// the row's first; items are placed while the row top, before the item wraps, is above height_.
int TKvImageGrid::PaintFlow(const std::function<void(int index, const Rect& cell)>& cell) const {
    if (!source_) return 0;
    const int count = source_->GetCount();
    int x = 0, y = 0, rowHeight = 0, i = topIndex_;
    for (; i < count && y < height_; ++i) {
        const TKvSize size = source_->GetCellSize(i);
        if (x > 0 && x + size.width > AvailableWidth()) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        cell(i, Rect{x, y, size.width, size.height});
        x += size.width;
        rowHeight = std::max(rowHeight, size.height);
    }
    return i;
}

std::optional<Rect> TKvImageGrid::cellRect(int index) const {
    // Items before topIndex_, past the end, or in a view without height have no rectangle.
    if (!hasItems() || index < topIndex_ || index >= source_->GetCount() || height_ <= 0) return std::nullopt;
    if (uniform()) {
        // What the paint flow gives, without walking it: every cell has the size of item 0.
        const TKvSize size = source_->GetCellSize(0);
        const int cols = columns(), rel = index - topIndex_;
        // Example: 4 columns of 72 by 56 and topIndex_ 8: item 13 is rel 5, column 1 of row 1,
        // rect {72, 56, 72, 56}.
        if (rel > 0 && (rel - 1) / cols * size.height >= height_) return std::nullopt;
        return Rect{rel % cols * size.width, rel / cols * size.height, size.width, size.height};
    }
    std::optional<Rect> found;
    const int stop = PaintFlow([&](int i, const Rect& cell) {
        if (i == index) found = cell;
    });
    if (index >= stop) return std::nullopt;
    return found;
}

std::optional<TKvPoint> TKvImageGrid::GetItemPos(int index) const {
    const std::optional<Rect> cell = cellRect(index);
    if (!cell) return std::nullopt;
    return TKvPoint{cell->left, cell->top};
}

void TKvImageGrid::InvalidateItem(int index) {
    if (const std::optional<Rect> cell = cellRect(index)) host_.InvalidateArea(*cell);
}

void TKvImageGrid::FinishPaint(int stopIndex) {
    // stopIndex is PaintFlow's result for this paint; an edited item outside the painted range
    // loses its editor.
    if (host_.EditorVisible() && (editIndex_ < topIndex_ || editIndex_ >= stopIndex)) host_.HideEditor();
}

void TKvImageGrid::ScrollTo(int where) {
    // 0 goes to the top; any other value goes to the row before maxRow_ when maxRow_ is above 1,
    // and changes nothing when there is no row to scroll to.
    if (where == 0) {
        topIndex_ = 0;
        topRow_ = 0;
    } else if (maxRow_ > 0) {
        topRow_ = maxRow_ > 1 ? maxRow_ - 1 : maxRow_;
        topIndex_ = RowToIndex(topRow_);
    }
    Repaint();
}

void TKvImageGrid::Scroll(TKvScrollCode code, int thumbPosition) {
    if (!hasItems()) return;
    int row = topRow_;
    switch (code) {
        case TKvScrollCode::LineUp:
            if (row > 0) --row;
            break;
        case TKvScrollCode::LineDown:
            if (row < maxRow_) ++row;
            break;
        case TKvScrollCode::PageUp: {
            const int page = RowsOnPage(row);
            // Example: top row 2 and 3 rows a page: 3 >= 2 gives row 0 rather than a negative row.
            row = page >= row ? 0 : row - page;
            break;
        }
        // RowsOnPage measures from the current top, so in the flowing layout a page is the rows
        // now shown.
        case TKvScrollCode::PageDown: row = std::min(maxRow_, row + RowsOnPage(row)); break;
        case TKvScrollCode::Top: row = 0; break;
        case TKvScrollCode::Bottom: row = maxRow_; break;
        case TKvScrollCode::Thumb: row = std::clamp(thumbPosition, 0, maxRow_); break;
        case TKvScrollCode::Other: break;
    }
    setTopRow(row);
}

void TKvImageGrid::setTopRow(int row) {
    const int oldTopIndex = topIndex_;
    topRow_ = row;
    topIndex_ = RowToIndex(topRow_);
    host_.SetScrollBar(maxRow_ > 0, maxRow_, topRow_);
    // The scroll bar always follows; a repaint happens only when the first shown item changes.
    if (topIndex_ != oldTopIndex) host_.InvalidateArea(Rect{});
}

int TKvImageGrid::rowOf(int index) const {
    if (uniform()) return index / columns();
    // Example: rowStarts_ {0, 2, 5}: item 3's upper bound is the 5 at position 2, so row 1.
    const auto after = std::upper_bound(rowStarts_.begin(), rowStarts_.end(), index);
    return static_cast<int>(after - rowStarts_.begin()) - 1;
}

void TKvImageGrid::scrollIntoView(int index) {
    const int target = rowOf(index);
    int row = topRow_;
    if (target < row) {
        row = target;
    } else if (uniform()) {
        // Example: 3 rows a page, top 2, target row 7: the top becomes 5, putting the target on
        // the page's last row.
        row = std::max(row, target - RowsOnPage(row) + 1);
    } else {
        // The lowest top row that still shows the target row whole, when the view is high enough.
        auto height = [&](int from) {
            int sum = 0;
            for (int r = from; r <= target; ++r) sum += rowHeight(r);
            return sum;
        };
        while (row < target && height(row) > height_) ++row;
    }
    setTopRow(std::clamp(row, 0, maxRow_));
}

int TKvImageGrid::verticalNeighbour(int index, int step) const {
    const int count = source_->GetCount();
    if (uniform()) {
        // Example: 10 items in 4 columns, Down from item 7 aims at 11; row 1 is above the last row
        // 2, so item 9 is taken, while Down from item 9 stays.
        const int target = index + step * columns();
        if (target < 0) return index;
        if (target < count) return target;
        // Above a gap in the short last row, the last icon is the nearest one below.
        return rowOf(index) < rowOf(count - 1) ? count - 1 : index;
    }
    const int rows = static_cast<int>(rowStarts_.size());
    const int from = rowOf(index), row = from + step;
    // Moves above the first or below the last row keep the current item.
    if (from < 0 || row < 0 || row >= rows) return index;
    // Rows hold cells of different widths: take the item under the current one's centre, or
    // the row's last when the row is shorter.
    int x = 0;
    for (int i = rowStarts_[from]; i < index; ++i) x += source_->GetCellSize(i).width;
    const int centre = x + source_->GetCellSize(index).width / 2;
    const int end = row + 1 < rows ? rowStarts_[row + 1] : count;
    int right = 0;
    for (int i = rowStarts_[row]; i < end; ++i) {
        right += source_->GetCellSize(i).width;
        if (right > centre) return i;
    }
    return end - 1;
}

int TKvImageGrid::keyTarget(TKvGridKey key) const {
    const int count = source_->GetCount();
    // Home and End ignore the current item; count - 1 is valid because KeyDown calls this only
    // when there are items.
    if (key == TKvGridKey::Home) return 0;
    if (key == TKvGridKey::End) return count - 1;
    // The first move picks the first icon in view.
    if (currentItem_ < 0) return topIndex_;
    switch (key) {
        case TKvGridKey::Left: return std::max(0, currentItem_ - 1);
        case TKvGridKey::Right: return std::min(count - 1, currentItem_ + 1);
        case TKvGridKey::Up: return verticalNeighbour(currentItem_, -1);
        case TKvGridKey::Down: return verticalNeighbour(currentItem_, 1);
        default: return currentItem_;
    }
}

void TKvImageGrid::KeyDown(TKvGridKey key, bool shift, bool ctrl) {
    switch (key) {
        // Page keys scroll without moving the current icon or the selection.
        case TKvGridKey::PageUp: Scroll(TKvScrollCode::PageUp); return;
        case TKvGridKey::PageDown: Scroll(TKvScrollCode::PageDown); return;
        case TKvGridKey::Other: return;
        default: break;
    }
    if (ctrl) {
        // Ctrl moves the view, not the current icon.
        if (key == TKvGridKey::Up) Scroll(TKvScrollCode::LineUp);
        if (key == TKvGridKey::Down) Scroll(TKvScrollCode::LineDown);
        if (key == TKvGridKey::Home) Scroll(TKvScrollCode::Top);
        if (key == TKvGridKey::End) Scroll(TKvScrollCode::Bottom);
        return;
    }
    if (!hasItems()) return;
    const int count = source_->GetCount();
    // The document may have shrunk since the last click.
    if (currentItem_ >= count) currentItem_ = -1;
    if (currentSelected_ >= count) currentSelected_ = -1;
    const int target = keyTarget(key);
    // The anchor currentSelected_ stays where it is, so repeated Shift moves regrow the range from
    // the same icon.
    if (shift && currentSelected_ >= 0 && (options_ & voMultiSelect)) {
        if (uniform()) {
            SelectBlock(currentSelected_, target);
        } else {
            // Rows of unequal cells have no columns to make a block of: the run of icons.
            const int first = std::min(currentSelected_, target), last = std::max(currentSelected_, target);
            // Every item is set, so icons outside the run lose their selection; setSelected
            // repaints only those that change.
            for (int k = 0; k < count; ++k) setSelected(k, first <= k && k <= last);
        }
    } else {
        SelectOnly(target);
        currentSelected_ = target;
    }
    currentItem_ = target;
    // Like a click on another icon, moving on commits a rename in progress.
    host_.HideEditor();
    // EndEdit stores the editor's text when it differs from the caption.
    EndEdit();
    editIndex_ = -1;
    scrollIntoView(target);
    host_.OnSelectedChange();
}

void TKvImageGrid::Wheel(int notches) {
    // Positive notches scroll up, one line each; 0 does nothing.
    for (int n = std::abs(notches); n > 0; --n) Scroll(notches > 0 ? TKvScrollCode::LineUp : TKvScrollCode::LineDown);
}

void TKvImageGrid::setSelected(int index, bool value) {
    // Skipping unchanged items keeps repaints to cells whose look changes.
    if (source_->GetSelected(index) == value) return;
    source_->SetSelected(index, value);
    InvalidateItem(index);
}

void TKvImageGrid::SelectOnly(int index) {
    if (!source_) return;
    // Painted cells that lose their selection are repainted; the rest need no repaint.
    PaintFlow([&](int i, const Rect& cell) {
        if (i != index && source_->GetSelected(i)) {
            source_->SetSelected(i, false);
            host_.InvalidateArea(cell);
        }
    });
    // UnselectAll then clears items off the page without repainting them; index -1 leaves nothing
    // selected.
    source_->UnselectAll();
    if (index >= 0 && index < source_->GetCount()) setSelected(index, true);
}

void TKvImageGrid::ToggleItem(int index) {
    if (!source_ || index < 0 || index >= source_->GetCount()) return;
    setSelected(index, !source_->GetSelected(index));
}

void TKvImageGrid::SelectBlock(int a, int b) {
    // Does nothing in the flowing layout.
    if (!hasItems() || !uniform() || a < 0 || b < 0) return;
    const int cols = columns();
    // Rows and columns are absolute, from index / cols. Example: 4 columns, a 1 and b 10 give rows
    // 0 to 2 and columns 1 to 2, selecting 1, 2, 5, 6, 9 and 10 and clearing all others.
    const int top = std::min(a / cols, b / cols), bottom = std::max(a / cols, b / cols);
    const int left = std::min(a % cols, b % cols), right = std::max(a % cols, b % cols);
    const int count = source_->GetCount();
    for (int k = 0; k < count; ++k) {
        const int row = k / cols, col = k % cols;
        setSelected(k, top <= row && row <= bottom && left <= col && col <= right);
    }
}

void TKvImageGrid::SelectInRect(const Rect& band) {
    if (!hasItems()) return;
    const int count = source_->GetCount();
    for (int k = 0; k < topIndex_; ++k) setSelected(k, false);
    bool ended = false;
    int k = topIndex_;
    PaintFlow([&](int i, const Rect& cell) {
        // Only cells that fit above the bottom edge take part; the first that does not ends it.
        if (ended || cell.top + cell.height > height_) {
            ended = true;
            return;
        }
        // A cell counts by its centre, so the band need only cover that point.
        const int cx = cell.left + cell.width / 2, cy = cell.top + cell.height / 2;
        setSelected(i,
                    band.left <= cx && cx <= band.left + band.width && band.top <= cy && cy <= band.top + band.height);
        k = i + 1;
    });
    // k follows the last cell judged, so the cell that ended the walk and all after it are
    // cleared.
    for (; k < count; ++k) setSelected(k, false);
}

Rect TKvImageGrid::bandRect() const {
    // Normalised corners let the band be dragged in any direction.
    const int left = std::min(bandStart_.x, bandEnd_.x), top = std::min(bandStart_.y, bandEnd_.y);
    return Rect{left, top, std::abs(bandEnd_.x - bandStart_.x), std::abs(bandEnd_.y - bandStart_.y)};
}

void TKvImageGrid::BeginEdit(int index, bool repaint) {
    if (!source_ || index < 0 || index >= source_->GetCount()) return;
    editIndex_ = index;
    // Over the caption at once; painting keeps it there while the item is shown.
    Rect area;
    if (const std::optional<Rect> cell = cellRect(index))
        area = Rect{cell->left + 6, cell->top + cell->height - 21, cell->width - 12, 18};
    host_.ShowEditor(source_->GetCaption(index), area);
    if (repaint) InvalidateItem(index);
}

void TKvImageGrid::EndEdit() {
    if (!source_ || editIndex_ < 0 || editIndex_ >= source_->GetCount()) return;
    const int index = editIndex_;
    editIndex_ = -1;
    const std::string text = host_.EditorText();
    // An untouched rename skips SetCaption, which marks the icon modified.
    if (text != source_->GetCaption(index)) {
        source_->SetCaption(index, text);
        InvalidateItem(index);
    }
}

void TKvImageGrid::CommitEdit() {
    // Kept first because EndEdit clears editIndex_.
    const int index = editIndex_;
    EndEdit();
    editIndex_ = -1;
    host_.HideEditor();
    // The cell's outline goes with the editor, renamed or not.
    InvalidateItem(index);
    host_.FocusView();
}

void TKvImageGrid::CancelEdit() {
    // EndEdit never runs, so the editor's text is dropped.
    host_.HideEditor();
    const int index = editIndex_;
    editIndex_ = -1;
    // An editIndex_ of -1 is below every topIndex_, so nothing is repainted.
    if (index >= topIndex_) InvalidateItem(index);
    host_.FocusView();
}

void TKvImageGrid::MouseDown(TKvMouseButton button, TKvPoint point) {
    if (button != TKvMouseButton::Left) return;
    prepareDrag_ = banding_ = dragging_ = false;
    const TKvItemHit hit = ItemAtPos(point.x, point.y);
    // The press only starts the band; the selection changes at MouseUp.
    if ((hit.index < 0 || hit.part == ipCell) && hasItems() && (options_ & voMultiSelect)) {
        banding_ = true;
        bandStart_ = bandEnd_ = point;
        return;
    }
    // With some selection and drag-out allowed, the press may become a drag of the current
    // selection.
    if (source_ && source_->GetSelectedCount() > 0 && (options_ & voDragOut)) {
        prepareDrag_ = true;
        dragStart_ = point;
        host_.FocusView();
    }
}

void TKvImageGrid::MouseMove(TKvPoint point, bool leftDown) {
    // More than 10 pixels on either axis with the button held starts the drag; dragging_ keeps
    // StartDragOut from being called again.
    if (prepareDrag_ && !dragging_ && leftDown &&
        (std::abs(point.x - dragStart_.x) > kDragDistance || std::abs(point.y - dragStart_.y) > kDragDistance)) {
        dragging_ = true;
        host_.StartDragOut();
    } else if (banding_) {
        bandEnd_ = point;
        host_.ShowBand(bandRect());
    }
}

void TKvImageGrid::DragOutFinished() {
    dragging_ = false;
    prepareDrag_ = false;
}

void TKvImageGrid::MouseUp(TKvMouseButton /*button*/, TKvPoint point, bool shift, bool ctrl) {
    // A finished drag changes neither selection nor renaming.
    if (dragging_) {
        dragging_ = false;
        return;
    }
    bool bandUsed = false;
    if (banding_) {
        bandEnd_ = point;
        host_.HideBand();
        banding_ = false;
        bandUsed = true;
    }
    host_.FocusView();
    if (!hasItems()) return;
    const int count = source_->GetCount();
    const TKvItemHit hit = ItemAtPos(point.x, point.y);
    const int i = hit.index;
    // A band whose corners meet is a click, so pressing and releasing on a cell's margin selects
    // that cell.
    if (bandUsed && !(bandStart_ == bandEnd_)) {
        SelectInRect(bandRect());
        host_.HideEditor();
    } else if (i < 0) {
        currentSelected_ = currentItem_ = -1;
        // A plain click beside every cell clears the selection and ends a rename; held Shift
        // or Ctrl keep the selection, so a Ctrl-click that misses loses nothing.
        if (shift || ctrl) return;
        const bool hadSelection = source_->GetSelectedCount() > 0;
        host_.HideEditor();
        EndEdit();
        editIndex_ = -1;
        SelectOnly(-1);
        if (hadSelection) host_.OnSelectedChange();
        return;
    } else if (!ctrl) {
        // Shift without an anchor acts as a plain click.
        if (!shift || currentSelected_ == -1) {
            // A second click on the caption of the current item starts renaming it.
            if (!(options_ & voReadonly) && i == currentSelected_ && i != editIndex_ && hit.part == ipCaption)
                BeginEdit(i, false);
            else
                host_.HideEditor();
            SelectOnly(i);
        } else if (options_ & voMultiSelect) {
            // In the flowing layout SelectBlock does nothing, so a Shift-click there only moves
            // the anchor.
            SelectBlock(currentSelected_, i);
            host_.HideEditor();
        }
    } else if (options_ & voMultiSelect) {
        ToggleItem(i);
        host_.HideEditor();
    }
    // The anchor of Shift selection moves with every click, a Shift-click too.
    currentSelected_ = i >= 0 && i < count ? i : -1;
    currentItem_ = currentSelected_;
    // A rename this click did not keep open is committed.
    if (!host_.EditorVisible()) {
        EndEdit();
        editIndex_ = -1;
    }
    host_.OnSelectedChange();
}

void TKvImageGrid::DragOver(TKvPoint point) {
    // Hovering during a drag selects only the item under the pointer, and clears the selection off
    // every item.
    if (!(options_ & voDragSelect) || !source_) return;
    SelectOnly(ItemAtPos(point.x, point.y).index);
    host_.OnSelectedChange();
}

}  // namespace glyphary
