/*
 * Tests TKvIcon: a rejected image block, deep Assign with ordered deletion, name cutting, saving
 * to ICO files, adding images from bitmaps, DIBs and converted formats, drawing, and copy-on-write
 * of shared blocks. Most icons come from makeIcon with a list of {width, height, bits} formats.
 * Written files are read back with ReadIcoFile, and the tests compare formats, raw image bytes,
 * PNG signatures or rendered alpha values.
 */
#include <gtest/gtest.h>

#include "core/IcoReader.h"
#include "core/PixelEngine.h"
#include "core/PngImage.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;
using testsupport::iconBlock;
using testsupport::makeIcon;
using testsupport::patternImage;

// The modified flag is cleared first so the test can show that a failed add leaves it unset, keeps
// the one image and fills LastError.
TEST(Icon, AddImageRejectsBadBlocksAndKeepsTheIcon) {
    TKvIcon icon = makeIcon({{16, 16, 4}});
    icon.SetModified(false);
    std::vector<std::uint8_t> bad(10, 0);
    EXPECT_FALSE(icon.AddImage(bad));
    EXPECT_FALSE(icon.LastError().empty());
    EXPECT_EQ(icon.ImageCount(), 1);
    EXPECT_FALSE(icon.Modified());
}

// Deleting index 1 from the copy moves its third image down to index 1 while the source keeps all
// three, so the copy owns its own image list; Assign also marks the copy modified.
TEST(Icon, AssignIsDeepAndDeleteKeepsOrder) {
    TKvIcon source = makeIcon({{16, 16, 4}, {32, 32, 8}, {48, 48, 32}});
    source.SetName("src");
    TKvIcon copy;
    copy.Assign(source);
    EXPECT_EQ(copy.Name(), "src");
    EXPECT_TRUE(copy.Modified());
    copy.DeleteImage(1);
    ASSERT_EQ(copy.ImageCount(), 2);
    EXPECT_EQ(source.ImageCount(), 3);
    EXPECT_TRUE(std::ranges::equal(copy.ImageData(0), source.ImageData(0)));
    EXPECT_TRUE(std::ranges::equal(copy.ImageData(1), source.ImageData(2)));
}

// 254 ASCII bytes plus one two-byte character make 256 bytes. Cutting at 255 would split the
// character, so the whole character goes and 254 bytes remain; 300 plain bytes are cut at exactly
// 255.
TEST(Icon, NamesAreCutAt255BytesOnACharacterBoundary) {
    TKvIcon icon;
    icon.SetName(std::string(254, 'a') + "\xD6\xD0");  // 254 + one double-byte character
    EXPECT_EQ(icon.Name().size(), 254u);
    icon.SetName(std::string(300, 'b'));
    EXPECT_EQ(icon.Name().size(), 255u);
}

// Requested 32x32 against 16x16@4 and 48x48@32: the area differences 768 and 1280 select the 16x16
// image, which is resized to 32x32 and keeps 4 bits.
TEST(Icon, SaveImageToIcoFileConvertsTheNearestImage) {
    testsupport::TempDir dir;
    TKvIcon icon = makeIcon({{16, 16, 4}, {48, 48, 32}});
    ASSERT_TRUE(icon.SaveImageToIcoFile(dir.file("one.ico"), 32, 32));
    TKvIconList read;
    int added = 0;
    std::string error;
    ASSERT_TRUE(ReadIcoFile(dir.file("one.ico"), read, added, error));
    ASSERT_EQ(read.Items(0).ImageCount(), 1);
    // The nearest area is the 16x16 image (|256-1024| < |2304-1024|); conversion keeps its depth.
    EXPECT_EQ(read.Items(0).Format(0), (ImageFormat{32, 32, 4}));
    // Saving a converted image adds nothing to the icon itself.
    EXPECT_EQ(icon.ImageCount(), 2);

    // An exact size is written unchanged.
    ASSERT_TRUE(icon.SaveToIcoFile(dir.file("exact.ico"), true, 16, 16));
    TKvIconList exact;
    ASSERT_TRUE(ReadIcoFile(dir.file("exact.ico"), exact, added, error));
    EXPECT_TRUE(std::ranges::equal(exact.Items(0).ImageData(0), icon.ImageData(0)));

    // With false, the size arguments are not used and every image is written; the file read back
    // is SameAs the icon.
    ASSERT_TRUE(icon.SaveToIcoFile(dir.file("all.ico"), false, 0, 0));
    TKvIconList all;
    ASSERT_TRUE(ReadIcoFile(dir.file("all.ico"), all, added, error));
    EXPECT_TRUE(all.Items(0).SameAs(icon));

    // A path under folders that do not exist makes the save fail and sets LastError.
    EXPECT_FALSE(icon.SaveToIcoFile(dir.file("missing/folder/x.ico"), false, 0, 0));
    EXPECT_FALSE(icon.LastError().empty());
}

