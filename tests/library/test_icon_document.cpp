/*
 * Checks TGyIconList2, the view document over a TKvIconList. It keeps the display order for each
 * sort mode, selection flags with their count, deletion with a one-level undelete, and captions
 * that are UTF-8 outside and GBK inside. It also works out cell metrics, drawing and hints for
 * each view mode and the caption colours. Drawing is checked through RecordingCanvas, which logs
 * each fill, image, line, text and outline with its rectangle. A last case covers ImageForDensity,
 * which picks the image to draw on dense screens.
 */
#include <gtest/gtest.h>

#include "core/Gbk.h"
#include "library/IconDocument.h"
#include "library/RecordingCanvas.h"
#include "support/IconFixtures.h"

using namespace glyphary;
using testsupport::CanvasCall;
using testsupport::makeIcon;
using testsupport::RecordingCanvas;

namespace {

struct WantedIcon {
    // The name is taken as GBK bytes, exactly as the icon will store it.
    std::string name;
    std::vector<ImageFormat> formats;
};

// A list and a document over it; icons are named by GBK bytes.
struct Library {
    TKvIconList list;
    TGyIconList2 doc;

    explicit Library(const std::vector<WantedIcon>& icons) {
        int seed = 0;
        for (const WantedIcon& wanted : icons) {
            auto icon = std::make_unique<TKvIcon>();
            for (const ImageFormat& f : wanted.formats)
                icon->AddImage(testsupport::iconBlock(f.width, f.height, f.bitCount, seed++));
            icon->SetName(wanted.name);
            list.Add(std::move(icon));
        }
        // The list is marked unmodified after filling, so a Modified check sees only what the
        // document did.
        list.SetModified(false);
        // The document is attached last, after the list is filled, so its view covers every icon.
        doc.SetIconList(&list);
    }

    std::string order() const {
        std::string out;
        // Names are joined with commas in display order, which the sort and delete cases compare
        // against.
        for (int i = 0; i < doc.GetCount(); ++i) out += (out.empty() ? "" : ",") + doc.GetIcon(i)->Name();
        return out;
    }
};

// k32 is the single-image format that named icons get when the formats do not matter.
const std::vector<ImageFormat> k32 = {{32, 32, 8}};

std::vector<WantedIcon> namedIcons(std::initializer_list<const char*> names) {
    std::vector<WantedIcon> icons;
    for (const char* name : names) icons.push_back({name, k32});
    return icons;
}

}  // namespace

TEST(IconDocument, EmptyDocument) {
    TKvIconList list;
    TGyIconList2 doc;
    // The view mode and colours have defaults before any list is attached.
    EXPECT_EQ(doc.GetViewMode(), vmWindows);
    EXPECT_EQ(doc.BackColor(), clWhite);
    EXPECT_EQ(doc.TextColor(), clBlack);
    doc.SetIconList(&list);
    EXPECT_EQ(doc.GetCount(), 0);
    EXPECT_EQ(doc.GetFormatCount(), 0);
    EXPECT_TRUE(doc.GetSelectedIndices().empty());
    // Selecting, deleting and undeleting on an empty list must change nothing and must not fail.
    doc.SelectAll();
    doc.DeleteSelected();
    doc.Undelete();
    EXPECT_EQ(doc.GetCount(), 0);
    EXPECT_EQ(doc.GetDeletedCount(), 0);
}

TEST(IconDocument, FormatsAreDistinctInOrderOfFirstAppearance) {
    Library lib({{"a", {{32, 32, 8}, {16, 16, 4}}}, {"b", {{16, 16, 4}, {48, 48, 32}, {32, 32, 8}}}, {"c", {}}});
    ASSERT_EQ(lib.doc.GetFormatCount(), 3);
    EXPECT_EQ(lib.doc.GetFormat(0), (TGyIconFormat{32, 32, 8}));
    EXPECT_EQ(lib.doc.GetFormat(1), (TGyIconFormat{16, 16, 4}));
    EXPECT_EQ(lib.doc.GetFormat(2), (TGyIconFormat{48, 48, 32}));

    // The list is changed without the document, so the view and the format table are both rebuilt:
    // only a's two formats remain, since c has no images.
    lib.list.Delete(1);
    lib.doc.Rebuild(smNone);
    lib.doc.RebuildFormats();
    EXPECT_EQ(lib.doc.GetFormatCount(), 2);
}

