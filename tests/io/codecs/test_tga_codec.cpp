/*
 * Tests writeTga at 16 bits per pixel: the header bytes and exact pixel words of a 2x2 picture, a
 * GraphicsMagick read-back compared within a tolerance, and refusal of 24 bits.
 */
#include <gtest/gtest.h>

#include "io/codecs/CodecSupport.h"
#include "io/codecs/CodecTestSupport.h"
#include "io/codecs/TgaCodec.h"

using namespace glyphary;
using namespace glyphary::codecs;

TEST(TgaCodec, HeaderAndPixelsAreSixteenBits) {
    RgbaImage image(2, 2);
    const std::uint8_t pixels[] = {255, 0, 0,   255, 0, 255, 0,  100,  // top row
                                   0,   0, 255, 200, 8, 16,  24, 0};   // bottom row
    image.pixels.assign(pixels, pixels + 16);
    std::vector<std::uint8_t> file;
    std::string error;
    ASSERT_TRUE(writeTga(image, 16, file, error)) << error;
    // 18 header bytes plus 4 pixels of 2 bytes each.
    ASSERT_EQ(file.size(), 18u + 8);
    EXPECT_EQ(file[2], 2) << "uncompressed true colour";
    EXPECT_EQ(file[16], 16) << "bits per pixel";
    EXPECT_EQ(file[17], 1) << "one attribute bit, bottom-left origin";
    // Bottom row first; A RRRRR GGGGG BBBBB, attribute set from half opacity up.
    const std::vector<std::uint8_t> bits{0x1F, 0x80, 0x43, 0x04, 0x00, 0xFC, 0xE0, 0x03};
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 18, file.end()), bits);
}

TEST(TgaCodec, GraphicsMagickReadsWhatWeWrite) {
    if (!codectest::haveGraphicsMagick()) GTEST_SKIP() << "gm is not installed";
    RgbaImage source = codectest::testPicture(37, 11);
    std::vector<std::uint8_t> file;
    std::string error;
    ASSERT_TRUE(writeTga(source, 16, file, error)) << error;
    auto read = codectest::readWithGraphicsMagick(file, "tga");
    ASSERT_TRUE(read);
    // Five bits a channel: readers widen the kept bits in their own way, within 7 steps.
    RgbaImage kept = source;
    // Clears the three low bits of each colour byte, which a 16-bit pixel cannot keep; every
    // fourth byte, alpha, is left alone.
    for (std::size_t i = 0; i < kept.pixels.size(); ++i)
        if (i % 4 != 3) kept.pixels[i] &= 0xF8;
    EXPECT_EQ(codectest::comparePixels(*read, kept, 7), "");
}

TEST(TgaCodec, RefusesOtherDepths) {
    std::vector<std::uint8_t> file;
    std::string error;
    // Only 16 bits is accepted; 24 gives the unsupported-format text.
    EXPECT_FALSE(writeTga(codectest::testPicture(2, 2), 24, file, error));
    EXPECT_EQ(error, kUnsupportedFormat);
}
