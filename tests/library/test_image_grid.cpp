/*
 * Drives TKvImageGrid through a CellsModel list and a Host that records every callback. Each test
 * calls mouse, key, scroll, paint and edit methods on the grid, then checks the model's selection
 * and captions, the host's scroll bar and repaint list, and its editor and band state. Most tests
 * use GridTest's 3-column view of 72 x 64 cells; the vmAll tests build their own model of uneven
 * cells. Every setup attaches the source and sizes the view before calling Refresh, and results
 * are read back through TopRow, TopIndex, MaxRow, ItemAtPos, GetItemPos and PaintFlow.
 */
#include <gtest/gtest.h>

#include <set>

#include "library/ImageGrid.h"

using namespace glyphary;

namespace {

// A model of cells of given sizes; content is the cell less the margins a document leaves.
class CellsModel : public TKvImageList2 {
public:
    // Defaults to vmWindows, which gives the uniform layout GridTest relies on; the vmAll tests
    // switch it to get rows of uneven cells.
    int mode = vmWindows;
    // Holds one size per item. GetCount and every per-item accessor index into it, so cells,
    // selected and captions are kept the same length.
    std::vector<TKvSize> cells;
    std::vector<bool> selected;
    std::vector<std::string> captions;

    // The default 72 x 64 is the cell size that the GridTest geometry and the OnImage helpers
    // assume.
    void Uniform(int count, int width = 72, int height = 64) { Cells(std::vector<TKvSize>(count, {width, height})); }
    // Replacing the cells clears the whole selection and renames every caption to item0, item1 and
    // so on, which the rename tests compare against.
    void Cells(std::vector<TKvSize> sizes) {
        cells = std::move(sizes);
        selected.assign(cells.size(), false);
        captions.assign(cells.size(), "");
        for (std::size_t i = 0; i < cells.size(); ++i) captions[i] = "item" + std::to_string(i);
    }
    // Collects the selected indices into an ordered set, so tests can compare a selection without
    // caring about order.
    std::set<int> Selection() const {
        std::set<int> out;
        for (std::size_t i = 0; i < selected.size(); ++i)
            if (selected[i]) out.insert(static_cast<int>(i));
        return out;
    }

    int GetCount() const override { return static_cast<int>(cells.size()); }
    // Counts by rebuilding the set each time, which is one pass over selected per call.
    int GetSelectedCount() const override { return static_cast<int>(Selection().size()); }
    // Using at() means an index past the current count throws std::out_of_range instead of reading
    // beyond the vector.
    bool GetSelected(int i) const override { return selected.at(static_cast<std::size_t>(i)); }
    void SetSelected(int i, bool v) override { selected.at(static_cast<std::size_t>(i)) = v; }
    std::string GetCaption(int i) const override { return captions.at(static_cast<std::size_t>(i)); }
    void SetCaption(int i, std::string_view text) override { captions.at(static_cast<std::size_t>(i)) = text; }
    int GetViewMode() const override { return mode; }
    // The last two values are the cell less 40 wide and 32 high. A 72 x 64 cell gives 32 x 32, and
    // a 100 x 80 cell gives 60 x 48, so each vmAll item gets content of its own size.
    TKvItemMetrics GetItemMetrics(int i) const override {
        const TKvSize c = cells.at(static_cast<std::size_t>(i));
        return {c.width, c.height, c.width - 40, c.height - 32};
    }
    void SelectAll() override { selected.assign(cells.size(), true); }
    void UnselectAll() override { selected.assign(cells.size(), false); }
};

// Keeps every host callback as plain state, so tests can assert what the grid asked its window to
// do; none of these methods call back into the grid.
struct Host : TKvImageGridHost {
    // InvalidateArea appends here, so tests clear it just before an action to see whether that
    // action repainted anything.
    std::vector<Rect> invalidated;
    bool barVisible = false;
    // Holds the last values passed to SetScrollBar; the scrolling tests expect barPosition to
    // equal TopRow after each step.
    int barMaximum = 0, barPosition = 0;
    bool editorVisible = false;
    // ShowEditor fills this, and EditorText returns it, so a test writes a new caption here to
    // simulate typing before a commit.
    std::string editorText;
    Rect editorArea;
    bool bandVisible = false;
    Rect band;
    int dragsStarted = 0, selectionEvents = 0;

    void InvalidateArea(const Rect& area) override { invalidated.push_back(area); }
    void SetScrollBar(bool visible, int maximum, int position) override {
        barVisible = visible;
        barMaximum = maximum;
        barPosition = position;
    }
    bool EditorVisible() const override { return editorVisible; }
    void ShowEditor(const std::string& text, const Rect& area) override {
        editorVisible = true;
        editorText = text;
        editorArea = area;
    }
    void HideEditor() override { editorVisible = false; }
    std::string EditorText() const override { return editorText; }
    // Focus requests are ignored, and no test checks them.
    void FocusView() override {}
    void ShowBand(const Rect& r) override {
        bandVisible = true;
        band = r;
    }
    void HideBand() override { bandVisible = false; }
    void StartDragOut() override { ++dragsStarted; }
    void OnSelectedChange() override { ++selectionEvents; }

    // Keeps only left edges: with TopIndex 0 they identify the column of each repainted cell (0,
    // 72 or 144).
    std::vector<int> InvalidatedLefts() const {
        std::vector<int> out;
        for (const Rect& r : invalidated) out.push_back(r.left);
        return out;
    }
};

// The grid of the worked example: 72 x 64 cells in a view 300 wide (bar 16) and 200 high,
// so 3 columns and 3 full rows.
struct GridTest : ::testing::Test {
    CellsModel model;
    Host host;
    // host is declared before grid, so it is constructed before grid's constructor receives it.
    TKvImageGrid grid{host};

