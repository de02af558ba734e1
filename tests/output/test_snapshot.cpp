/*
 * Tests saving a bitmap as a scaled snapshot file and the helpers that name snapshot targets and
 * list writable formats. Most tests build a picture with halves, save it through SaveSnapshot into
 * a temporary folder, and read it back with TISeeBitmap to check its size, stored bit depth and
 * colours. A refused request must return false with a fixed error text and create no folder. A
 * write failure must carry the codec's own error text. WithExtension, SnapshotTarget and
 * IndexOfExtension are checked as plain functions on strings and on the format table.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "io/ISeeBitmap.h"
#include "output/Snapshot.h"
#include "support/TestSupport.h"

using namespace glyphary;
namespace fs = std::filesystem;

namespace {

// A grid picture: the left half red, the right half blue.
TBitmap halves(int width, int height) {
    // Each pixel is four bytes in red, green, blue, alpha order, as the writes through p[0] to
    // p[3] show.
    RgbaImage pixels(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = pixels.at(x, y);
            // With width 600, columns 0 to 299 are red and 300 to 599 blue; for an odd width the
            // middle column goes to the blue side.
            p[0] = x < width / 2 ? 255 : 0;
            p[1] = 0;
            p[2] = x < width / 2 ? 0 : 255;
            p[3] = 255;
        }
    TBitmap bitmap(width, height, 32);
    bitmap.Assign(pixels);
    return bitmap;
}

}  // namespace

TEST(Snapshot, IsScaledToTheSizeAndSavedAtTheFormatsDefaultDepth) {
    struct Case {
        const char* extension;
        int bitCount;  // as the file stores it
    };
    // The picture is halved to 300 by 200, so the sample points at x 75 and 225 lie in the middle
    // of each half, far from the seam where scaling blends colours.
    const TBitmap grid = halves(600, 400);
    // Extensions are in mixed case, so format lookup must ignore case. XBM stores one bit and XPM
    // eight, so only the 24-bit formats get the colour check.
    for (const Case& c : {Case{"PNG", 24}, Case{"bmp", 24}, Case{"JPG", 24}, Case{"XBM", 1}, Case{"XPM", 8}}) {
        SCOPED_TRACE(c.extension);
        testsupport::TempDir dir;
        const std::string target = dir.file(std::string("grid.") + c.extension);
        std::string error;
        ASSERT_TRUE(SaveSnapshot(grid, 300, 200, c.extension, target, error)) << error;
        TISeeBitmap saved;
        saved.LoadFromFile(target);
        ASSERT_EQ(saved.LastError(), "");
        EXPECT_EQ(saved.Width(), 300);
        EXPECT_EQ(saved.Height(), 200);
        EXPECT_EQ(saved.BitCountLoaded(), c.bitCount);
        if (c.bitCount == 24) {
            // Scaled, not cut: each half is still where it was.
            const std::uint8_t* left = saved.Pixels().at(75, 100);
            const std::uint8_t* right = saved.Pixels().at(225, 100);
            // The 200 and 60 bounds leave room for JPEG's lossy error.
            EXPECT_GT(left[0], 200);
            EXPECT_LT(left[2], 60);
            EXPECT_GT(right[2], 200);
            EXPECT_LT(right[0], 60);
        }
    }
}

// None of the three folders above the file exist beforehand.
TEST(Snapshot, MissingFoldersAreCreated) {
    testsupport::TempDir dir;
    const std::string target = dir.file("a/b/c/grid.png");
    std::string error;
    ASSERT_TRUE(SaveSnapshot(halves(40, 30), 80, 60, "png", target, error)) << error;
    EXPECT_TRUE(fs::is_regular_file(target));
}

TEST(Snapshot, RefusalsWriteNothing) {
    struct Case {
        const char* extension;
        int width, height;
        const char* error;
    };
    const TBitmap grid = halves(60, 40);
    // Width 7 is below the accepted range and height 4097 above it; the other two cases name one
    // format that is only read and one that is not known.
    for (const Case& c : {Case{"GIF", 30, 20, "不支持保存为这种格式"}, Case{"xyz", 30, 20, "不支持保存为这种格式"},
                          Case{"PNG", 7, 20, "无效的图像大小"}, Case{"PNG", 30, 4097, "无效的图像大小"}}) {
        SCOPED_TRACE(c.extension);
        testsupport::TempDir dir;
        std::string error;
        // The target ends in ".x", so the format comes from the extension argument and not from
        // the path.
        EXPECT_FALSE(SaveSnapshot(grid, c.width, c.height, c.extension, dir.file("sub/grid.x"), error));
        EXPECT_EQ(error, c.error);
        // The refusal must happen before the missing "sub" folder would be created.
        EXPECT_FALSE(fs::exists(dir.file("sub")));
    }
}

TEST(Snapshot, AFileThatCannotBeWrittenGivesTheCodecsText) {
    testsupport::TempDir dir;
    // A folder standing where the file belongs makes the codec's write fail.
    fs::create_directory(dir.file("taken.png"));  // a folder where the file should go
    std::string error;
    EXPECT_FALSE(SaveSnapshot(halves(60, 40), 30, 20, "PNG", dir.file("taken.png"), error));
    EXPECT_NE(error.find(TISeeBitmap::ErrorText(5)), std::string::npos) << error;
    // The failed save must not remove the folder to make room.
    EXPECT_TRUE(fs::is_directory(dir.file("taken.png")));
}

TEST(Snapshot, TargetNamesFollowTheLibraryAndTheFormat) {
    struct Case {
        std::string path, extension, expected;
    };
    // Only the last extension is replaced, so "a.b.bmp" becomes "a.b.tif"; spaces around the
    // extension are dropped; a dot in a folder name is not an extension; an empty extension leaves
    // the path as it is.
    for (const Case& c : {Case{"/out/grid.bmp", "jpg", "/out/grid.jpg"}, Case{"/out/grid", "png", "/out/grid.png"},
                          Case{"/o.d/grid", "png", "/o.d/grid.png"}, Case{"/out/a.b.bmp", " tif ", "/out/a.b.tif"},
                          Case{"/out/grid.bmp", "", "/out/grid.bmp"}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(WithExtension(c.path, c.extension), c.expected);
    }
    EXPECT_EQ(SnapshotTarget("/home/u", "未命名", "bmp"), "/home/u/未命名.bmp");
    // The library path's folder and extension are dropped and only its base name is kept; a
    // trailing slash on the folder is not doubled.
    EXPECT_EQ(SnapshotTarget("/home/u/", "/libs/tools.icl", "png"), "/home/u/tools.png");
}

TEST(Snapshot, FormatListHoldsOnlyWritableFormatsInTableOrder) {
    const auto formats = WritableImageFormats();
    ASSERT_FALSE(formats.empty());
    EXPECT_EQ(IndexOfExtension(formats, "GIF"), -1);  // read only
    EXPECT_EQ(IndexOfExtension(formats, "nope"), -1);
    // Lookup ignores case, and bmp must come before png in table order.
    const int bmp = IndexOfExtension(formats, "bmp"), png = IndexOfExtension(formats, "Png");
    ASSERT_GE(bmp, 0);
    EXPECT_GT(png, bmp);
    for (const TISeeImageIO* format : formats) EXPECT_NE(format->Save, nullptr) << format->Extension;
}
