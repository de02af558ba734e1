/*
 * Runs the make subcommand of the real program through runCli and reads back the icon it writes.
 * The decoded pixels are compared with the source pictures and with renderSvg drawings at the same
 * sizes. A probe program prints what the desktop image library sees in the file. A set of bad runs
 * checks that the target icon keeps its old bytes.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>

#include "CliRun.h"
#include "core/IcoReader.h"
#include "core/Icon.h"
#include "core/PixelEngine.h"
#include "core/PngImage.h"
#include "io/SvgImage.h"
#include "support/TestSupport.h"

using namespace glyphary;
using clitest::quoted;
using clitest::runCli;

namespace {

// An opaque disc of one colour on transparency.
RgbaImage disc(int side, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // A pixel is painted when its centre, half a pixel in, lies closer than 0.4 × side to the
    // middle; for side 16 that is a radius of 6.4 around (8, 8).
    RgbaImage image(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (std::hypot(x - side / 2 + 0.5, y - side / 2 + 0.5) < side * 0.4) {
                std::uint8_t* p = image.at(x, y);
                // The channels are in R, G, B, A order, and alpha 255 makes the pixel opaque.
                p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
            }
    return image;
}

void writePng(const std::string& file, const RgbaImage& image) {
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(encodePng(image, png, error));
    testsupport::writeFile(file, png);
}

TKvIcon readIcon(const std::string& file) {
    TKvIconList icons;
    int added = 0;
    std::string error;
    EXPECT_TRUE(ReadIcoFile(file, icons, added, error)) << error;
    // A file without exactly one icon yields an empty TKvIcon, so the test then fails on the image
    // count.
    return icons.Count() == 1 ? icons.Items(0) : TKvIcon();
}

RgbaImage decoded(const TKvIcon& icon, int index) {
    RgbaImage image;
    EXPECT_TRUE(kvicon::DecodeIconImage(icon.ImageData(index), image));
    return image;
}

std::string probe(const std::string& file) {
    // stderr is merged in, so any message from the probe appears in the compared text.
    FILE* pipe = ::popen((std::string(GLYPHARY_PIXBUF_PROBE) + " " + quoted(file) + " 2>&1").c_str(), "r");
    std::string out;
    char buffer[512];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

// A 16-unit viewBox drawn at 256 px: a blue circle of radius 6 with a 2×2 white square at its
// centre.
constexpr const char* kBlueDisc =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 16 16">)"
    R"(<circle cx="8" cy="8" r="6" fill="#0000ff"/><rect x="7" y="7" width="2" height="2" fill="#fff"/></svg>)";

}  // namespace

TEST(MakeCommand, EachSizeIsDrawnFromTheNearestPicture) {
    testsupport::TempDir dir;
    writePng(dir.file("a16.png"), disc(16, 0, 255, 0));
    const std::string_view svg = kBlueDisc;
    testsupport::writeFile(dir.file("a256.svg"), std::vector<std::uint8_t>(svg.begin(), svg.end()));
    // The 16 px PNG and the 256 px SVG are the two sources for sizes 16, 32 and 256.
    const auto run = runCli("make " + quoted(dir.file("out.ico")) + " --from " + quoted(dir.file("a16.png")) +
                            " --from " + quoted(dir.file("a256.svg")) + " --sizes 16,32,256");
    ASSERT_EQ(run.status, 0) << run.err;
    // Images are listed largest first, so index 0 is 256, index 1 is 32 and index 2 is 16.
    EXPECT_EQ(run.out, dir.file("out.ico") + "\n1 out: 256x256@32, 32x32@32, 16x16@32\n");
    const TKvIcon icon = readIcon(dir.file("out.ico"));
    ASSERT_EQ(icon.ImageCount(), 3);
    // The 16 px image is the 16 px picture as it is; the others are the drawing at their size.
    EXPECT_EQ(decoded(icon, 2).pixels, disc(16, 0, 255, 0).pixels);
    std::vector<RgbaImage> drawn;
    std::string error;
    // The SVG is drawn at 256 and 32 for a pixel-for-pixel match, which shows the 32 px image came
    // from the drawing and not from the 16 px picture.
    ASSERT_TRUE(renderSvg(testsupport::readFile(dir.file("a256.svg")), {{256, 256}, {32, 32}}, drawn, error));
    EXPECT_EQ(decoded(icon, 0).pixels, drawn[0].pixels);
    EXPECT_EQ(decoded(icon, 1).pixels, drawn[1].pixels);
}

// Pictures larger than any PNG image inside an icon (a logo drawn at 2000 px) are sources too.
TEST(MakeCommand, PicturesLargerThanIconImagesAreSources) {
    testsupport::TempDir dir;
    writePng(dir.file("logo.png"), disc(2000, 0, 0, 255));
    const auto run =
        runCli("make " + quoted(dir.file("out.ico")) + " --from " + quoted(dir.file("logo.png")) + " --sizes 32,256");
    ASSERT_EQ(run.status, 0) << run.err;
    const TKvIcon icon = readIcon(dir.file("out.ico"));
    ASSERT_EQ(icon.ImageCount(), 2);
    const RgbaImage large = decoded(icon, 0);
    // The 256 image is scaled down from the 2000 px disc, and its centre pixel stays opaque blue.
    ASSERT_EQ(large.width, 256);
    EXPECT_EQ(std::vector<std::uint8_t>(large.at(128, 128), large.at(128, 128) + 4),
              (std::vector<std::uint8_t>{0, 0, 255, 255}));
}

TEST(MakeCommand, MadeIconsOpenInTheDesktopsImageLibrary) {
    testsupport::TempDir dir;
    writePng(dir.file("big.png"), disc(1024, 255, 0, 0));
    struct Case {
        const char* options;
        const char* seen;  // W H ALPHA centre top-left
    };
    // The desktop library of this system skips PNG-compressed images: of a full 32-bit icon it
    // shows the largest of the others.
    for (const Case& c :
         {Case{"", "64 64 1 255,0,0,255 0,0,0,0\n"}, Case{"--depth 8 --sizes 256", "256 256 1 255,0,0,255 0,0,0,0\n"},
          Case{"--depth 4 --sizes 48,256", "256 256 1 255,0,0,255 0,0,0,0\n"}}) {
        SCOPED_TRACE(c.options);
        const auto run =
            runCli("make " + quoted(dir.file("out.ico")) + " --from " + quoted(dir.file("big.png")) + " " + c.options);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(probe(dir.file("out.ico")), c.seen);
    }
}

TEST(MakeCommand, UsageErrorsAndFailuresLeaveTheIconAsItWas) {
    testsupport::TempDir dir;
    writePng(dir.file("a.png"), disc(32, 1, 2, 3));
    // old.ico holds three bytes that every case below must leave unchanged.
    testsupport::writeFile(dir.file("old.ico"), {1, 2, 3});
    testsupport::writeFile(dir.file("broken.svg"), {'<', 's', 'v'});
    struct Case {
        std::string arguments;
        int status;
    };
    const std::string old = quoted(dir.file("old.ico")), a = quoted(dir.file("a.png"));
    // Status 2: no --from, depth 24, an empty size, size 512, a .png target and --colour red;
    // status 1: a missing picture, a broken SVG, and the three-byte old.ico given as a source.
    for (const Case& c : {Case{"make " + old, 2}, Case{"make " + old + " --from " + a + " --depth 24", 2},
                          Case{"make " + old + " --from " + a + " --sizes 16,,32", 2},
                          Case{"make " + old + " --from " + a + " --sizes 512", 2},
                          Case{"make " + quoted(dir.file("x.png")) + " --from " + a, 2},
                          Case{"make " + old + " --from " + a + " --colour red", 2},
                          Case{"make " + old + " --from " + quoted(dir.file("missing.png")), 1},
                          Case{"make " + old + " --from " + quoted(dir.file("broken.svg")), 1},
                          Case{"make " + old + " --from " + a + " --from " + quoted(dir.file("old.ico")), 1}}) {
        SCOPED_TRACE(c.arguments);
        const auto run = runCli(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_FALSE(run.err.empty());
        EXPECT_EQ(testsupport::readFile(dir.file("old.ico")), (std::vector<std::uint8_t>{1, 2, 3}));
    }
    // The .png target that was refused is not created.
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.png")));
}