    // Every GridTest case starts from 20 items at TopIndex 0: 7 rows, with the last row holding
    // items 18 and 19.
    void SetUp() override { Show(20); }
    // Reloads, reattaches and lays out. The 16-pixel bar is taken from the width, so 300 leaves
    // 284: 3 columns of 72 and a 68-pixel strip. A height of 200 shows 3 full rows (192 pixels)
    // plus 8 pixels of row 3.
    void Show(int count, int width = 300, int height = 200) {
        model.Uniform(count);
        grid.SetSource(&model);
        grid.SetViewSize(width, height, 16);
        grid.Refresh();
    }
    // A full left click is a press followed by a release at the same point. Modifiers are passed
    // only with the release, because MouseDown takes none.
    void Click(int x, int y, bool shift = false, bool ctrl = false) {
        grid.MouseDown(TKvMouseButton::Left, {x, y});
        grid.MouseUp(TKvMouseButton::Left, {x, y}, shift, ctrl);
    }
    // A point on the image, the caption or the empty part of the cell of item i (TopIndex 0).
    static TKvPoint OnImage(int i) { return {i % 3 * 72 + 30, i / 3 * 64 + 10}; }
    static TKvPoint OnCaption(int i) { return {i % 3 * 72 + 30, i / 3 * 64 + 50}; }
    // x 2 lies left of the image, so it hits the cell's empty part. All three formulas assume 3
    // columns and a top row of 0.
    static TKvPoint OnCellEdge(int i) { return {i % 3 * 72 + 2, i / 3 * 64 + 10}; }
};

}  // namespace

// The expected MaxRow values fit rows - 3 + 1, floored at 0. For example, 20 items make 7 rows, so
// 7 - 3 + 1 = 5; 9 or 7 items make 3 rows, giving 1; 6 items make 2 rows, giving 0. The bar is
// expected to show exactly when MaxRow is above 0.
TEST_F(GridTest, UniformLayout) {
    struct Case {
        int count;
        int maxRow;
        bool bar;
    } cases[] = {
        {20, 5, true},  // 7 rows, 3 of them fit
        {9, 1, true},   // everything fits, yet the last full row holds items
        {7, 1, true},  {6, 0, false}, {1, 0, false}, {0, 0, false},
    };
    for (const Case& c : cases) {
        Show(c.count);
        EXPECT_EQ(grid.MaxRow(), c.maxRow) << c.count;
        EXPECT_EQ(host.barVisible, c.bar) << c.count;
        EXPECT_EQ(grid.TopIndex(), 0);
    }
    Show(20);
    // A row maps to its first index as row times columns: 2 * 3 = 6.
    EXPECT_EQ(grid.RowToIndex(2), 6);
    EXPECT_EQ(grid.RowsOnPage(0), 3);
}

// With 20 items, ScrollTo(1) lands on row 4, one short of MaxRow 5, which Scroll(Bottom) does
// reach. With 9 items it lands on MaxRow 1 itself. In both cases TopIndex is TopRow times 3.
TEST_F(GridTest, ScrollToTheEndStopsOneRowShortOfMaxRow) {
    grid.ScrollTo(1);
    EXPECT_EQ(grid.TopRow(), 4);
    EXPECT_EQ(grid.TopIndex(), 12);
    Show(9);
    grid.ScrollTo(1);
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.TopIndex(), 3);
    EXPECT_EQ(host.barPosition, 1);
    grid.ScrollTo(0);
    EXPECT_EQ(grid.TopIndex(), 0);
}

// Refresh clamps a top row that now exceeds MaxRow: with 17 items, row 5 becomes 4 (index 12).
// When the old TopIndex 12 is no longer an item of an 11-item model, the top goes back to 0 rather
// than to the new MaxRow 2.
TEST_F(GridTest, LayoutKeepsTheTopRowWithinRange) {
    grid.Scroll(TKvScrollCode::Bottom);
    EXPECT_EQ(grid.TopIndex(), 15);
    model.Uniform(17);
    grid.Refresh();
    EXPECT_EQ(grid.MaxRow(), 4);
    EXPECT_EQ(grid.TopRow(), 4);
    EXPECT_EQ(grid.TopIndex(), 12);
    model.Uniform(11);
    grid.Refresh();
    EXPECT_EQ(grid.TopIndex(), 0) << "fewer items than the old top index";
    grid.Scroll(TKvScrollCode::Bottom);
    grid.SetViewSize(500, 200, 16);  // 6 columns: 14 items in 3 rows, all fit but the bar shows
    // With 11 items, 484 available pixels give 6 columns and 2 rows, so MaxRow falls to 0 and the
    // top row has to return to 0.
    grid.Refresh();
    EXPECT_EQ(grid.TopIndex(), 0);
}

