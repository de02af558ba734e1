/*
 * Checks the 16-colour PCX writer in five ways. It looks at the header fields for both plane
 * layouts and the exact coded bytes of a tiny picture. When GraphicsMagick is installed, it also
 * checks round trips and the reduction of many colours to at most sixteen. Last, it checks that
 * other depths are refused.
 */
#include <gtest/gtest.h>

#include <set>

#include "io/codecs/CodecSupport.h"
#include "io/codecs/CodecTestSupport.h"
#include "io/codecs/PcxCodec.h"

using namespace glyphary;
using namespace glyphary::codecs;

TEST(PcxCodec, HeaderHasFourBitsInEitherLayout) {
    struct Case {
        PcxLayout layout;
        int bitsPerPixel, planes, bytesPerLine;
    };
    // A 27-pixel row at one bit per pixel needs 27 bits per plane, rounded up to 4 bytes. In one
    // 4-bit plane it needs 108 bits, rounded up to 14 bytes.
    for (const Case& c : {Case{PcxLayout::FourPlanes, 1, 4, 4}, Case{PcxLayout::OnePlane, 4, 1, 14}}) {
        std::vector<std::uint8_t> file;
        std::string error;
        ASSERT_TRUE(writePcx(codectest::testPicture(27, 5), 4, file, error, c.layout)) << error;
        // In the header, byte 3 is bits per pixel, 65 the plane count, and 66-67 the bytes per
        // plane row. Bytes 8-11 are the inclusive right and bottom edges, so 27x5 gives 26 and 4,
        // all little-endian.
        EXPECT_EQ(file[0], 0x0A);
        EXPECT_EQ(file[2], 1) << "run-length coded";
        EXPECT_EQ(file[3], c.bitsPerPixel);
        EXPECT_EQ(file[65], c.planes);
        EXPECT_EQ(file[66] | file[67] << 8, c.bytesPerLine);
        EXPECT_EQ(file[8] | file[9] << 8, 26);
        EXPECT_EQ(file[10] | file[11] << 8, 4);
    }
}

TEST(PcxCodec, PlanesHoldTheIndexBits) {
    // White, black, white: two palette entries, so only plane 0 carries bits.
    RgbaImage image(3, 1);
    std::fill(image.pixels.begin(), image.pixels.end(), 255);
    std::fill(image.at(1, 0), image.at(1, 0) + 3, 0);
    std::vector<std::uint8_t> file;
    std::string error;
    ASSERT_TRUE(writePcx(image, 4, file, error));
    // The palette starts at byte 16 with three bytes per entry, so byte 19 is entry 1's red. The
    // writer may put either colour at index 1, and the expected bits follow from that choice.
    const bool whiteIsOne = file[16 + 3] == 255;
    const std::uint8_t plane0 = whiteIsOne ? 0xA0 : 0x40;  // pixels 0 and 2, or pixel 1
    // Each plane is 2 bytes a row; bytes below 0xC0 stand alone, two zeros become (0xC2, 0).
    const std::vector<std::uint8_t> coded{plane0, 0, 0xC2, 0, 0xC2, 0, 0xC2, 0};
    // Pixel rows start after the 128-byte header. Plane 0's zero byte stays a lone literal instead
    // of joining the six zeros of planes 1-3, so runs stop at each plane's end, and nothing
    // follows the last row.
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 128, file.end()), coded);
}

TEST(PcxCodec, GraphicsMagickReadsWhatWeWrite) {
    if (!codectest::haveGraphicsMagick()) GTEST_SKIP() << "gm is not installed";
    RgbaImage sixteen = codectest::reference("src_rgb");  // 16 colours: kept exactly
    ASSERT_FALSE(sixteen.empty());
    for (PcxLayout layout : {PcxLayout::FourPlanes, PcxLayout::OnePlane}) {
        std::vector<std::uint8_t> file;
        std::string error;
        ASSERT_TRUE(writePcx(sixteen, 4, file, error, layout)) << error;
        auto read = codectest::readWithGraphicsMagick(file, "pcx");
        ASSERT_TRUE(read);
        EXPECT_EQ(codectest::comparePixels(*read, sixteen), "");
    }
}

TEST(PcxCodec, ManyColoursAreReducedToSixteen) {
    if (!codectest::haveGraphicsMagick()) GTEST_SKIP() << "gm is not installed";
    RgbaImage source = codectest::testPicture(64, 48);
    std::vector<std::uint8_t> file;
    std::string error;
    ASSERT_TRUE(writePcx(source, 4, file, error));
    auto read = codectest::readWithGraphicsMagick(file, "pcx");
    ASSERT_TRUE(read);
    // Red, green and blue are packed into one 24-bit key so distinct colours can be counted.
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < read->pixels.size(); i += 4)
        colours.insert(read->pixels[i] << 16 | read->pixels[i + 1] << 8 | read->pixels[i + 2]);
    EXPECT_LE(colours.size(), 16u);
    // The mean error bound checks that the sixteen chosen colours still follow the source, not
    // merely that they are few.
    EXPECT_LT(codectest::meanAbsError(*read, source), 24.0);
}

TEST(PcxCodec, RefusesOtherDepths) {
    std::vector<std::uint8_t> file;
    std::string error;
    EXPECT_FALSE(writePcx(codectest::testPicture(2, 2), 8, file, error));
    EXPECT_EQ(error, kUnsupportedFormat);
}
