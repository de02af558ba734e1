// The web picture list without a window: thumbnails, captions, the filter and its size
// classes, files added once, unreadable pictures left out and icons made of what is shown.
#include <gtest/gtest.h>

#include <fstream>

#include "acquire/ImageFileList.h"
#include "core/Gbk.h"
#include "core/IconList.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

// Builds paths into the generated samples of the test corpus. The animated GIF, the multi-image
// icon and the 64 × 48 single GIF are read from there.
std::string sample(const std::string& name) { return (testsupport::corpusDir() / "generated/samples" / name).string(); }

// Writes an opaque picture of the given size in the format the name's extension says.
std::string writePicture(const testsupport::TempDir& dir, const std::string& name, int width, int height) {
    // Red takes the low byte of each pixel's byte offset, so the picture is not one flat colour.
    // Blue is left as RgbaImage made it.
    RgbaImage pixels(width, height);
    for (std::size_t i = 0; i < pixels.pixels.size(); i += 4) {
        pixels.pixels[i] = static_cast<std::uint8_t>(i), pixels.pixels[i + 1] = 90, pixels.pixels[i + 3] = 255;
    }
    // The bitmap is first given a 24-bit format of the right size. Writing TBitmap::Assign by its
    // qualified name then calls the base class's overload for an RgbaImage, even if TISeeBitmap
    // declares an Assign of its own.
    TISeeBitmap picture;
    picture.Assign(TBitmap(width, height, 24));
    picture.TBitmap::Assign(pixels);
    const std::string path = dir.file(name);
    // The format is the text after the last dot, so photo.jpeg saves as jpeg. With no dot, rfind
    // gives npos and npos + 1 wraps to 0, which takes the whole name.
    const std::string ext = name.substr(name.rfind('.') + 1);
    EXPECT_TRUE(picture.SaveToFile(ext, path)) << name << ": " << picture.LastError();
    return path;
}

// Count and Items see only the items the current filter shows, so this gives the shown names in
// list order.
std::vector<std::string> shownNames(const TKvImageFileList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i) names.push_back(list.Items(i).Name);
    return names;
}

// Keeps the texts, fills and pictures drawn; text is 6 pixels a byte wide and 13 high.
struct TextCanvas : TKvCanvas {
    struct Text {
        Rect clip;
        std::string text;
        TColor font, brush;
        bool bold;
    };
    std::vector<Text> texts;
    std::vector<std::pair<Rect, TColor>> fills;
    std::vector<Rect> pictures;

    void FillRect(const Rect& rect, TColor color) override { fills.push_back({rect, color}); }
    void Line(int, int, int, int, TColor) override {}
    void OutlineRect(const Rect&, TColor) override {}
    // The width is six pixels per byte, not per character, so tests can work out where centred
    // text starts: 20 bytes are 120 pixels wide.
    TKvSize TextExtent(std::string_view utf8) override { return {6 * static_cast<int>(utf8.size()), 13}; }
    void TextRect(const Rect& clip, std::string_view utf8, TColor font, TColor brush) override {
        texts.push_back({clip, std::string(utf8), font, brush, false});
    }
    void TextRectBold(const Rect& clip, std::string_view utf8, TColor font, TColor brush) override {
        texts.push_back({clip, std::string(utf8), font, brush, true});
    }
    void DrawIconImage(const TKvIcon&, int, const Rect&) override {}
    TColor HighlightColor() const override { return 0; }
    // Records the target rectangle and also the bitmap's own size. This lets a test tell a
    // thumbnail drawn from its device pixels apart from one drawn at layout size.
    void DrawBitmap(const TBitmap& bitmap, const Rect& target) override {
        pictures.push_back(target);
        pictureSizes.push_back({bitmap.Width(), bitmap.Height()});
    }
    std::vector<std::pair<int, int>> pictureSizes;
};

}  // namespace