// Positions are view pixels at TopIndex 0. In cell 0, y 2 is the empty cell, y 3 to 40 is image, y
// 50 is caption, and x 2 is empty cell. The point (100,70) is column 1, row 1, local (28,6), which
// is item 4's image. x 230 and x 283 fall in the strip right of column 2 and hit nothing. y 195 is
// in row 3, item 9, which shows for 8 pixels.
TEST_F(GridTest, HitTesting) {
    struct Case {
        int x, y;
        TKvItemHit expected;
    } cases[] = {
        {30, 10, {0, ipImage}},  {30, 50, {0, ipCaption}}, {2, 10, {0, ipCell}},
        {30, 2, {0, ipCell}},    {30, 3, {0, ipImage}},    {30, 41, {0, ipCell}},
        {100, 70, {4, ipImage}}, {170, 140, {8, ipImage}}, {230, 10, {}},  // the strip right of the last full column
        {283, 100, {}},          {10, 195, {9, ipCell}},  // the partly visible row below the last full one
    };
    for (const Case& c : cases) EXPECT_EQ(grid.ItemAtPos(c.x, c.y), c.expected) << c.x << "," << c.y;

    grid.Scroll(TKvScrollCode::LineDown);
    // After one line down, row 1 is at the top, so the same point now names item 3.
    EXPECT_EQ(grid.ItemAtPos(30, 10).index, 3);
    Show(4);
    // (150,70) is column 2, row 1, which would be index 5, past the four items.
    EXPECT_EQ(grid.ItemAtPos(150, 70).index, -1) << "past the last item";
    grid.SetSource(nullptr);
    // With no source attached, every point misses.
    EXPECT_EQ(grid.ItemAtPos(30, 10).index, -1);
}

// PaintFlow calls the painter for each placed item, starting at TopIndex, and returns one past the
// last placed index. Here it draws 0 to 12 and returns 13; at the bottom it draws 15 to 19 and
// returns 20. Row 3 holds items 9 to 11, and item 12 opens row 4, which lies wholly below the
// view, yet it is still placed.
TEST_F(GridTest, PaintFlowDrawsFromTheTopRowDown) {
    std::vector<int> drawn;
    int stop = grid.PaintFlow([&](int i, const Rect&) { drawn.push_back(i); });
    // Row 3 is partly visible; the item that wraps below it is the last one placed.
    EXPECT_EQ(drawn.front(), 0);
    EXPECT_EQ(drawn.back(), 12);
    EXPECT_EQ(stop, 13);

    grid.Scroll(TKvScrollCode::Bottom);
    drawn.clear();
    stop = grid.PaintFlow([&](int i, const Rect& cell) {
        drawn.push_back(i);
        if (i == 16) {
            EXPECT_EQ(cell.left, 72);
        }
    });
    EXPECT_EQ(drawn, (std::vector<int>{15, 16, 17, 18, 19}));
    EXPECT_EQ(stop, 20);
    // Item 14 is above the top row, so it has no position. Item 19 sits in column 1 of the second
    // visible row, at (72,64).
    EXPECT_FALSE(grid.GetItemPos(14));
    ASSERT_TRUE(grid.GetItemPos(19));
    EXPECT_EQ(*grid.GetItemPos(19), (TKvPoint{72, 64}));
}

// At a view height of 150 only 2 full rows show. For top rows 0, 1 and 2, each item PaintFlow
// places must report the same top-left through GetItemPos, and each unplaced item must report
// none.
TEST_F(GridTest, ItemPositionsMatchThePaintFlow) {
    for (int top : {0, 1, 2}) {
        Show(20, 300, 150);
        for (int r = 0; r < top; ++r) grid.Scroll(TKvScrollCode::LineDown);
        // Entries left empty mark the items the painter never saw.
        std::vector<std::optional<TKvPoint>> painted(20);
        grid.PaintFlow([&](int i, const Rect& cell) { painted[i] = TKvPoint{cell.left, cell.top}; });
        for (int i = 0; i < 20; ++i) EXPECT_EQ(grid.GetItemPos(i), painted[i]) << "item " << i << " top row " << top;
    }
}

// Each step starts where the previous one left off. With 3 full rows a page is 3 rows, each wheel
// notch moves one row (positive values scroll up), and Ctrl+Left or any move past either end
// leaves the top unchanged. Thumb values beyond MaxRow 5 are clamped to it.
TEST_F(GridTest, ScrollingByKeysWheelAndBar) {
    struct Step {
        const char* what;
        std::function<void(TKvImageGrid&)> act;
        int topRow;
    } steps[] = {
        {"Ctrl+Up at the top", [](TKvImageGrid& g) { g.KeyDown(TKvGridKey::Up, false, true); }, 0},
        {"Ctrl+Down", [](TKvImageGrid& g) { g.KeyDown(TKvGridKey::Down, false, true); }, 1},
        {"page down", [](TKvImageGrid& g) { g.KeyDown(TKvGridKey::PageDown, false, false); }, 4},
        {"page down stops at MaxRow", [](TKvImageGrid& g) { g.KeyDown(TKvGridKey::PageDown, false, false); }, 5},
        {"line down at MaxRow", [](TKvImageGrid& g) { g.Scroll(TKvScrollCode::LineDown); }, 5},
        {"Ctrl+Left", [](TKvImageGrid& g) { g.KeyDown(TKvGridKey::Left, false, true); }, 5},
        {"wheel up", [](TKvImageGrid& g) { g.Wheel(2); }, 3},
        {"page up", [](TKvImageGrid& g) { g.KeyDown(TKvGridKey::PageUp, false, false); }, 0},
        {"Ctrl+End", [](TKvImageGrid& g) { g.KeyDown(TKvGridKey::End, false, true); }, 5},
        {"Ctrl+Home", [](TKvImageGrid& g) { g.KeyDown(TKvGridKey::Home, false, true); }, 0},
        {"wheel down", [](TKvImageGrid& g) { g.Wheel(-1); }, 1},
        {"thumb", [](TKvImageGrid& g) { g.Scroll(TKvScrollCode::Thumb, 4); }, 4},
        {"thumb past the end", [](TKvImageGrid& g) { g.Scroll(TKvScrollCode::Thumb, 99); }, 5},
    };
    for (const Step& s : steps) {
        const int before = grid.TopIndex();
        host.invalidated.clear();
        s.act(grid);
        EXPECT_EQ(grid.TopRow(), s.topRow) << s.what;
        EXPECT_EQ(grid.TopIndex(), s.topRow * 3) << s.what;
        EXPECT_EQ(host.barPosition, s.topRow) << s.what;
        // A step that leaves TopIndex unchanged must invalidate nothing, and a step that moves it
        // must invalidate something.
        EXPECT_EQ(host.invalidated.empty(), before == grid.TopIndex()) << s.what << ": repaint only on a change";
    }
}