// Each case lowers a 32-bit pattern to bits and adds it with a side limit. The first case expects
// width 128 under kPictureSide, and each side is capped on its own, so 200x100 becomes 128x100. A
// 24-bit source capped to 256 comes back as 32 bits with PNG, while 300x300@8 capped to 256 stays
// an 8-bit plain bitmap, and a limit of 4096 still yields 256.
TEST(Icon, AddImageFromBitmapCapsEachSideAtTheLimit) {
    struct Case {
        int width, height, bits, limit;
        ImageFormat expected;
        bool png;  // stored PNG-compressed
    } cases[] = {
        {200, 100, 8, TKvIcon::kPictureSide, {128, 100, 8}, false},
        {200, 100, 8, TKvIcon::kLargePictureSide, {200, 100, 8}, false},
        {1024, 1024, 32, TKvIcon::kLargePictureSide, {256, 256, 32}, true},
        {1024, 512, 24, TKvIcon::kLargePictureSide, {256, 256, 32}, true},  // PNG images carry alpha
        {300, 300, 8, TKvIcon::kLargePictureSide, {256, 256, 8}, false},
        {1024, 1024, 32, 4096, {256, 256, 32}, true},  // never beyond what an icon holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.bits) + " limit " + std::to_string(c.limit));
        // The bitmap starts at 32 bits so patternImage can fill it, then SetPixelFormat lowers it
        // to the case's depth before the add.
        TBitmap bitmap(c.width, c.height, 32);
        bitmap.Assign(patternImage(c.width, c.height));
        bitmap.SetPixelFormat(c.bits);
        TKvIcon icon;
        ASSERT_TRUE(icon.AddImageFromBitmap(bitmap, false, 0, 0, false, 0, 0, c.limit)) << icon.LastError();
        EXPECT_EQ(icon.Format(0), c.expected);
        EXPECT_EQ(hasPngSignature(icon.ImageData(0)), c.png);
    }

    // Passing true with 32x32 scales the 200x100 bitmap to exactly that size at 32 bits.
    TBitmap bitmap(200, 100, 32);
    bitmap.Assign(patternImage(200, 100));
    TKvIcon icon;
    ASSERT_TRUE(icon.AddImageFromBitmap(bitmap, true, 32, 32, false, 0, 0));
    EXPECT_EQ(icon.Format(0), (ImageFormat{32, 32, 32}));
}

TEST(Icon, AddImageFromDibTransparentPoint) {
    // A 256-pixel true-colour image is stored as PNG and still gets its transparent colour.
    for (const auto& [side, bits] : {std::pair{16, 8}, std::pair{256, 24}}) {
        SCOPED_TRACE(side);
        TBitmap bitmap(side, side, 24);
        // Channel 0 is 255 on the left half and 0 on the right, other channels fixed and alpha
        // opaque. The transparent point (1,1) lies in the left half, so only the left colour
        // should lose its alpha.
        RgbaImage picture(side, side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                std::uint8_t* p = picture.at(x, y);
                p[0] = x < side / 2 ? 255 : 0;
                p[1] = 255;
                p[2] = 0;
                p[3] = 255;
            }
        bitmap.Assign(picture);
        TKvIcon icon;
        ASSERT_TRUE(
            icon.AddImageFromDIB(bitmap.PackedDib(), true, side, side, bits, true, 1, 1, TKvIcon::kLargePictureSide))
            << icon.LastError();
        EXPECT_EQ(hasPngSignature(icon.ImageData(0)), side == 256);
        int w = side, h = side, b = bits;
        RgbaImage drawn = icon.Render(w, h, b);
        ASSERT_FALSE(drawn.empty());
        // (2,5) has the same colour as the point (1,1) and is expected transparent; (side-4,5)
        // lies in the right half, whose colour stays opaque.
        EXPECT_EQ(drawn.at(2, 5)[3], 0);
        EXPECT_EQ(drawn.at(side - 4, 5)[3], 255);
    }
}