// The target is 128 × 96. The smaller of the two ratios is used and never goes above 1. For 256 ×
// 100, 128/256 gives 128 × 50. For 120 × 192, 96/192 gives 60 × 96. 100 × 50 already fits and is
// left as it is.
TEST(FitImage, ShrinksToFitAndNeverEnlarges) {
    struct Case {
        int w, h, tw, th;
    } cases[] = {
        {256, 100, 128, 50}, {100, 50, 100, 50}, {120, 192, 60, 96},
        {128, 96, 128, 96},  {129, 96, 128, 95},  // 96 × 128/129 = 95.2: truncated
        {1000, 3, 128, 1},                        // a sliver keeps one pixel
        {3, 1000, 1, 96},
    };
    for (const Case& c : cases) {
        TBitmap target;
        FitImage(TBitmap(c.w, c.h, 24), target, 128, 96);
        EXPECT_EQ(target.Width(), c.tw) << c.w << "x" << c.h;
        EXPECT_EQ(target.Height(), c.th) << c.w << "x" << c.h;
    }
}

// Depths of 1, 4 and 8 bits read 1, 16 and 256; larger depths read their bit count with "b", and 2
// bits falls back to "un". FileSizeKb divides by 1024, rounds down and never gives less than 1. So
// 5000 bytes is 4k, 0 and 1023 bytes are 1k, and 10 MiB plus 5 bytes is 10240k.
TEST(ImageFileCaption, DepthSizeAndNameTexts) {
    struct Depth {
        int bits;
        const char* text;
    } depths[] = {{1, "1"}, {4, "16"}, {8, "256"}, {15, "15b"}, {16, "16b"}, {24, "24b"}, {32, "32b"}, {2, "un"}};
    for (const Depth& d : depths) EXPECT_EQ(ImageDepthText(d.bits), d.text) << d.bits;

    struct Size {
        std::int64_t bytes;
        int kb;
    } sizes[] = {{2000, 1}, {5000, 4}, {0, 1}, {1023, 1}, {2048, 2}, {10 * 1024 * 1024 + 5, 10240}};
    for (const Size& s : sizes) EXPECT_EQ(FileSizeKb(s.bytes), s.kb) << s.bytes;

    // Names of up to 20 bytes are kept. A longer name is cut to at most 18 bytes and given "..".
    // The Chinese names are measured in GBK at two bytes a character, so 11 characters are 22
    // bytes and keep 9. After "abc", 15 bytes remain, which would end halfway through the eighth
    // character, so the name stops at seven.
    struct Name {
        std::string in, out;
    } names[] = {
        {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},       // 20 bytes: kept
        {"abcdefghijklmnopqrstu", "abcdefghijklmnopqr.."},      // 21: cut to 18
        {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqr.."},  // 25
        {"一二三四五六七八九十", "一二三四五六七八九十"},       // 20 GBK bytes
        {"一二三四五六七八九十百", "一二三四五六七八九.."},     // 22 GBK bytes: 9 characters
        {"abc一二三四五六七八九十", "abc一二三四五六七.."},     // a character is never split
        {"", ""},
    };
    for (const Name& n : names) EXPECT_EQ(ShortImageName(n.in), n.out) << n.in;
}

// LoadImage fills in the size, extension, file size and thumbnail from one file. A 256 × 100 PNG
// gives a 128 × 50 thumbnail, the same as FitImage. InfoText joins the width, height and depth
// text with the size in whole kilobytes followed by "k".
TEST(ImageFileItem, LoadsSizeDepthFileSizeAndThumbnail) {
    testsupport::TempDir dir;
    const std::string wide = writePicture(dir, "wide.png", 256, 100);
    TKvImageFileItem item;
    ASSERT_TRUE(item.LoadImage(wide, "wide")) << item.LastError;
    EXPECT_EQ(item.ImageWidth, 256);
    EXPECT_EQ(item.ImageHeight, 100);
    EXPECT_EQ(item.Thumbnail.Width(), 128);
    EXPECT_EQ(item.Thumbnail.Height(), 50);
    EXPECT_EQ(item.Extension, "png");
    EXPECT_EQ(item.FileSize, static_cast<std::int64_t>(std::filesystem::file_size(wide)));
    EXPECT_FALSE(item.Animated);
    EXPECT_EQ(item.InfoText(),
              "256x100x" + ImageDepthText(item.BitCount) + " " + std::to_string(FileSizeKb(item.FileSize)) + "k");
}

// The sample GIF has three frames. Frame 0 is Thumbnail and frames 1 and 2 are the two
// SubThumbnails. FrameIndex runs 0, 1, 2 and wraps to 0, and FramePicture(3) is Thumbnail again,
// the same as frame 0.
TEST(ImageFileItem, AnimatedGifCyclesThroughWholeFramesAndIconFilesDoNot) {
    TKvImageFileList list;
    ASSERT_TRUE(list.Add(sample("gif_anim3_im.gif"), "anim")) << list.LastError();
    ASSERT_TRUE(list.Add(sample("ico_multi_im.ico"), "ico")) << list.LastError();
    const TKvImageFileItem& gif = list.Items(0);
    ASSERT_TRUE(list.IsAnimated(0));
    ASSERT_EQ(gif.SubThumbnails.size(), 2u);
    // The file's later frames cover only part of the picture; their thumbnails show all of it.
    for (const TBitmap& frame : gif.SubThumbnails) {
        EXPECT_EQ(frame.Width(), 64);
        EXPECT_EQ(frame.Height(), 48);
    }
    // Frame 1 (20 × 16 at 10, 8) clears its area when it goes; frame 2 (at 30, 30) leaves the
    // rest of the picture as it was.
    auto alpha = [](const TBitmap& b, int x, int y) { return b.Pixels().at(x, y)[3]; };
    // At the thumbnail pixel (15, 12), inside frame 1's area, frame 1 is opaque. Frame 2 is built
    // after that area was cleared, so it is transparent there.
    EXPECT_EQ(alpha(gif.SubThumbnails[0], 15, 12), 255);
    EXPECT_EQ(alpha(gif.SubThumbnails[1], 15, 12), 0);
    // Compares the four bytes of one pixel: at(3, 2) points just past at(2, 2) in the same row.
    // Away from both frames, frame 2 keeps the first picture's pixel.
    EXPECT_EQ(std::vector<std::uint8_t>(gif.SubThumbnails[1].Pixels().at(2, 2), gif.SubThumbnails[1].Pixels().at(3, 2)),
              std::vector<std::uint8_t>(gif.Thumbnail.Pixels().at(2, 2), gif.Thumbnail.Pixels().at(3, 2)));
    std::vector<int> frames;
    for (int step = 0; step < 4; ++step) {
        frames.push_back(list.FrameIndex(0));
        list.NextFrame(0);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(&gif.FramePicture(1), &gif.SubThumbnails[0]);
    EXPECT_EQ(&gif.FramePicture(3), &gif.Thumbnail);

    // A multi-image icon file also gets SubThumbnails, but IsAnimated stays false for it, so it
    // has thumbnails but is not counted as animated.
    EXPECT_FALSE(list.IsAnimated(1));
    EXPECT_FALSE(list.Items(1).SubThumbnails.empty());
}

// Add refuses a path equal to one already held when letter case is ignored, and refuses any file
// it cannot read as a picture. Each refusal sets LastError and leaves Count at one. IndexOfFile
// also finds paths without regard to case, and after Clear the same file can be added again.
TEST(ImageFileList, AddsAFileOnceAndLeavesOutUnreadablePictures) {
    testsupport::TempDir dir;
    const std::string good = writePicture(dir, "good.bmp", 20, 20);
    const std::string empty = dir.file("empty.png");
    std::ofstream(empty).flush();
    const std::string text = dir.file("text.gif");
    std::ofstream(text) << "not a picture";

    TKvImageFileList list;
    EXPECT_TRUE(list.Add(good, "good"));
    struct Case {
        std::string file;
        const char* why;
    } refused[] = {
        {good, "the same file"},
        {dir.file("GOOD.BMP"), "the same name in other letter case"},
        {empty, "an empty file"},
        {text, "not a picture"},
        {dir.file("missing.jpg"), "no such file"},
        {dir.file("noextension"), "no format"},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(list.Add(c.file, "x")) << c.why;
        EXPECT_FALSE(list.LastError().empty()) << c.why;
        EXPECT_EQ(list.Count(), 1) << c.why;
    }
    EXPECT_EQ(list.IndexOfFile(dir.file("Good.Bmp")), 0);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.Add(good, "again"));
}

// Pictures of several formats and sizes: which ones each format and size class keeps.
class ImageFileFilter : public ::testing::Test {
protected:
    // Seven written pictures and one sample GIF make eight, in an order the later tests rely on: 0
    // small.png, 1 mid.png, 4 edge.bmp, 5 big.bmp, 6 tall.tif. The classes go by the larger side,
    // so edge.bmp at 128 × 128 is small, tall.tif at 256 is middle and big.bmp at 257 is large.
    void SetUp() override {
        add("small.png", 100, 100);
        add("mid.png", 130, 60);  // one side ≥ 129, both ≤ 256: middle, not small
        add("photo.jpeg", 100, 50);
        add("photo2.jpg", 300, 200);
        add("edge.bmp", 128, 128);
        add("big.bmp", 257, 20);
        add("tall.tif", 20, 256);
        ASSERT_TRUE(list.Add(sample("gif_single_im.gif"), "single.gif"));  // 64 × 48
    }
    void add(const std::string& name, int w, int h) {
        ASSERT_TRUE(list.Add(writePicture(dir, name, w, h), name)) << list.LastError();
    }
    testsupport::TempDir dir;
    TKvImageFileList list;
};

// With the filter on, an item is shown only if its extension matches the format without regard to
// case, an empty format matching any, and its size lies in the class. Class 0 shows every size.
// The shown names keep the order the items were added, so filtering hides items and never sorts
// them.
TEST_F(ImageFileFilter, FormatAndSizeClassesKeepTheRightPictures) {
    struct Case {
        const char* format;
        int sizeClass;
        std::vector<std::string> shown;
    } cases[] = {
        {"", 1, {"small.png", "photo.jpeg", "edge.bmp", "single.gif"}},
        {"", 2, {"mid.png", "tall.tif"}},
        {"", 3, {"photo2.jpg", "big.bmp"}},
        {"JPG", 0, {"photo2.jpg"}},  // x.jpeg is not a JPG
        {"png", 2, {"mid.png"}},
        {"BMP", 1, {"edge.bmp"}},
        {"GIF", 0, {"single.gif"}},
        {"GIF", 3, {}},
    };
    for (const Case& c : cases) {
        const TKvSizeClass& size = kImageSizeClasses[c.sizeClass];
        list.ApplyFilter(true, c.format, size.minimum, size.maximum);
        EXPECT_EQ(shownNames(list), c.shown) << c.format << " " << c.sizeClass;
    }
    list.ApplyFilter(false, "JPG", 0, 128);
    // With the filter off, all eight show whatever format and bounds are passed.
    EXPECT_EQ(list.Count(), 8);
}

TEST_F(ImageFileFilter, SelectedCountFollowsTheShownItems) {
    // Indices count among the shown items, so 0 and 1 are small.png and mid.png while nothing is
    // filtered. Once the small class is shown, mid.png is hidden and drops out of the count.
    // SelectAll marks hidden items too, which shows once the filter is lifted and all eight count.
    // Index 6 is then tall.tif.
    list.SetSelected(0, true);  // small.png
    list.SetSelected(1, true);  // mid.png
    list.SetSelected(1, true);  // twice: counted once
    EXPECT_EQ(list.SelectedCount(), 2);
    list.ApplyFilter(true, "", 0, 128);
    EXPECT_EQ(list.SelectedCount(), 1);
    list.SelectAll();  // hidden pictures too
    EXPECT_EQ(list.SelectedCount(), 4);
    list.ApplyFilter(false, "", 0, 0);
    EXPECT_EQ(list.SelectedCount(), 8);
    list.SetSelected(6, false);
    EXPECT_EQ(list.SelectedCount(), 7);
    list.DeselectAll();
    EXPECT_EQ(list.SelectedCount(), 0);
}

TEST_F(ImageFileFilter, RemovingKeepsTheFilterAndTheOrder) {
    list.ApplyFilter(true, "BMP", 0, 0);
    list.Remove(dir.file("edge.bmp"));
    EXPECT_EQ(shownNames(list), (std::vector<std::string>{"big.bmp"}));
    list.ApplyFilter(false, "", 0, 0);
    EXPECT_EQ(list.Count(), 7);
    EXPECT_EQ(list.Items(4).Name, "big.bmp");
}

// MakeIcons appends one icon for each shown picture after the icons already held and returns how
// many it made. With the small class shown that is four, named as they were added, following the
// one blank icon. Selection plays no part. edge.bmp keeps its width of 128.
TEST_F(ImageFileFilter, IconsAreMadeOfEveryShownPictureSelectedOrNot) {
    list.ApplyFilter(true, "", 0, 128);
    list.SetSelected(1, true);
    TKvIconList icons;
    icons.Add(std::make_unique<TKvIcon>());  // what the library held stays
    EXPECT_EQ(list.MakeIcons(icons), 4);
    ASSERT_EQ(icons.Count(), 5);
    EXPECT_EQ(icons.Items(1).Name(), "small.png");
    EXPECT_EQ(icons.Items(2).Name(), "photo.jpeg");
    EXPECT_EQ(icons.Items(3).Name(), "edge.bmp");
    EXPECT_EQ(icons.Items(3).Format(0).width, 128);
    EXPECT_EQ(icons.Items(4).Name(), "single.gif");
}

// When the extension names no format, the content decides and the found format, png, is recorded
// as the extension. A wrong extension, as with photo.jpg, is kept as written, yet the picture
// still loads, is sized from its content and makes an icon.
TEST(ImageFileList, PicturesSavedUnderNamesThatDoNotSayTheFormatAreReadByContent) {
    testsupport::TempDir dir;
    const std::string png = writePicture(dir, "p.png", 30, 20);
    std::filesystem::copy_file(png, dir.file("image"));      // an address without an extension
    std::filesystem::copy_file(png, dir.file("photo.jpg"));  // a server that names it wrongly
    TKvImageFileList list;
    ASSERT_TRUE(list.Add(dir.file("image"), "image")) << list.LastError();
    ASSERT_TRUE(list.Add(dir.file("photo.jpg"), "photo")) << list.LastError();
    EXPECT_EQ(list.Items(0).Extension, "png");  // the filter needs a format to go by
    EXPECT_EQ(list.Items(1).Extension, "jpg");  // as written
    EXPECT_EQ(list.Items(0).ImageWidth, 30);
    list.ApplyFilter(true, "PNG", 0, 0);
    EXPECT_EQ(list.Count(), 1);
    list.ApplyFilter(false, "", 0, 0);
    TKvIconList icons;
    EXPECT_EQ(list.MakeIcons(icons), 2);
}

// The icon name is the GBK form of the UTF-8 name given to Add. The picture whose file was removed
// after Add is skipped, so two items give one icon. The 300 × 300 picture comes out 128 wide.
TEST(ImageFileList, IconsKeepChineseNamesAndSkipPicturesGoneSinceAdded) {
    testsupport::TempDir dir;
    TKvImageFileList list;
    ASSERT_TRUE(list.Add(writePicture(dir, "a.png", 300, 300), "图片"));
    const std::string gone = writePicture(dir, "b.png", 16, 16);
    ASSERT_TRUE(list.Add(gone, "gone"));
    std::filesystem::remove(gone);
    TKvIconList icons;
    EXPECT_EQ(list.MakeIcons(icons), 1);
    ASSERT_EQ(icons.Count(), 1);
    EXPECT_EQ(icons.Items(0).Name(), utf8ToGbk("图片"));
    // Sides are capped at 128, as when a picture file is imported.
    EXPECT_EQ(icons.Items(0).Format(0).width, 128);
}

// Thumbnails keep scale times the layout pixels, but never more than the picture has. At scale 2,
// a 512 × 200 picture is laid out at 128 × 50 and keeps 256 × 100 pixels. A 180 × 60 picture would
// need 256 × 85 but has only 180 × 60. The picture is centred across the 138-wide cell, so left is
// (138 - 128) / 2 = 5. It is also centred in the 102 pixels above the 39 kept for text, so top is
// (102 - 50) / 2 = 26.
TEST(ImageFileList, DenseScreensGetThumbnailsWithTheirDevicePixels) {
    testsupport::TempDir dir;
    struct Case {
        int width, height, scale;
        Rect shown;                     // in the cell's layout pixels
        std::pair<int, int> drawnFrom;  // the thumbnail's own pixels
    } cases[] = {
        {512, 200, 1, {5, 26, 128, 50}, {128, 50}},
        {512, 200, 2, {5, 26, 128, 50}, {256, 100}},  // the same place, twice the pixels
        {180, 60, 2, {5, 30, 128, 42}, {180, 60}},    // reduced for the cell, never enlarged
        {40, 30, 2, {49, 36, 40, 30}, {40, 30}},      // small pictures keep their place and size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " at " + std::to_string(c.scale));
        TKvImageFileList list;
        list.SetThumbnailScale(c.scale);
        ASSERT_TRUE(list.Add(writePicture(dir, std::to_string(c.width) + ".png", c.width, c.height), "p"));
        TextCanvas canvas;
        list.PaintItem(canvas, 0, Rect{0, 0, 138, 141}, 0);
        ASSERT_EQ(canvas.pictures.size(), 1u);
        EXPECT_EQ(canvas.pictures[0], c.shown);
        EXPECT_EQ(canvas.pictureSizes[0], c.drawnFrom);
    }
}

// The cell at (138, 141), sized 138 × 141, has its bottom at 282. The info text and the name start
// 39 and 19 pixels above that bottom, 3 pixels down, and each is centred across by its byte width.
// The 25-byte name is cut to 20 bytes, so it starts (138 - 120) / 2 = 9 pixels in. A selected cell
// is navy with white text, otherwise silver with black. The extension is drawn bold and red, 2
// pixels in from the cell's corner.
TEST(ImageFileList, PaintsTheBoxPictureTextsAndExtensionOfACell) {
    testsupport::TempDir dir;
    TKvImageFileList list;
    ASSERT_TRUE(list.Add(writePicture(dir, "wide.png", 256, 100), "a-name-of-25-bytes-long!!"));
    for (bool selected : {false, true}) {
        list.SetSelected(0, selected);
        TextCanvas canvas;
        list.PaintItem(canvas, 0, Rect{138, 141, 138, 141}, 0);
        const TColor box = selected ? clNavy : clSilver, font = selected ? clWhite : clBlack;
        ASSERT_EQ(canvas.fills.size(), 1u);
        EXPECT_EQ(canvas.fills[0].second, box);
        // The 128 × 50 thumbnail centred above the two text lines.
        ASSERT_EQ(canvas.pictures.size(), 1u);
        EXPECT_EQ(canvas.pictures[0], (Rect{138 + 5, 141 + 26, 128, 50}));
        ASSERT_EQ(canvas.texts.size(), 3u);
        const std::string info = list.Items(0).InfoText(), name = "a-name-of-25-bytes..";
        EXPECT_EQ(canvas.texts[0].text, info);
        EXPECT_EQ(canvas.texts[0].clip.left, 138 + (138 - 6 * static_cast<int>(info.size())) / 2);
        EXPECT_EQ(canvas.texts[0].clip.top, 282 - 39 + 3);
        EXPECT_EQ(canvas.texts[1].text, name);
        EXPECT_EQ(canvas.texts[1].clip.left, 138 + (138 - 6 * 20) / 2);
        EXPECT_EQ(canvas.texts[1].clip.top, 282 - 19 + 3);
        for (int t = 0; t < 2; ++t) {
            EXPECT_EQ(canvas.texts[t].font, font);
            EXPECT_EQ(canvas.texts[t].brush, box);
        }
        EXPECT_EQ(canvas.texts[2].text, "png");
        EXPECT_TRUE(canvas.texts[2].bold);
        EXPECT_EQ(canvas.texts[2].font, clRed);
        EXPECT_EQ(canvas.texts[2].clip.left, 140);
        EXPECT_EQ(canvas.texts[2].clip.top, 143);
    }
}
