// The screen-capture rules that need no screen, and the capture importer of the registry.
#include <gtest/gtest.h>

#include "io/IconIO.h"
#include "io/ScreenCapture.h"

using namespace glyphary;

TEST(ScreenCapture, OnlyRectanglesRunningRightAndDownAreCapturable) {
    struct Case {
        TCaptureRect rect;
        bool capturable;
    };
    const Case cases[] = {
        {{10, 20, 11, 21}, true},                                  // one pixel
        {{10, 20, 300, 200}, true},  {{300, 200, 10, 20}, false},  // dragged from bottom-right to top-left
        {{10, 200, 300, 20}, false},                               // dragged up
        {{300, 20, 10, 200}, false},                               // dragged left
        {{50, 50, 50, 50}, false},                                 // a click without a drag
        {{50, 50, 50, 80}, false},                                 // no width
        {{0, 0, 0, 0}, false},                                     // nothing placed
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsCapturableRect(c.rect), c.capturable)
            << c.rect.left << "," << c.rect.top << " - " << c.rect.right << "," << c.rect.bottom;
}

TEST(ScreenCapture, IconSizeFromTheListOrTheCustomValues) {
    struct Case {
        int entry, width, height;
        std::optional<TIconCaptureSize> size;
    };
    const Case cases[] = {
        {0, 0, 0, TIconCaptureSize{16, 16}},
        {2, 500, 500, TIconCaptureSize{32, 32}},  // the custom values count only for the custom entry
        {7, 0, 0, TIconCaptureSize{128, 128}},
        {8, 20, 100, TIconCaptureSize{20, 100}},
        {8, 1, 128, TIconCaptureSize{1, 128}},
        {8, 130, 20, std::nullopt},
        {8, 20, 129, std::nullopt},
        {8, 0, 32, std::nullopt},
        {8, 32, -4, std::nullopt},
        {9, 32, 32, std::nullopt},
        {-1, 32, 32, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IconCaptureSize(c.entry, c.width, c.height), c.size) << c.entry << ": " << c.width << "x" << c.height;
}

namespace {

// A desktop of 200 x 100 with a dialog holding a button and, above both, a small window that
// overlaps the dialog's corner.
TScreenWindow desktop() {
    TScreenWindow root{1, {0, 0, 200, 100}, {}};
    TScreenWindow dialog{2, {20, 10, 120, 90}, {{3, {40, 50, 80, 70}, {}}}};
    root.children = {dialog, {4, {100, 0, 150, 40}, {}}};
    return root;
}

}  // namespace

TEST(ScreenCapture, WindowAtFindsTheDeepestTopMostWindow) {
    const TScreenWindow root = desktop();
    struct Case {
        int x, y;
        std::uint32_t id;
    };
    const Case cases[] = {
        {5, 5, 1},     // bare desktop
        {30, 20, 2},   // the dialog
        {40, 50, 3},   // the button's first pixel
        {80, 60, 2},   // just right of the button
        {110, 20, 4},  // the window above the dialog's corner
        {110, 50, 2}, {199, 99, 1},
    };
    for (const Case& c : cases) {
        const TScreenWindow* found = WindowAt(root, c.x, c.y);
        ASSERT_NE(found, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(found->id, c.id) << c.x << "," << c.y;
    }
    EXPECT_EQ(WindowAt(root, 200, 50), nullptr);
    EXPECT_EQ(WindowAt(root, -1, 0), nullptr);
}

TEST(ScreenCapture, WindowListKeepsEachWindowOnceAndTheSmallestRectangleWins) {
    const TScreenWindow root = desktop();
    TWindowList list;
    int asked = 0;
    list.Collect(200, 100, [&](int x, int y) {
        ++asked;
        EXPECT_EQ(x % 5, 0);
        EXPECT_EQ(y % 5, 0);
        return WindowAt(root, x, y);
    });
    EXPECT_EQ(asked, 40 * 20);
    std::vector<std::uint32_t> ids;
    for (const TWindowList::Entry& e : list.Entries()) ids.push_back(e.id);
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 4, 2, 3}));

    struct Case {
        int x, y;
        std::uint32_t id;
    };
    const Case cases[] = {
        {60, 60, 3},                // on the button: the button, not the dialog around it
        {80, 70, 3},                // the button's far corner counts as inside
        {81, 70, 2}, {110, 20, 4},  // where the small window overlaps the dialog, the smaller one
        {5, 95, 1},
    };
    for (const Case& c : cases) {
        const int index = list.Smallest(c.x, c.y);
        ASSERT_GE(index, 0) << c.x << "," << c.y;
        EXPECT_EQ(list.Entries()[static_cast<std::size_t>(index)].id, c.id) << c.x << "," << c.y;
    }
    EXPECT_EQ(list.Smallest(250, 50), -1);

    // A window found again outside the rectangle it was listed with (it moved) is listed again;
    // of equal rectangles the first listed wins.
    const TScreenWindow before{7, {0, 0, 10, 10}, {}}, after{7, {12, 0, 30, 10}, {}}, twin{8, {12, 0, 30, 10}, {}};
    TWindowList again;
    again.Collect(30, 10, [&](int x, int) { return x <= 10 ? &before : x == 20 ? &twin : &after; });
    ASSERT_EQ(again.Entries().size(), 3u);
    EXPECT_EQ(again.Entries()[1].rect, after.rect);
    EXPECT_EQ(again.Entries()[2].id, 8u);
    EXPECT_EQ(again.Entries()[static_cast<std::size_t>(again.Smallest(20, 5))].id, 7u);
}

TEST(ScreenCapture, TheImporterHandsOverWhatTheInstalledCaptureGives) {
    TIconIO io;
    io.Initialize("glyphary.ini");
    TIconImport_ScnCap* capture = io.ScreenCapture();
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(&io.Importers(0), capture);
    EXPECT_EQ(capture->Description(), "屏幕捕获");
    EXPECT_EQ(capture->Flags(), TIconImport::kPageSource);
    // Having no extension, it is never found for a file, nor offered in a filter.
    EXPECT_EQ(io.FindImporter(""), nullptr);
    EXPECT_EQ(io.FindImporter("."), nullptr);
    EXPECT_EQ(io.GetFilter(1, capture), "");

    TBitmap picture;
    int page = 0;
    EXPECT_FALSE(capture->GetPage("", page, &picture));
    EXPECT_FALSE(capture->LastError().empty());

    struct Case {
        bool ok;
        std::string error;
        int type;
        std::string expectedError;
    };
    const Case cases[] = {
        {false, "", 0, "用户已取消."},
        {false, "不能捕获屏幕", 0, "不能捕获屏幕"},
        {true, "", 3, ""},
    };
    for (const Case& c : cases) {
        capture->SetCapture([&](TBitmap& bitmap, int& type, std::string& error) {
            bitmap = TBitmap(c.ok ? 7 : 0, c.ok ? 5 : 0, 24);
            type = c.type;
            error = c.error;
            return c.ok;
        });
        page = -1;
        EXPECT_EQ(capture->GetPage("", page, &picture), c.ok) << c.expectedError;
        if (c.ok) {
            EXPECT_EQ(page, c.type);
            EXPECT_EQ(picture.Width(), 7);
        } else {
            EXPECT_EQ(capture->LastError(), c.expectedError);
        }
    }
    EXPECT_TRUE(capture->GetPage("", page, nullptr));
    EXPECT_EQ(page, 1);
}