TEST(IconDocument, AddItemsAppendsUnselectedAndStopsAtTheListEnd) {
    Library lib(namedIcons({"a", "b"}));
    lib.doc.SelectAll();
    lib.list.Add(std::make_unique<TKvIcon>(makeIcon({{16, 16, 4}})));
    // AddItems(2, 10) asks for ten items from list position 2, but the list ends after one, so one
    // is added; a count of 0 adds nothing.
    lib.doc.AddItems(2, 10);
    lib.doc.AddItems(1, 0);
    ASSERT_EQ(lib.doc.GetCount(), 3);
    // The new item is unselected, and the two selections made earlier survive.
    EXPECT_FALSE(lib.doc.GetSelected(2));
    EXPECT_EQ(lib.doc.GetSelectedCount(), 2);
}

TEST(IconDocument, SortOrders) {
    const std::vector<ImageFormat> five = {{16, 16, 4}, {32, 32, 4}, {16, 16, 8}, {32, 32, 8}, {48, 48, 32}};
    const std::vector<ImageFormat> three = {{16, 16, 4}, {32, 32, 4}, {48, 48, 8}};
    struct Case {
        const char* what;
        std::vector<WantedIcon> icons;
        TGySortMode order;
        int viewMode;
        const char* expected;
    } cases[] = {
        {"names", namedIcons({"C", "B", "A"}), smName, vmWindows, "A,B,C"},
        {"case-blind names keep list order", namedIcons({"abc", "ABC", "Abc"}), smName, vmWindows, "abc,ABC,Abc"},
        {"letters fold to upper case", namedIcons({"a", "_", "Z"}), smName, vmWindows, "a,Z,_"},
        {"bytes above ASCII by value", namedIcons({"\xB0\xA1", "b", "\x81\x40"}), smName, vmWindows,
         "b,\x81\x40,\xB0\xA1"},
        {"prefix first", namedIcons({"ab", "a"}), smName, vmWindows, "a,ab"},
        {"image count descending, ties in list order",
         {{"x", three}, {"five", five}, {"y", three}, {"one", k32}},
         smImageCount,
         vmWindows,
         "five,x,y,one"},
        {"chosen format first",
         {{"no size", {{16, 16, 8}}},
          {"size and depth apart", {{32, 32, 4}, {16, 16, 8}}},
          {"no depth", {{32, 32, 4}}},
          {"exact", {{32, 32, 8}}}},
         smFormat,
         vmSpecies,
         "size and depth apart,exact,no size,no depth"},
        {"format order needs vmSpecies",
         {{"no", {{16, 16, 8}}}, {"yes", {{32, 32, 8}}}},
         smFormat,
         vmDesktop,
         "no,yes"},
        {"none keeps list order", namedIcons({"C", "A", "B"}), smNone, vmWindows, "C,A,B"},
    };
    for (const Case& c : cases) {
        Library lib(c.icons);
        lib.doc.SetViewMode(c.viewMode, 32, 32, 8);
        // Everything is selected before the rebuild, so the case also proves that a rebuild clears
        // every selection.
        lib.doc.SelectAll();
        lib.doc.Rebuild(c.order);
        EXPECT_EQ(lib.order(), c.expected) << c.what;
        EXPECT_EQ(lib.doc.GetSelectedCount(), 0) << c.what;

        // Inserting each icon as it arrives gives the same order as the rebuild.
        Library arriving({});
        arriving.doc.SetViewMode(c.viewMode, 32, 32, 8);
        for (int i = 0; i < lib.list.Count(); ++i) {
            auto copy = std::make_unique<TKvIcon>();
            copy->Assign(lib.list.Items(i));
            arriving.list.Add(std::move(copy));
            arriving.doc.InsertItem(i, c.order);
        }
        EXPECT_EQ(arriving.order(), c.expected) << c.what << " by insertion";
    }
}

