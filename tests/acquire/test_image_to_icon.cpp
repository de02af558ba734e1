// The picture-to-icon conversion without a window: zoom steps, the two frames, sizes, pages
// and the transparent colour.
#include <gtest/gtest.h>

#include "acquire/ImageToIcon.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

// An opaque picture whose every pixel tells where it is: red = x, green = y.
TBitmap positions(int width, int height) {
    // Each coordinate is stored in one byte, so pixels can be told apart only up to 255 along each
    // side. Blue is 7, never 255, which is how origin tells a picture pixel from white fill.
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.at(x, y);
            p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = 7, p[3] = 255;
        }
    TBitmap bitmap(width, height, 32);
    bitmap.Assign(image);
    return bitmap;
}

// Where the selection's pixel (x, y) came from in the picture, or (-1, -1) for white.
TGraphPoint origin(const RgbaImage& selection, int x, int y) {
    const std::uint8_t* p = selection.at(x, y);
    // A blue of 255 can only be white fill, since positions never writes blue above 7.
    if (p[2] == 255) return {-1, -1};
    return {p[0], p[1]};
}

}  // namespace

// ZoomInSide adds a quarter and ZoomOutSide takes four fifths, both rounding down: 256 gives 320,
// 256 × 4/5 = 204.8 gives 204, 3 gives 3 and 2, and 1 gives 0 on the way out. ScalingPercent
// rounds working / page × 100 to the nearest whole number, and halves go to the even neighbour:
// 5/8 is 62.5 and gives 62, while 7/8 is 87.5 and gives 88.
TEST(ImageToIconArithmetic, ZoomStepsAndScaling) {
    struct Case {
        int side, in, out;
    } cases[] = {{256, 320, 204}, {320, 400, 256}, {400, 500, 320}, {3, 3, 2}, {1, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ZoomInSide(c.side), c.in) << c.side;
        EXPECT_EQ(ZoomOutSide(c.side), c.out) << c.side;
    }
    struct Percent {
        int working, page, percent;
    } percents[] = {{400, 256, 156}, {320, 256, 125}, {204, 256, 80}, {256, 256, 100}, {5, 8, 62}, {7, 8, 88}};
    for (const Percent& p : percents)
        EXPECT_EQ(ScalingPercent(p.working, p.page), p.percent) << p.working << "/" << p.page;
}