// Every case adds a converted copy of image 0, a 32x32@32 image, and checks the stored format, the
// PNG choice and that pixel (0,0) still renders with alpha 0. 15 bits comes back as 24. 512@24 is
// capped to 256@32 with PNG. 256@8 stays a plain bitmap.
TEST(Icon, AddFormatConvertsAndKeepsTransparency) {
    TKvIcon icon = makeIcon({{32, 32, 32}});
    struct Case {
        int w, h, b;
        ImageFormat expected;
        bool png;  // stored PNG-compressed
    } cases[] = {
        {16, 16, 4, {16, 16, 4}, false},      {48, 48, 15, {48, 48, 24}, false},  // no 15-bit bitmaps: 24 bits
        {256, 256, 32, {256, 256, 32}, true},                                     // as icons have held since Vista
        {512, 512, 24, {256, 256, 32}, true},  // capped there; true colour keeps its alpha
        {256, 256, 8, {256, 256, 8}, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(icon.AddFormat(0, c.w, c.h, c.b)) << icon.LastError();
        // New formats are appended, so the last index holds the one just added.
        int last = icon.ImageCount() - 1;
        EXPECT_EQ(icon.Format(last), c.expected) << c.w << "x" << c.b;
        EXPECT_EQ(hasPngSignature(icon.ImageData(last)), c.png) << c.w << "x" << c.b;
        int w = c.expected.width, h = c.expected.height, b = c.expected.bitCount;
        RgbaImage pixels = icon.Render(w, h, b);
        EXPECT_EQ(pixels.at(0, 0)[3], 0) << "transparent corner kept at " << c.w;
    }
    // The icon has no image 9, so the call fails.
    EXPECT_FALSE(icon.AddFormat(9, 16, 16, 4));
}

// A 32x32@24 request picks the 32x32@32 image and writes 32 back into b. (5,5) lies outside the
// rectangle at (10,10) and keeps alpha 0, (12,12) falls on the icon's transparent corner, and
// (40,40) is an opaque inner pixel.
TEST(Icon, DrawStretchesTheBestImageOverTheCanvas) {
    TKvIcon icon = makeIcon({{16, 16, 4}, {32, 32, 32}});
    TBitmap canvas(64, 64, 32);
    int w = 32, h = 32, b = 24;
    icon.Draw(canvas, {10, 10, 32, 32}, w, h, b);
    EXPECT_EQ(b, 32);                             // the chosen image's depth comes back
    EXPECT_EQ(canvas.Pixels().at(5, 5)[3], 0);    // outside the rectangle
    EXPECT_EQ(canvas.Pixels().at(12, 12)[3], 0);  // the icon's transparent corner
    EXPECT_EQ(canvas.Pixels().at(40, 40)[3], 255);
    int ew = 16, eh = 16, eb = 4;
    TKvIcon().Draw(canvas, {0, 0, 16, 16}, ew, eh, eb);  // nothing to draw, nothing reported
}

// Images read from a file stay readable after the file is emptied. A copy made by Assign changes
// only its own bytes when SetTransparentPoint alters image 0, and the untouched image 1 still
// matches in both.
TEST(Icon, SharedBlocksAreCopiedOnTheFirstChange) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.path() / "a.ico", testsupport::icoFile({iconBlock(16, 16, 8), iconBlock(32, 32, 24)}));
    TKvIconList list;
    int added = 0;
    std::string error;
    ASSERT_TRUE(ReadIcoFile(dir.file("a.ico"), list, added, error));
    // The images live on in memory whatever becomes of the file.
    testsupport::writeFile(dir.path() / "a.ico", {});
    TKvIcon& original = list.Items(0);
    EXPECT_TRUE(std::ranges::equal(original.ImageData(1), iconBlock(32, 32, 24)));

    TKvIcon copy;
    copy.Assign(original);
    // Image 0's bytes are copied into a vector first, so the later checks compare against a fixed
    // snapshot.
    const std::vector<std::uint8_t> before(original.ImageData(0).begin(), original.ImageData(0).end());
    copy.SetTransparentPoint(0, 10, 10);
    EXPECT_FALSE(std::ranges::equal(copy.ImageData(0), before));
    EXPECT_TRUE(std::ranges::equal(original.ImageData(0), before));
    EXPECT_TRUE(std::ranges::equal(original.ImageData(1), copy.ImageData(1)));
}