TEST(IconDocument, SelectionCountFollowsEveryFlagChange) {
    Library lib(namedIcons({"a", "b", "c", "d"}));
    lib.doc.SetSelected(1, true);
    // Setting a flag that is already set leaves the count at 1.
    lib.doc.SetSelected(1, true);
    EXPECT_EQ(lib.doc.GetSelectedCount(), 1);
    lib.doc.SetSelected(3, true);
    // Selected 1 and 3 invert to 0 and 2, which keeps the count at 2.
    lib.doc.InvertSelect();
    EXPECT_EQ(lib.doc.GetSelectedCount(), 2);
    EXPECT_TRUE(lib.doc.GetSelected(0));
    EXPECT_FALSE(lib.doc.GetSelected(1));
    lib.doc.SetSelected(0, false);
    lib.doc.SetSelected(0, false);
    EXPECT_EQ(lib.doc.GetSelectedCount(), 1);
    lib.doc.SelectAll();
    EXPECT_EQ(lib.doc.GetSelectedCount(), 4);
    lib.doc.UnselectAll();
    EXPECT_EQ(lib.doc.GetSelectedCount(), 0);
    // Index 4 is one past the four items, and -1 is before the first.
    lib.doc.SetSelected(4, true);
    lib.doc.SetSelected(-1, true);
    EXPECT_EQ(lib.doc.GetSelectedCount(), 0) << "indices outside the view change nothing";
}

TEST(IconDocument, SelectedIndicesAreListPositionsInDisplayOrder) {
    Library lib(namedIcons({"C", "A", "D", "B"}));
    // After sorting, display A B C D holds list positions 1 3 0 2. Selecting display rows 3, 0 and
    // 1 therefore reports 1, 3, 2: list positions in display order, not in the order they were
    // selected.
    lib.doc.Rebuild(smName);  // A B C D
    lib.doc.SetSelected(3, true);
    lib.doc.SetSelected(0, true);
    lib.doc.SetSelected(1, true);
    EXPECT_EQ(lib.doc.GetSelectedIndices(), (std::vector<int>{1, 3, 2}));
}

TEST(IconDocument, SelectedIndicesHaveNoSizeLimit) {
    TKvIconList list;
    const TKvIcon model = makeIcon({{16, 16, 4}});
    constexpr int kCount = 70000;  // past both 16384 entries and 16-bit positions
    for (int i = 0; i < kCount; ++i) {
        auto icon = std::make_unique<TKvIcon>();
        icon->Assign(model);
        list.Add(std::move(icon));
    }
    TGyIconList2 doc;
    doc.SetIconList(&list);
    doc.SelectAll();
    const std::vector<int> indices = doc.GetSelectedIndices();
    ASSERT_EQ(indices.size(), static_cast<std::size_t>(kCount));
    // Entry 65536 still holds 65536, so positions past 16 bits come back whole.
    EXPECT_EQ(indices[65536], 65536);
    EXPECT_EQ(indices.back(), kCount - 1);
}

TEST(IconDocument, UndeleteBringsBackOnlyTheLastDeletionAtTheEnd) {
    Library lib(namedIcons({"a", "b", "c", "d", "e", "f", "g"}));
    // Display rows 0, 2 and 4 are a, c and e; they leave the list, which is marked modified.
    for (int i : {0, 2, 4}) lib.doc.SetSelected(i, true);
    lib.doc.DeleteSelected();
    EXPECT_EQ(lib.order(), "b,d,f,g");
    EXPECT_EQ(lib.list.Count(), 4);
    EXPECT_TRUE(lib.list.Modified());
    EXPECT_EQ(lib.doc.GetDeletedCount(), 3);
    EXPECT_EQ(lib.doc.GetSelectedCount(), 0);

    lib.doc.SetSelected(3, true);
    lib.doc.SetSelected(0, true);
    lib.doc.DeleteSelected();
    EXPECT_EQ(lib.order(), "d,f");
    // The count is 2, not 5: a new deletion replaces the held one, so a, c and e can no longer be
    // brought back.
    EXPECT_EQ(lib.doc.GetDeletedCount(), 2);

    lib.doc.Undelete();
    // b and g come back in the order they were deleted in, after the icons that remain, both in
    // the view and in the list.
    EXPECT_EQ(lib.order(), "d,f,b,g");
    EXPECT_EQ(lib.list.Count(), 4);
    EXPECT_EQ(lib.list.Items(3).Name(), "g") << "restored icons go to the end of the library";
    // The restored icon keeps its image, not only its name.
    EXPECT_EQ(lib.list.Items(3).ImageCount(), 1);
    EXPECT_EQ(lib.doc.GetDeletedCount(), 0);
    EXPECT_FALSE(lib.doc.GetSelected(2));

    lib.doc.Undelete();
    EXPECT_EQ(lib.order(), "d,f,b,g") << "a second Undelete has nothing left";
}