// With no items MaxRow is 0, so line and wheel scrolls keep row 0 and the bar stays hidden.
TEST_F(GridTest, ScrollingAnEmptyModelDoesNothing) {
    Show(0);
    grid.Scroll(TKvScrollCode::LineDown);
    grid.Wheel(-3);
    EXPECT_EQ(grid.TopRow(), 0);
    EXPECT_FALSE(host.barVisible);
}

// Row 2 holds 150 + 72 = 222 pixels. Each row is as tall as its tallest cell, so the rows are 80,
// 100 and 64 high, and item 3 starts at y 80.
TEST(ImageGridAllMode, RowsBreakBeforeTheCellThatWouldPassTheEdge) {
    CellsModel model;
    model.mode = vmAll;
    // Available width 284: 100 + 100 + 84 ends exactly at the edge and stays on row 0; the
    // 250-wide cell is alone on row 1.
    model.Cells({{100, 64}, {100, 80}, {84, 64}, {250, 100}, {150, 64}, {72, 48}});
    Host host;
    TKvImageGrid grid(host);
    grid.SetSource(&model);
    grid.SetViewSize(300, 150, 16);
    grid.Refresh();
    EXPECT_EQ(grid.RowStarts(), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(grid.MaxRow(), 2);
    EXPECT_TRUE(host.barVisible);
    EXPECT_EQ(grid.RowToIndex(1), 3);
    EXPECT_EQ(grid.RowsOnPage(0), 2) << "80 + 100 passes 150: the partly visible row counts";
    // Row 1 (100) plus row 2 (64) also passes 150, so RowsOnPage(1) is 2; row 2 is the last row,
    // so RowsOnPage(2) is 1.
    EXPECT_EQ(grid.RowsOnPage(1), 2);
    EXPECT_EQ(grid.RowsOnPage(2), 1);

    EXPECT_EQ(grid.GetItemPos(2), (TKvPoint{200, 0})) << "painted where the layout put it";
    EXPECT_EQ(grid.GetItemPos(3), (TKvPoint{0, 80}));

    struct Case {
        int x, y;
        int index;
    } cases[] = {
        {50, 10, 0},  {150, 70, 1},  {250, 10, 2}, {290, 10, -1}, {270, 120, 3},  // a row of one cell is hit at any x
        {10, 149, 3}, {10, 200, -1},
    };
    // (270,120) lies right of item 3's 250 pixels but still hits it, because item 3 is alone on
    // its row. (290,10) is past the 284 edge, and (10,200) is below the 150-high view.
    for (const Case& c : cases) EXPECT_EQ(grid.ItemAtPos(c.x, c.y).index, c.index) << c.x << "," << c.y;
    EXPECT_EQ(grid.ItemAtPos(10, 2).part, ipCell);
    // Item 1 spans x 100 to 200 and has 60 x 48 content, so (125,45) is local point (25,45), which
    // falls on its image.
    EXPECT_EQ(grid.ItemAtPos(125, 45).part, ipImage) << "the part test uses the item's own metrics";

    // One line down puts row 1 (100 high) at y 0, so y 120 falls in row 2 and names item 4. A page
    // down from row 1 would pass row 2, the MaxRow, so it stops there with TopIndex 4.
    grid.Scroll(TKvScrollCode::LineDown);
    EXPECT_EQ(grid.TopIndex(), 3);
    EXPECT_EQ(grid.ItemAtPos(10, 120).index, 4);
    grid.Scroll(TKvScrollCode::PageDown);
    EXPECT_EQ(grid.TopIndex(), 4);

    // A wider view joins rows; the row holding the old top item comes to the top.
    grid.SetViewSize(700, 150, 16);
    // In 684 pixels, 100 + 100 + 84 + 250 + 150 ends exactly at the edge, so five cells share row
    // 0 and item 5 starts row 1. The old top item 4 is now in row 0, so TopIndex becomes 0.
    grid.UpdateLayout();
    EXPECT_EQ(grid.RowStarts(), (std::vector<int>{0, 5}));
    EXPECT_EQ(grid.TopIndex(), 0);
    EXPECT_EQ(grid.MaxRow(), 1);

    // Item 0 is set directly so the test can see that SelectBlock leaves the existing selection as
    // it is in this mode.
    model.selected[0] = true;
    grid.SelectBlock(0, 5);
    EXPECT_EQ(model.Selection(), (std::set<int>{0})) << "no block selection in this mode";
}

// A Shift-click on item 8 with anchor 1 selects the rectangle of rows 0 to 2 and columns 1 to 2,
// dropping item 0, which was set outside it. SelectBlock takes its corners in either order: (8,1)
// repeats the same block, and (2,6) spans columns 0 to 2.
TEST_F(GridTest, ShiftClickSelectsARectangleOfTheGrid) {
    Click(OnImage(1).x, OnImage(1).y);
    model.selected[0] = true;
    Click(OnImage(8).x, OnImage(8).y, true);
    EXPECT_EQ(model.Selection(), (std::set<int>{1, 2, 4, 5, 7, 8}));
    EXPECT_EQ(grid.CurrentSelected(), 8) << "the anchor moves with a Shift-click";
    grid.SelectBlock(8, 1);
    EXPECT_EQ(model.Selection(), (std::set<int>{1, 2, 4, 5, 7, 8}));
    grid.SelectBlock(2, 6);
    EXPECT_EQ(model.Selection(), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// One key event. shift and ctrl default to off, so a case can list plain keys by name.
struct KeyPress {
    TKvGridKey key;
    bool shift = false;
    bool ctrl = false;
};

// Keys on the 3-column grid of 20 items (rows 0-6, the last holding 18 and 19), each case
// from a fresh view; `start` is clicked first (-1: nothing).
TEST(ImageGridKeys, MoveTheCurrentIconAndExtendWithShift) {
    using K = TKvGridKey;
    const KeyPress left{K::Left}, right{K::Right}, up{K::Up}, down{K::Down}, home{K::Home}, end{K::End};
    const KeyPress sLeft{K::Left, true}, sRight{K::Right, true}, sDown{K::Down, true};
    // current is CurrentItem, anchor is CurrentSelected, and topRow is also the expected bar
    // position. Down from 7 (row 2) reaches 10 on row 3, which needs top row 1 to show fully. End
    // reaches 19 on row 6 with top row 6 - 3 + 1 = 4. Four Downs from 8 pass 11, 14 and 17, then
    // take 19, because the last row has no column 2.
    struct Case {
        const char* what;
        int start;
        std::vector<KeyPress> keys;
        int current;
        std::set<int> selection;
        int anchor;
        int topRow;
    } cases[] = {
        {"Right", 4, {right}, 5, {5}, 5, 0},
        {"Right at a row end goes on to the next row", 2, {right}, 3, {3}, 3, 0},
        {"Left at the first icon stays", 0, {left}, 0, {0}, 0, 0},
        {"Up on the first row stays", 1, {up}, 1, {1}, 1, 0},
        {"Down below the last full row scrolls it into view", 7, {down}, 10, {10}, 10, 1},
        {"Down above the short last row's gap takes its last icon", 8, {down, down, down, down}, 19, {19}, 19, 4},
        {"Down on the last row stays", 8, {end, down}, 19, {19}, 19, 4},
        {"End shows the last icon", 0, {end}, 19, {19}, 19, 4},
        {"Up above the top row scrolls back", 0, {end, up, up, up}, 10, {10}, 10, 3},
        {"Home", 5, {end, home}, 0, {0}, 0, 0},
        {"the first move without a current icon takes the first in view", -1, {down}, 0, {0}, 0, 0},
        {"Shift without an anchor selects one", -1, {sRight}, 0, {0}, 0, 0},
        {"Shift grows a block from the anchor", 1, {sRight, sDown}, 5, {1, 2, 4, 5}, 1, 0},
        {"Shift back toward the anchor shrinks it", 1, {sRight, sDown, sLeft}, 4, {1, 4}, 1, 0},
        {"Shift makes a block of the grid, not a run", 2, {sDown, sLeft}, 4, {1, 2, 4, 5}, 2, 0},
        {"a plain move after Shift starts afresh", 1, {sRight, sDown, right}, 6, {6}, 6, 0},
        {"Ctrl+Down scrolls and keeps the selection", 4, {{K::Down, false, true}}, 4, {4}, 4, 1},
        {"Ctrl+End scrolls to the bottom", 4, {{K::End, false, true}}, 4, {4}, 4, 5},
        {"Page Down scrolls and keeps the selection", 4, {{K::PageDown, true}}, 4, {4}, 4, 3},
    };
    // Each case builds its own model, host and grid, so nothing carries over. The first click
    // lands on start's image, using the same formula as OnImage.
    for (const Case& c : cases) {
        CellsModel model;
        model.Uniform(20);
        Host host;
        TKvImageGrid grid(host);
        grid.SetSource(&model);
        grid.SetViewSize(300, 200, 16);
        grid.Refresh();
        if (c.start >= 0) {
            const TKvPoint p{c.start % 3 * 72 + 30, c.start / 3 * 64 + 10};
            grid.MouseDown(TKvMouseButton::Left, p);
            grid.MouseUp(TKvMouseButton::Left, p, false, false);
        }
        // With anchor 2, Shift+Down to 5 and Shift+Left to 4 select columns 1 and 2 of rows 0 and
        // 1, giving {1, 2, 4, 5}, not the run 2 to 4. Page Down with Shift still scrolls three
        // rows and keeps the selection.
        for (const KeyPress& k : c.keys) grid.KeyDown(k.key, k.shift, k.ctrl);
        EXPECT_EQ(grid.CurrentItem(), c.current) << c.what;
        EXPECT_EQ(model.Selection(), c.selection) << c.what;
        EXPECT_EQ(grid.CurrentSelected(), c.anchor) << c.what;
        EXPECT_EQ(grid.TopRow(), c.topRow) << c.what;
        EXPECT_EQ(host.barPosition, c.topRow) << c.what;
    }
}

// Two caption clicks on item 4 open the editor. Right then commits the typed text and moves to
// item 5, raising exactly one selection event; scrolling keys raise none.
TEST_F(GridTest, KeyMovesTellTheSelectionChangeAndEndARename) {
    Click(OnCaption(4).x, OnCaption(4).y);
    Click(OnCaption(4).x, OnCaption(4).y);
    ASSERT_TRUE(host.editorVisible);
    host.editorText = "renamed";
    const int events = host.selectionEvents;
    grid.KeyDown(TKvGridKey::Right, false, false);
    EXPECT_FALSE(host.editorVisible);
    EXPECT_EQ(model.captions[4], "renamed") << "moving on commits like a click elsewhere";
    EXPECT_EQ(grid.EditIndex(), -1);
    EXPECT_EQ(host.selectionEvents, events + 1);
    grid.KeyDown(TKvGridKey::PageDown, false, false);
    grid.KeyDown(TKvGridKey::Down, false, true);
    EXPECT_EQ(host.selectionEvents, events + 1) << "scrolling keys leave the selection alone";

    // Uniform(3) clears the selection and leaves the grid's current item at 5, past the 3 items.
    // Right therefore starts again from item 0 and raises one more event. With no items, Shift+End
    // raises nothing, so the count stays at events + 2.
    model.Uniform(3);
    grid.Refresh();
    grid.KeyDown(TKvGridKey::Right, false, false);
    EXPECT_EQ(grid.CurrentItem(), 0) << "a current icon gone with a shrunk document starts afresh";
    Show(0);
    grid.KeyDown(TKvGridKey::End, true, false);
    EXPECT_EQ(host.selectionEvents, events + 2) << "nothing to move to";
}

// The page is 150 high, so row 1 (y 80 to 180) cannot show fully from top row 0, and moving onto
// item 3 makes row 1 the top row. Down from item 1 (x 100 to 200, centre 150) reaches 3, the only
// cell of row 1. Down from 3 (centre 125) picks 4, which spans x 0 to 150, and Up from 3 picks 1.
// Shift+Down here selects the index run 0 to 3.
TEST(ImageGridAllMode, UpAndDownFollowTheCellCentreAcrossUnevenRows) {
    CellsModel model;
    model.mode = vmAll;
    // Rows {0, 1, 2}, {3} and {4, 5}, as in the layout test; 80 + 100 does not fit in 150.
    model.Cells({{100, 64}, {100, 80}, {84, 64}, {250, 100}, {150, 64}, {72, 48}});
    struct Case {
        const char* what;
        int start;
        std::vector<KeyPress> keys;
        int current;
        std::set<int> selection;
        int topRow;
    } cases[] = {
        {"down to a row of one", 1, {{TKvGridKey::Down}}, 3, {3}, 1},
        {"down to the cell under the centre", 1, {{TKvGridKey::Down}, {TKvGridKey::Down}}, 4, {4}, 2},
        {"up to the cell over the centre", 2, {{TKvGridKey::Down}, {TKvGridKey::Up}}, 1, {1}, 0},
        {"up from a short row's end", 2, {{TKvGridKey::End}, {TKvGridKey::Up}}, 3, {3}, 1},
        {"Shift selects the run of icons", 0, {{TKvGridKey::Down, true}}, 3, {0, 1, 2, 3}, 1},
    };
    // The model is shared across cases and only unselected between them; each grid is new. The
    // click lands 5 pixels inside the start cell's top-left corner, taken from GetItemPos at top
    // row 0.
    for (const Case& c : cases) {
        model.UnselectAll();
        Host host;
        TKvImageGrid grid(host);
        grid.SetSource(&model);
        grid.SetViewSize(300, 150, 16);
        grid.Refresh();
        const TKvPoint p = *grid.GetItemPos(c.start);
        grid.MouseDown(TKvMouseButton::Left, {p.x + 5, p.y + 5});
        grid.MouseUp(TKvMouseButton::Left, {p.x + 5, p.y + 5}, false, false);
        ASSERT_EQ(model.Selection(), (std::set<int>{c.start})) << c.what;
        for (const KeyPress& k : c.keys) grid.KeyDown(k.key, k.shift, k.ctrl);
        EXPECT_EQ(grid.CurrentItem(), c.current) << c.what;
        EXPECT_EQ(model.Selection(), c.selection) << c.what;
        EXPECT_EQ(grid.TopRow(), c.topRow) << c.what;
    }
}

// A cell is taken when the band holds its centre, edges included. Cell 0's centre is (36,32), so a
// band from the origin reaching (36,32) takes it, while one only 30 high does not. Centres sit at
// x 36, 108, 180 and y 32, 96, 160; row 3's centre at y 224 lies outside a band ending at 200. The
// band replaces the selection, clearing the preset items 10 and 19.
TEST_F(GridTest, RubberBandSelectsCellsWhoseCentreItEncloses) {
    struct Case {
        const char* what;
        Rect band;
        std::set<int> expected;
    } cases[] = {
        {"half a cell, centre outside", {0, 0, 40, 30}, {}},
        {"centre on the edge", {0, 0, 36, 32}, {0}},
        {"two rows of three", {30, 20, 220, 130}, {0, 1, 2, 3, 4, 5}},
        {"the partly visible row never", {0, 0, 284, 200}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        model.selected.assign(20, false);
        model.selected[19] = model.selected[10] = true;
        grid.SelectInRect(c.band);
        EXPECT_EQ(model.Selection(), c.expected) << c.what;
    }
    // After one line down, item 3's cell is at the origin, so the same small band takes item 3 and
    // clears item 0.
    grid.Scroll(TKvScrollCode::LineDown);
    model.selected[0] = true;
    grid.SelectInRect({0, 0, 40, 40});
    EXPECT_EQ(model.Selection(), (std::set<int>{3})) << "items above the top row are unselected";
}

// Pressing at (2,10), on the empty part of cell 0, starts a band; moving to (100,100) reports it
// with left 2 and width 98. Releasing at (250,150) encloses the centres of rows 0 and 1 (y 160 is
// outside). Because the release hits no cell, the anchor becomes -1, and one selection event
// covers the whole gesture.
TEST_F(GridTest, RubberBandThroughTheMouse) {
    grid.MouseDown(TKvMouseButton::Left, OnCellEdge(0));
    EXPECT_TRUE(grid.Banding());
    grid.MouseMove({100, 100}, true);
    EXPECT_TRUE(host.bandVisible);
    EXPECT_EQ(host.band.left, 2);
    EXPECT_EQ(host.band.width, 98);
    grid.MouseUp(TKvMouseButton::Left, {250, 150}, false, false);  // beside every cell
    EXPECT_FALSE(host.bandVisible);
    EXPECT_FALSE(grid.Banding());
    EXPECT_EQ(model.Selection(), (std::set<int>{0, 1, 2, 3, 4, 5})) << "released outside every cell";
    EXPECT_EQ(grid.CurrentSelected(), -1);
    EXPECT_EQ(host.selectionEvents, 1);

    // Pressing on an item's empty area starts a band too; Ctrl has no effect on it.
    model.selected[10] = true;
    grid.MouseDown(TKvMouseButton::Left, OnCellEdge(4));
    EXPECT_TRUE(grid.Banding());
    grid.MouseMove({200, 170}, true);
    grid.MouseUp(TKvMouseButton::Left, {200, 170}, false, true);
    // From (74,74) to (200,170) the band encloses centres at x 108 and 180 and y 96 and 160, so it
    // selects {4, 5, 7, 8}. The preset item 10 is cleared even with Ctrl held.
    EXPECT_EQ(model.Selection(), (std::set<int>{4, 5, 7, 8}));
}

// Event counts: a plain click raises 1, and each Ctrl toggle raises one more, reaching 3. A
// Ctrl-click on the strip beside the cells keeps the selection and raises nothing but clears the
// anchor. A plain miss raises an event only when it clears something.
TEST_F(GridTest, ClickRules) {
    Click(OnImage(4).x, OnImage(4).y);
    EXPECT_EQ(model.Selection(), (std::set<int>{4}));
    EXPECT_EQ(grid.CurrentSelected(), 4);
    EXPECT_EQ(host.selectionEvents, 1);

    Click(OnImage(6).x, OnImage(6).y, false, true);
    EXPECT_EQ(model.Selection(), (std::set<int>{4, 6}));
    Click(OnImage(4).x, OnImage(4).y, false, true);
    EXPECT_EQ(model.Selection(), (std::set<int>{6}));

    Click(250, 20, false, true);  // beside every cell, with Ctrl
    EXPECT_EQ(model.Selection(), (std::set<int>{6})) << "a Ctrl-click that misses keeps the selection";
    EXPECT_EQ(grid.CurrentSelected(), -1);
    EXPECT_EQ(host.selectionEvents, 3) << "no event";
    Click(250, 20);
    EXPECT_TRUE(model.Selection().empty()) << "a plain click beside every cell clears the selection";
    EXPECT_EQ(host.selectionEvents, 4);
    Click(250, 20);
    EXPECT_EQ(host.selectionEvents, 4) << "nothing left to clear, nobody told";

    Click(OnImage(2).x, OnImage(2).y, true);
    EXPECT_EQ(model.Selection(), (std::set<int>{2})) << "Shift without an anchor selects one";

    Click(OnCellEdge(7).x, OnCellEdge(7).y);
    EXPECT_EQ(model.Selection(), (std::set<int>{7})) << "the empty part of a cell selects its item";

    // SetOptions replaces the whole option set, so voDragOut alone drops voMultiSelect, which the
    // earlier Ctrl and Shift clicks used. Both following clicks therefore leave {7}.
    grid.SetOptions(voDragOut);
    Click(OnImage(1).x, OnImage(1).y, false, true);
    Click(OnImage(8).x, OnImage(8).y, true);
    EXPECT_EQ(model.Selection(), (std::set<int>{7})) << "no Ctrl or Shift selection without voMultiSelect";
}

// Item 0 loses its selection while item 1 keeps it, and both cells, at left 0 and 72 on row 0, are
// expected to be invalidated. Item 18 also changes but sits on row 6, off the page, so no area is
// sent for it.
TEST_F(GridTest, SelectingRepaintsOnlyVisibleCellsThatChange) {
    model.selected[0] = model.selected[1] = model.selected[18] = true;
    host.invalidated.clear();
    grid.SelectOnly(1);
    EXPECT_EQ(model.Selection(), (std::set<int>{1}));
    EXPECT_EQ(host.InvalidatedLefts(), (std::vector<int>{0, 72}));
    for (const Rect& r : host.invalidated) EXPECT_EQ(r.top, 0);

    host.invalidated.clear();
    // Item 19 is on row 6, below the page, so toggling it repaints nothing.
    grid.ToggleItem(19);
    EXPECT_TRUE(host.invalidated.empty()) << "item 19 is not painted";
}

// Rename needs a caption click on the item that is already current: the first caption click only
// selects, an image click opens nothing, and the next caption click opens the editor. For item 4's
// cell at (72,64), the editor sits 6 pixels in, with its top at 64 + 64 - 21 = 107, and is 60
// wide, 12 less than the cell.
TEST_F(GridTest, SecondClickOnTheCurrentCaptionRenames) {
    Click(OnCaption(4).x, OnCaption(4).y);
    EXPECT_FALSE(host.editorVisible) << "the first click only selects";
    Click(OnImage(4).x, OnImage(4).y);
    EXPECT_FALSE(host.editorVisible) << "a click on the image does not rename";
    Click(OnCaption(4).x, OnCaption(4).y);
    ASSERT_TRUE(host.editorVisible);
    EXPECT_EQ(grid.EditIndex(), 4);
    EXPECT_EQ(host.editorText, "item4");
    EXPECT_EQ(host.editorArea.left, 72 + 6);
    EXPECT_EQ(host.editorArea.top, 64 + 64 - 21);
    EXPECT_EQ(host.editorArea.width, 60);

    host.editorText = "renamed";
    Click(OnImage(0).x, OnImage(0).y);  // a click elsewhere commits
    EXPECT_FALSE(host.editorVisible);
    EXPECT_EQ(model.captions[4], "renamed");
    EXPECT_EQ(grid.EditIndex(), -1);

    // With voReadonly, a caption click on the current item 0 opens no editor.
    grid.SetOptions(voMultiSelect | voReadonly);
    Click(OnCaption(0).x, OnCaption(0).y);
    EXPECT_FALSE(host.editorVisible) << "read-only views do not rename";
}

// CommitEdit closes the editor whether or not the text changed, and writes the host's EditorText
// into the caption. CancelEdit closes it and resets EditIndex to -1, after which EndEdit has
// nothing to write, so item 5 keeps its name.
TEST_F(GridTest, EditorKeys) {
    grid.BeginEdit(3, true);
    host.editorText = "item3";
    grid.CommitEdit();
    EXPECT_FALSE(host.editorVisible) << "Enter without a change still closes the editor";
    EXPECT_EQ(model.captions[3], "item3");

    grid.BeginEdit(3, true);
    host.editorText = "new";
    grid.CommitEdit();
    EXPECT_EQ(model.captions[3], "new");

    grid.BeginEdit(5, true);
    host.editorText = "discarded";
    grid.CancelEdit();
    EXPECT_FALSE(host.editorVisible);
    EXPECT_EQ(grid.EditIndex(), -1);
    grid.EndEdit();
    EXPECT_EQ(model.captions[5], "item5");
}

// FinishPaint receives PaintFlow's stop index. The editor survives a paint while item 1 is still
// placed, and is hidden once its row has scrolled above the top.
TEST_F(GridTest, EditorGoesWhenItsItemScrollsOut) {
    grid.BeginEdit(1, true);
    grid.FinishPaint(grid.PaintFlow([](int, const Rect&) {}));
    EXPECT_TRUE(host.editorVisible);
    grid.Scroll(TKvScrollCode::LineDown);
    grid.FinishPaint(grid.PaintFlow([](int, const Rect&) {}));
    EXPECT_FALSE(host.editorVisible);
}

// The threshold is per axis and strict: 10 pixels on both axes is not enough, and 11 on one axis
// is. Moves count only with the left button reported down, and once started a drag is reported
// only once until DragOutFinished. PrepareDrag is true only while something is selected.
TEST_F(GridTest, DragStartsAfterMoreThanTenPixels) {
    Click(OnImage(4).x, OnImage(4).y);
    const TKvPoint p = OnImage(4);
    grid.MouseDown(TKvMouseButton::Left, p);
    EXPECT_TRUE(grid.PrepareDrag());
    grid.MouseMove({p.x + 10, p.y - 10}, true);
    EXPECT_EQ(host.dragsStarted, 0);
    grid.MouseMove({p.x, p.y + 11}, false);
    EXPECT_EQ(host.dragsStarted, 0) << "only with the left button down";
    grid.MouseMove({p.x + 11, p.y}, true);
    EXPECT_EQ(host.dragsStarted, 1);
    EXPECT_TRUE(grid.Dragging());
    grid.MouseMove({p.x + 30, p.y}, true);
    EXPECT_EQ(host.dragsStarted, 1);
    grid.DragOutFinished();
    EXPECT_FALSE(grid.Dragging());

    // A press, a 20-pixel move and a release form a drag, so the release raises no selection
    // event.
    const int events = host.selectionEvents;
    grid.MouseDown(TKvMouseButton::Left, p);
    grid.MouseMove({p.x + 20, p.y}, true);
    grid.MouseUp(TKvMouseButton::Left, {p.x + 20, p.y}, false, false);
    EXPECT_EQ(host.selectionEvents, events) << "the release that ends a drag is no click";

    model.UnselectAll();
    grid.MouseDown(TKvMouseButton::Left, p);
    EXPECT_FALSE(grid.PrepareDrag()) << "nothing selected, nothing to drag";
}

// DragOver acts only once voDragSelect is added to the current options. It then selects just the
// item under the point, raising one event, and clears the selection over empty space.
TEST_F(GridTest, DraggingOverSelectsTheItemUnderThePointer) {
    model.selected[0] = true;
    grid.DragOver(OnImage(5));
    EXPECT_EQ(model.Selection(), (std::set<int>{0})) << "only with voDragSelect";
    grid.SetOptions(grid.Options() | voDragSelect);
    grid.DragOver(OnImage(5));
    EXPECT_EQ(model.Selection(), (std::set<int>{5}));
    EXPECT_EQ(host.selectionEvents, 1);
    grid.DragOver({250, 20});
    EXPECT_TRUE(model.Selection().empty());
}