// A size is valid when each side lies from 16 to 256. 15 and 257 fail on either side, and so does
// 0.
TEST(ImageToIconArithmetic, CustomSizeBounds) {
    struct Case {
        int width, height;
        bool valid;
    } cases[] = {{15, 32, false},   {128, 16, true}, {16, 16, true}, {256, 256, true},
                 {257, 128, false}, {32, 0, false},  {32, 32, true}, {16, 257, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsValidCustomIconSize(c.width, c.height), c.valid) << c.width << "x" << c.height;
}

// Before a picture is loaded, the three status texts show their empty values. The tool a new
// TImageToIcon starts with zooms in on a click, so two clicks go 256, 320, 400, and 400/256 shows
// as 156%. Two zoom-out clicks come back through 320 to 256. After ZoomIn, Restore returns the
// scale to 100%.
TEST(ImageToIcon, ZoomingTwiceFrom256Gives400At156Percent) {
    TImageToIcon graph;
    EXPECT_EQ(graph.ImageSizeText(), "图像大小: none");
    EXPECT_EQ(graph.ScalingText(), "缩放比例: none");
    EXPECT_EQ(graph.SelectSizeText(), "选取框大小: No");
    graph.LoadFromBitmap(positions(256, 256));
    EXPECT_TRUE(graph.PointerDown({10, 10}));
    EXPECT_TRUE(graph.PointerDown({10, 10}));
    EXPECT_EQ(graph.Working().width, 400);
    EXPECT_EQ(graph.ImageSizeText(), "图像大小: 400 X 400");
    EXPECT_EQ(graph.ScalingText(), "缩放比例: 156%");
    graph.SetTool(TGraphTool::ZoomOut);
    graph.PointerDown({0, 0});
    graph.PointerDown({0, 0});
    EXPECT_EQ(graph.ImageSizeText(), "图像大小: 256 X 256");
    graph.ZoomIn();
    graph.Restore();
    EXPECT_EQ(graph.ScalingText(), "缩放比例: 100%");
}

// A step that would shrink a 1-pixel side to 0 is refused, and so is growing the 16000-wide
// picture. In both cases the call returns false and the working size stays as it was.
TEST(ImageToIcon, ZoomStopsBeforeThePictureVanishesOrGrowsPastTheLimit) {
    TImageToIcon tiny;
    tiny.LoadFromBitmap(positions(1, 1));
    EXPECT_FALSE(tiny.ZoomOut());
    EXPECT_EQ(tiny.Working().width, 1);
    TImageToIcon wide;
    wide.LoadFromBitmap(positions(16000, 1));
    EXPECT_FALSE(wide.ZoomIn());
    EXPECT_EQ(wide.Working().width, 16000);
}

// The fixed frame ends at the pointer. With a 48 × 48 target at (100, 100), the selection takes
// pixels 52 to 99. The outline is drawn from 50 and is 52 wide, two pixels beyond the selection on
// every side.
TEST(ImageToIcon, FixedFrameCutsTheTargetSizeUpLeftOfThePointer) {
    TImageToIcon graph;
    graph.LoadFromBitmap(positions(200, 150));
    graph.SetTargetSize(48, 48);
    graph.SetTool(TGraphTool::FixedFrame);
    EXPECT_FALSE(graph.FrameOutline().has_value()) << "no frame until the pointer places it";
    EXPECT_EQ(graph.SelectSizeText(), "选取框大小: 48 X 48");
    graph.PointerMove({100, 100});
    const Rect outline = *graph.FrameOutline();
    EXPECT_EQ(std::vector<int>({outline.left, outline.top, outline.width, outline.height}),
              std::vector<int>({50, 50, 52, 52}));
    ASSERT_TRUE(graph.PointerUp({100, 100}));
    // The rectangle (52, 52)-(100, 100).
    ASSERT_EQ(graph.Selection().width, 48);
    ASSERT_EQ(graph.Selection().height, 48);
    EXPECT_EQ(origin(graph.Selection(), 0, 0), (TGraphPoint{52, 52}));
    EXPECT_EQ(origin(graph.Selection(), 47, 47), (TGraphPoint{99, 99}));
    // Near the edge the part off the picture is white.
    graph.PointerUp({20, 30});
    EXPECT_EQ(origin(graph.Selection(), 0, 0), (TGraphPoint{-1, -1}));
    EXPECT_EQ(origin(graph.Selection(), 47, 47), (TGraphPoint{19, 29}));
    // A new size takes the frame off the picture until the pointer moves again.
    graph.SetTargetSize(16, 16);
    EXPECT_FALSE(graph.FrameOutline().has_value());
}

// A drag from (100, 80) to (40, 20) takes 60 × 60 with its corner at the smaller coordinates, (40,
// 20). Once the selection is taken, the size text goes back to No. A drag from (190, 140) past the
// 200 × 150 picture keeps 200 - 190 = 10 by 150 - 140 = 10.
TEST(ImageToIcon, FreeFrameTakesTheRectangleBetweenItsCornersInAnyOrder) {
    TImageToIcon graph;
    graph.LoadFromBitmap(positions(200, 150));
    graph.SetTool(TGraphTool::FreeFrame);
    // Right to left and bottom to top.
    graph.PointerDown({100, 80});
    graph.PointerMove({40, 20});
    EXPECT_EQ(graph.SelectSizeText(), "选取框大小: 60 X 60");
    ASSERT_TRUE(graph.PointerUp({40, 20}));
    EXPECT_EQ(graph.Selection().width, 60);
    EXPECT_EQ(graph.Selection().height, 60);
    EXPECT_EQ(origin(graph.Selection(), 0, 0), (TGraphPoint{40, 20}));
    EXPECT_EQ(graph.SelectSizeText(), "选取框大小: No");
    // A click without a drag keeps the selection.
    graph.PointerDown({5, 5});
    EXPECT_FALSE(graph.PointerUp({5, 5}));
    EXPECT_EQ(graph.Selection().width, 60);
    // A drag beyond the picture takes only what lies on it.
    graph.PointerDown({190, 140});
    graph.PointerUp({260, 400});
    EXPECT_EQ(graph.Selection().width, 10);
    EXPECT_EQ(graph.Selection().height, 10);
}

// One zoom-out click takes 64 to 51, since 64 × 4/5 = 51.2, and SelectAll takes that whole working
// picture. The preview is the selection stretched to the 48 × 48 target at the chosen bit count.
// PickTransparent returns the colour at a preview point, packed from the pixel's first three
// bytes, or nothing when x = 48 falls one past the last column. PreviewShown makes that colour
// see-through, while (47, 47), coloured differently by its position, stays opaque.
TEST(ImageToIcon, TheSelectionIsStretchedToTheTargetAndThePickedColourIsSeeThrough) {
    TImageToIcon graph;
    EXPECT_FALSE(graph.HasSelection());
    graph.LoadFromBitmap(positions(64, 64));
    graph.SetTool(TGraphTool::ZoomOut);
    graph.PointerDown({0, 0});  // 51 x 51
    graph.SelectAll();
    EXPECT_EQ(graph.Selection().width, 51);
    graph.SetTargetSize(48, 48);
    graph.SetBitCount(8);
    EXPECT_EQ(graph.Preview().Width(), 48);
    EXPECT_EQ(graph.Preview().BitCount(), 8);

    EXPECT_FALSE(graph.PickTransparent({48, 0}).has_value()) << "outside the preview";
    const std::uint8_t* corner = graph.Preview().Pixels().at(0, 0);
    const std::uint32_t colour = std::uint32_t(corner[0]) << 16 | std::uint32_t(corner[1]) << 8 | corner[2];
    EXPECT_EQ(graph.PickTransparent({0, 0}), colour);
    EXPECT_TRUE(graph.Transparent());
    const RgbaImage shown = graph.PreviewShown();
    EXPECT_EQ(shown.at(0, 0)[3], 0);
    EXPECT_EQ(shown.at(47, 47)[3], 255);
    // Any change of the preview forgets the colour.
    graph.SetBitCount(24);
    EXPECT_FALSE(graph.Transparent());
    EXPECT_EQ(graph.PreviewShown().at(0, 0)[3], 255);
}

// The three-image icon file loads as three pages numbered from 0, each with its own working size,
// and a page number equal to the count is ignored. A file that fails to load sets LastError and
// leaves the pages and source file as they were. A bitmap becomes a single page with no file name,
// and an empty bitmap leaves the working picture unchanged.
TEST(ImageToIcon, FilesWithSeveralImagesOfferThemAsPagesAndAFailedFileLosesNothing) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("three.ico"),
                           testsupport::icoFile({testsupport::iconBlock(16, 16, 32), testsupport::iconBlock(32, 32, 32),
                                                 testsupport::iconBlock(48, 48, 32)}));
    TImageToIcon graph;
    ASSERT_TRUE(graph.LoadFromFile(dir.file("three.ico"))) << graph.LastError();
    EXPECT_EQ(graph.SourceFile(), dir.file("three.ico"));
    ASSERT_EQ(graph.PageCount(), 3);
    const int first = graph.Working().width;
    graph.SetPage(2);
    EXPECT_EQ(graph.Page(), 2);
    EXPECT_NE(graph.Working().width, first);
    graph.SetPage(3);  // no such page
    EXPECT_EQ(graph.Page(), 2);

    testsupport::writeFile(dir.file("broken.png"), {'n', 'o', 't'});
    EXPECT_FALSE(graph.LoadFromFile(dir.file("broken.png")));
    EXPECT_FALSE(graph.LastError().empty());
    EXPECT_EQ(graph.PageCount(), 3);
    EXPECT_EQ(graph.SourceFile(), dir.file("three.ico"));

    // A bitmap is a source of one page without a file.
    graph.LoadFromBitmap(positions(10, 10));
    EXPECT_EQ(graph.PageCount(), 1);
    EXPECT_EQ(graph.SourceFile(), "");
    graph.LoadFromBitmap(TBitmap());
    EXPECT_EQ(graph.Working().width, 10) << "an empty bitmap loads nothing";
}