TEST(IconDocument, DeletionFollowsDisplayOrderAndClearDeletedForgetsIt) {
    Library lib(namedIcons({"C", "A", "B"}));
    lib.doc.Rebuild(smName);
    lib.doc.SelectAll();
    lib.doc.DeleteSelected();
    EXPECT_EQ(lib.list.Count(), 0);
    lib.doc.Undelete();
    // Deletion ran in sorted display order, so the restored list is A, B, C even though it was
    // first C, A, B.
    EXPECT_EQ(lib.order(), "A,B,C");

    lib.doc.SelectAll();
    lib.doc.DeleteSelected();
    // ClearDeleted empties the held deletion, so the Undelete below finds nothing.
    lib.doc.ClearDeleted();
    lib.doc.Undelete();
    EXPECT_EQ(lib.doc.GetCount(), 0);
}

TEST(IconDocument, DeletingWithNothingSelectedStillDropsTheKeptIcons) {
    Library lib(namedIcons({"a", "b"}));
    lib.doc.SetSelected(0, true);
    lib.doc.DeleteSelected();
    // With nothing selected, this second call still drops the held deletion of a, so no undelete
    // is left.
    lib.doc.DeleteSelected();
    EXPECT_EQ(lib.doc.GetDeletedCount(), 0);
    EXPECT_EQ(lib.order(), "b");
}

TEST(IconDocument, CaptionsAreUtf8OutsideAndGbkInside) {
    Library lib(namedIcons({"\xCE\xC4\xBC\xFE"}));  // 文件
    EXPECT_EQ(lib.doc.GetCaption(0), "文件");
    // SetCaption takes UTF-8, stores GBK and marks the list modified.
    lib.doc.SetCaption(0, "图标");
    EXPECT_EQ(lib.list.Items(0).Name(), utf8ToGbk("图标"));
    EXPECT_TRUE(lib.list.IsModified());

    lib.doc.SetCaption(0,
                       std::string(200, 'x') + std::string("图标图标图标图标图标图标图标图标图标图标图标图标图标图标图"
                                                           "标图标图标图标图标图标图标图标图标图标图标图标图标图标"));
    const std::string& stored = lib.list.Items(0).Name();
    // The name is 200 ASCII bytes plus two-byte characters: 27 of them reach 254 bytes, and a 28th
    // would reach 256, beyond the 255-byte limit, so it is dropped whole.
    EXPECT_EQ(stored.size(), 254u) << "cut to 255 bytes without splitting a character";
}

TEST(IconDocument, ItemMetricsByViewMode) {
    Library lib({{"all", {{16, 16, 4}, {48, 48, 32}, {32, 32, 8}}}, {"none", {}}});
    struct Case {
        int mode;
        int index;
        TKvItemMetrics expected;  // cell w, h, content w, h
    } cases[] = {
        {vmDesktop, 0, {72, 64, 32, 32}}, {vmWindows, 0, {93, 64, 53, 32}}, {7, 0, {93, 64, 53, 32}},
        {vmAll, 0, {146, 80, 106, 48}},   {vmAll, 1, {72, 32, 0, 0}},       {vmSpecies, 0, {88, 80, 48, 48}},
    };
    for (const Case& c : cases) {
        // Only vmSpecies gets a format, 48x48x32, which makes the content 48 by 48.
        lib.doc.SetViewMode(c.mode, c.mode == vmSpecies ? 48 : 0, c.mode == vmSpecies ? 48 : 0, 32);
        EXPECT_EQ(lib.doc.GetItemMetrics(c.index), c.expected) << "mode " << c.mode << " item " << c.index;
        EXPECT_EQ(lib.doc.GetCellSize(c.index), (TKvSize{c.expected.cellWidth, c.expected.cellHeight}));
    }
    lib.doc.SetViewMode(vmSpecies, 16, 16, 4);
    // Content 16 + 40 = 56 is under 72, so the width is raised to 72; the height is 16 + 32 = 48.
    EXPECT_EQ(lib.doc.GetItemMetrics(0), (TKvItemMetrics{72, 48, 16, 16})) << "cells are at least 72 wide";
}

