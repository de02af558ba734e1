/*
 * Tests writeUtahRle at 8 and 24 bits: the little-endian header, the exact operation bytes of one
 * row, GraphicsMagick read-back when installed, the luma used when a colour picture is written at
 * 8 bits, and refusal of other depths.
 */
#include <gtest/gtest.h>

#include "io/codecs/CodecSupport.h"
#include "io/codecs/CodecTestSupport.h"
#include "io/codecs/UtahRleCodec.h"

using namespace glyphary;
using namespace glyphary::codecs;

namespace {

// Copies each pixel's red into green and blue, so writing it at 8 bits loses nothing and the
// read-back can be compared with the source exactly.
RgbaImage greyPicture(int width, int height) {
    RgbaImage image = codectest::testPicture(width, height);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4)
        image.pixels[i + 1] = image.pixels[i + 2] = image.pixels[i];
    return image;
}

}  // namespace

TEST(UtahRleCodec, HeaderHasTheRequestedChannels) {
    for (int bits : {8, 24}) {
        std::vector<std::uint8_t> file;
        std::string error;
        ASSERT_TRUE(writeUtahRle(codectest::testPicture(30, 7), bits, file, error)) << error;
        // Header words are little-endian: magic at 0, width at 6, height at 8. Byte 11 is the
        // channel count, 1 for 8 bits and 3 for 24, and the file closes with the end operation 7,
        // 0.
        EXPECT_EQ(file[0] | file[1] << 8, 0xCC52);
        EXPECT_EQ(file[6] | file[7] << 8, 30);
        EXPECT_EQ(file[8] | file[9] << 8, 7);
        EXPECT_EQ(file[11], bits / 8) << "channels";
        EXPECT_EQ(file[12], 8) << "bits per channel";
        EXPECT_EQ((std::vector<std::uint8_t>{file.end() - 2, file.end()}), (std::vector<std::uint8_t>{7, 0})) << "end";
    }
}

TEST(UtahRleCodec, RowsAreRunsAndPaddedLiterals) {
    RgbaImage image(6, 1);
    const std::uint8_t greys[] = {3, 3, 3, 3, 8, 9};
    for (int x = 0; x < 6; ++x) {
        std::uint8_t* p = image.at(x, 0);
        p[0] = p[1] = p[2] = greys[x];
    }
    std::vector<std::uint8_t> file;
    std::string error;
    ASSERT_TRUE(writeUtahRle(image, 8, file, error));
    // Channel 0, a run of four 3s (value word), two literal bytes (even already), end.
    const std::vector<std::uint8_t> ops{2, 0, 6, 3, 3, 0, 5, 1, 8, 9, 7, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 16, file.end()), ops);
}

TEST(UtahRleCodec, GraphicsMagickReadsWhatWeWrite) {
    if (!codectest::haveGraphicsMagick()) GTEST_SKIP() << "gm is not installed";
    // 600 pixels wide needs the long forms of the run and literal operations.
    for (auto [w, h] : {std::pair{1, 1}, {37, 11}, {600, 4}}) {
        for (int bits : {8, 24}) {
            // An 8-bit file holds one channel, so its picture is made grey first to allow an exact
            // comparison.
            RgbaImage source = bits == 8 ? greyPicture(w, h) : codectest::testPicture(w, h);
            std::vector<std::uint8_t> file;
            std::string error;
            ASSERT_TRUE(writeUtahRle(source, bits, file, error)) << error;
            auto read = codectest::readWithGraphicsMagick(file, "rle");
            ASSERT_TRUE(read) << w << "x" << h << " " << bits;
            EXPECT_EQ(codectest::comparePixels(*read, source), "") << w << "x" << h << " " << bits;
        }
    }
}

TEST(UtahRleCodec, ColourBecomesItsLumaAtEightBits) {
    RgbaImage image(3, 1);
    const std::uint8_t colours[3][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    for (int x = 0; x < 3; ++x) std::copy(colours[x], colours[x] + 4, image.at(x, 0));
    std::vector<std::uint8_t> file;
    std::string error;
    ASSERT_TRUE(writeUtahRle(image, 8, file, error));
    // Bytes 20 to 22 are the three literal pixels, after the 16-byte header, the channel select
    // and the literal opcode. Pure red, green and blue map to 77, 149 and 29, which add up to 255,
    // so white stays 255.
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 20, file.begin() + 23),
              (std::vector<std::uint8_t>{77, 149, 29}));
}

TEST(UtahRleCodec, RefusesOtherDepths) {
    std::vector<std::uint8_t> file;
    std::string error;
    // Depths other than 8 and 24 give the unsupported-format text.
    for (int bits : {1, 4, 16, 32}) {
        EXPECT_FALSE(writeUtahRle(codectest::testPicture(2, 2), bits, file, error)) << bits;
        EXPECT_EQ(error, kUnsupportedFormat);
    }
}