TEST(IconDocument, DrawnImagesByViewMode) {
    Library lib({{"big", {{48, 48, 32}}}, {"pair", {{16, 16, 8}, {32, 32, 8}, {32, 32, 4}}}});
    struct Case {
        const char* what;
        int mode;
        int item;
        std::vector<CanvasCall> expected;  // fills and images, in drawing order
    } cases[] = {
        {"desktop scales the nearest image into 32x32",
         vmDesktop,
         0,
         {{CanvasCall::Image, {120, 202, 32, 32}, 0, 0, {}, 0}}},
        {"windows draws 16 and 32 side by side",
         vmWindows,
         1,
         {{CanvasCall::Image, {121, 202, 16, 16}, 0, 0, {}, 0}, {CanvasCall::Image, {142, 202, 32, 32}, 0, 0, {}, 1}}},
        {"species without the format is sky blue", vmSpecies, 0, {{CanvasCall::Fill, {124, 202, 24, 24}, clSkyBlue}}},
        {"all images, shortest first",
         vmAll,
         1,
         {{CanvasCall::Image, {120, 202, 16, 16}, 0, 0, {}, 0},
          {CanvasCall::Image, {141, 202, 32, 32}, 0, 0, {}, 1},
          {CanvasCall::Image, {178, 202, 32, 32}, 0, 0, {}, 2}}},
    };
    for (const Case& c : cases) {
        // Each case asks for the 24x24 8-bit format, which no icon here has.
        lib.doc.SetViewMode(c.mode, 24, 24, 8);
        RecordingCanvas canvas;
        lib.doc.DrawItem(canvas, nullptr, c.item, 100, 200, false);
        std::vector<CanvasCall> drawn;
        for (const CanvasCall& call : canvas.calls)
            if (call.kind == CanvasCall::Image || call.kind == CanvasCall::Fill) drawn.push_back(call);
        ASSERT_EQ(drawn.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].kind, c.expected[i].kind) << c.what;
            EXPECT_EQ(drawn[i].rect.left, c.expected[i].rect.left) << c.what << " #" << i;
            EXPECT_EQ(drawn[i].rect.top, c.expected[i].rect.top) << c.what << " #" << i;
            EXPECT_EQ(drawn[i].rect.width, c.expected[i].rect.width) << c.what << " #" << i;
            EXPECT_EQ(drawn[i].imageIndex, c.expected[i].imageIndex) << c.what << " #" << i;
            EXPECT_EQ(drawn[i].color, c.expected[i].color) << c.what;
        }
    }
}

TEST(IconDocument, AllModeDrawsTallerImagesAfterShorterOnes) {
    Library lib({{"mixed", {{48, 48, 32}, {16, 16, 4}, {32, 32, 8}, {16, 16, 8}}}});
    lib.doc.SetViewMode(vmAll, 0, 0, 0);
    RecordingCanvas canvas;
    lib.doc.DrawItem(canvas, nullptr, 0, 0, 0, false);
    std::vector<int> order;
    for (const CanvasCall& call : canvas.of(CanvasCall::Image)) order.push_back(call.imageIndex);
    // Images are ordered by height, with ties kept in image order: the 16-high 1 and 3, then the
    // 32-high 2, then the 48-high 0.
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 0}));
}

TEST(IconDocument, SeparatorAndCaptionSitAtTheCellBottom) {
    Library lib(namedIcons({"Folder"}));
    lib.doc.SetViewMode(vmDesktop, 0, 0, 0);
    RecordingCanvas canvas;
    lib.doc.DrawItem(canvas, nullptr, 0, 10, 20, false);
    const auto lines = canvas.of(CanvasCall::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rect.left, 15);
    // The separator runs from 5 pixels inside the left edge to 5 pixels inside the right edge, 24
    // pixels above the bottom of the 64-high cell.
    EXPECT_EQ(lines[0].rect.top, 20 + 64 - 24);
    EXPECT_EQ(lines[0].rect.width, 10 + 72 - 5) << "end x";
    const auto texts = canvas.of(CanvasCall::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Folder");
    // Folder is six ASCII characters of 6 pixels, 36 wide, centred in the 62-pixel text area that
    // starts at 15.
    EXPECT_EQ(texts[0].rect.left, 15 + (62 - 36) / 2);
    EXPECT_EQ(texts[0].rect.top, 20 + 64 - 22);
    EXPECT_EQ(texts[0].rect.width, 36);
    EXPECT_EQ(texts[0].rect.height, 13);
}

TEST(IconDocument, LongCaptionsAreElidedInTheMiddle) {
    struct Case {
        std::string nameUtf8;
        std::string expected;
    } cases[] = {
        // Cell 72 wide: 62 pixels for text, 10 ASCII characters or 5 wide ones; the ellipsis
        // is a wide one.
        {"abcdefghij", "abcdefghij"},    {"abcdefghijk", "abcd…hijk"},
        {"shell32 0012", "shel…0012"},  // names alike at their start stay apart
        {"shell32 0013", "shel…0013"},   {"图标库文件夹名字", "图标…名字"},
        {"ab图标库文件夹", "ab图…件夹"},  // one more before the ellipsis than after
        {"abcdefghi图", "abcd…hi图"},
    };
    for (const Case& c : cases) {
        Library lib({{utf8ToGbk(c.nameUtf8), k32}});
        lib.doc.SetViewMode(vmDesktop, 0, 0, 0);
        RecordingCanvas canvas;
        lib.doc.DrawItem(canvas, nullptr, 0, 0, 0, false);
        const auto texts = canvas.of(CanvasCall::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.expected) << c.nameUtf8;
        // The recorded width equals the canvas's own measure of the drawn text, so the centring
        // below uses the width the text really has.
        EXPECT_EQ(texts[0].rect.width, canvas.TextExtent(texts[0].text).width) << c.nameUtf8;
        EXPECT_LE(texts[0].rect.width, 62) << c.nameUtf8;
        EXPECT_EQ(texts[0].rect.left, 5 + (62 - texts[0].rect.width) / 2) << c.nameUtf8 << ": centred";
        EXPECT_EQ(lib.doc.GetCaption(0), c.nameUtf8) << "the name itself is kept";
    }
}

TEST(IconDocument, HintsGiveTheWholeNameAndAMissingFormat) {
    struct Case {
        const char* what;
        std::string name;
        std::vector<ImageFormat> formats;
        int mode;
        std::string expected;
    } cases[] = {
        {"a name too long for its cell", "shell32 0012", k32, vmDesktop, "shell32 0012"},
        {"drawn nearest in other modes", "a", {{48, 48, 32}}, vmWindows, "a"},
        {"the shown format", "a", {{16, 16, 4}, {32, 32, 8}}, vmSpecies, "a"},
        {"size and depth in different images",
         "a",
         {{32, 32, 4}, {16, 16, 8}},
         vmSpecies,
         "a\n此图标没有 32x32, 256色 格式"},
        {"no name", "", {{48, 48, 32}}, vmSpecies, "此图标没有 32x32, 256色 格式"},
    };
    for (const Case& c : cases) {
        Library lib({{utf8ToGbk(c.name), c.formats}});
        lib.doc.SetViewMode(c.mode, 32, 32, 8);
        EXPECT_EQ(lib.doc.GetItemHint(0), c.expected) << c.what;
    }
    Library lib(namedIcons({"a"}));
    // Index 1 is past the only icon, so the hint is empty.
    EXPECT_EQ(lib.doc.GetItemHint(1), "");
}

TEST(IconDocument, CaptionColours) {
    struct Case {
        TColor back;
        TColor text;
    } cases[] = {
        {clBlack, clWhite},
        {clWhite, clBlack},
        {RgbColor(128, 128, 128), clWhite},  // lightness 50 %
        {RgbColor(129, 129, 129), clBlack},  // 51 %
        {RgbColor(255, 0, 0), clWhite},      // pure colours are 50 % light
        {RgbColor(255, 3, 3), clBlack},
        {RgbColor(0, 0, 128), clWhite},
    };
    for (const Case& c : cases) {
        Library lib(namedIcons({"a", "b"}));
        lib.doc.SetBackColor(c.back);
        EXPECT_EQ(lib.doc.BackColor(), c.back);
        EXPECT_EQ(lib.doc.TextColor(), c.text) << std::hex << c.back;

        lib.doc.SetSelected(1, true);
        RecordingCanvas canvas;
        lib.doc.DrawItem(canvas, nullptr, 0, 0, 0, false);
        lib.doc.DrawItem(canvas, nullptr, 1, 0, 0, false);
        const auto texts = canvas.of(CanvasCall::Text);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].color, c.text);
        EXPECT_EQ(texts[0].brush, c.back);
        EXPECT_EQ(texts[1].color, clWhite) << "selected captions are white on the highlight";
        EXPECT_EQ(texts[1].brush, RecordingCanvas::kHighlight);
    }
}

TEST(IconDocument, EditedCaptionShowsTheOutlineAndPlacesTheEditor) {
    // Records each rectangle the document asks the caption editor to occupy.
    struct Editor : TKvCaptionEditor {
        std::vector<Rect> placed;
        void PlaceEditor(const Rect& rect) override { placed.push_back(rect); }
    } editor;
    Library lib(namedIcons({"a"}));
    lib.doc.SetViewMode(vmDesktop, 0, 0, 0);
    RecordingCanvas canvas;
    // While the caption is being edited, no text is drawn; instead an outline is drawn and the
    // editor is placed.
    lib.doc.DrawItem(canvas, &editor, 0, 100, 50, true);
    EXPECT_TRUE(canvas.of(CanvasCall::Text).empty());
    const auto outlines = canvas.of(CanvasCall::Outline);
    ASSERT_EQ(outlines.size(), 1u);
    // The outline covers the text area at 105 (cell left + 5), 62 by 20, from 22 pixels above the
    // cell bottom.
    EXPECT_EQ(outlines[0].rect.left, 105);
    EXPECT_EQ(outlines[0].rect.top, 50 + 64 - 22);
    EXPECT_EQ(outlines[0].rect.width, 62);
    EXPECT_EQ(outlines[0].rect.height, 20);
    ASSERT_EQ(editor.placed.size(), 1u);
    // The editor sits one pixel inside the outline on every side: 106, 60 by 18.
    EXPECT_EQ(editor.placed[0].left, 106);
    EXPECT_EQ(editor.placed[0].top, 50 + 64 - 21);
    EXPECT_EQ(editor.placed[0].width, 60);
    EXPECT_EQ(editor.placed[0].height, 18);
}

TEST(IconDocument, DenseScreensDrawFromTheImageThatFillsTheCellsDevicePixels) {
    struct Case {
        std::vector<ImageFormat> images;
        int cell;
        double ratio;
        ImageFormat shown;
    };
    const Case cases[] = {
        {{{32, 32, 32}, {64, 64, 32}}, 32, 1, {32, 32, 32}},
        {{{32, 32, 32}, {64, 64, 32}}, 32, 2, {64, 64, 32}},
        {{{16, 16, 32}, {32, 32, 32}, {256, 256, 32}}, 32, 2, {256, 256, 32}},  // drawn down, not 32 enlarged
        {{{32, 32, 32}, {48, 48, 32}}, 32, 2, {32, 32, 32}},                    // 48 would be enlarged unevenly
        {{{32, 32, 4}, {64, 64, 4}, {64, 64, 32}}, 32, 2, {64, 64, 32}},
        {{{16, 16, 32}, {48, 48, 32}}, 32, 1.5, {48, 48, 32}},
    };
    for (const Case& c : cases) {
        TKvIcon icon;
        for (const ImageFormat& f : c.images) icon.AddImage(testsupport::iconBlock(f.width, f.height, f.bitCount));
        // The target is the cell times the ratio in device pixels, 64 at ratio 2. An exact image
        // wins, a larger one is drawn down, a 32-bit image beats a 4-bit one of the same size, and
        // at 1.5 the 48 matches exactly.
        const ImageFormat shown = icon.Format(ImageForDensity(icon, c.cell, c.cell, 32, c.ratio));
        EXPECT_EQ(shown.width, c.shown.width) << c.images.size() << " images at ratio " << c.ratio;
        EXPECT_EQ(shown.bitCount, c.shown.bitCount);
    }
}
