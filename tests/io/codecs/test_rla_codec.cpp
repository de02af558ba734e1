/*
 * Tests writeRla at 24 bits: header fields at fixed big-endian offsets, the run-length coding of
 * one row byte for byte, read-back by GraphicsMagick when it is installed, and the error texts for
 * another depth and an empty picture.
 */
#include <gtest/gtest.h>

#include "io/codecs/CodecSupport.h"
#include "io/codecs/CodecTestSupport.h"
#include "io/codecs/RlaCodec.h"

using namespace glyphary;
using namespace glyphary::codecs;

namespace {

// Big-endian readers for the written header; be32 joins two be16 halves.
int be16(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] << 8 | b[at + 1]; }

std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(be16(b, at)) << 16 | static_cast<std::uint32_t>(be16(b, at + 2));
}

}  // namespace

TEST(RlaCodec, HeaderDescribesThreeEightBitChannels) {
    std::vector<std::uint8_t> file;
    std::string error;
    // For the 20x9 picture the active window runs from 0 to width - 1 = 19 and from 0 to height -
    // 1 = 8.
    ASSERT_TRUE(writeRla(codectest::testPicture(20, 9), 24, file, error)) << error;
    EXPECT_EQ(be16(file, 8), 0);  // active window: left, right, bottom, top
    EXPECT_EQ(be16(file, 10), 19);
    EXPECT_EQ(be16(file, 12), 0);
    EXPECT_EQ(be16(file, 14), 8);
    EXPECT_EQ(be16(file, 20), 3);   // colour channels
    EXPECT_EQ(be16(file, 22), 0);   // no matte
    EXPECT_EQ(be16(file, 658), 8);  // bits per channel
    // The row-offset table starts at 740 with one 4-byte entry per row, so for 9 rows the first
    // row's data begins at 740 + 36 = 776.
    EXPECT_EQ(be32(file, 740), 740u + 9 * 4) << "the bottom row follows the offset table";
    // Each row's offset must exceed the one before it, so rows are stored in the order the table
    // lists them.
    for (int row = 1; row < 9; ++row) EXPECT_GT(be32(file, 740 + 4 * row), be32(file, 736 + 4 * row));
}

TEST(RlaCodec, ChannelsAreRunLengthCoded) {
    RgbaImage image(5, 1);
    const std::uint8_t reds[] = {9, 9, 9, 4, 5};
    for (int x = 0; x < 5; ++x) image.at(x, 0)[0] = reds[x];
    std::vector<std::uint8_t> file;
    std::string error;
    ASSERT_TRUE(writeRla(image, 24, file, error));
    // Red: a run of three 9s, then two literal bytes; green and blue: one run of five 0s.
    const std::vector<std::uint8_t> row{0, 5, 2, 9, 0xFE, 4, 5, 0, 2, 4, 0, 0, 2, 4, 0};
    // With one row the table is a single entry at 740, so row data starts at 744. Each channel is
    // a big-endian byte count, then its codes. Count byte 2 means 2 + 1 = 3 copies of the next
    // byte, 0xFE (-2) means two literal bytes follow, and 4 means five copies of 0.
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 744, file.end()), row);
}

TEST(RlaCodec, GraphicsMagickReadsWhatWeWrite) {
    if (!codectest::haveGraphicsMagick()) GTEST_SKIP() << "gm is not installed";
    for (auto [w, h] : {std::pair{1, 1}, {37, 11}, {300, 5}}) {
        RgbaImage source = codectest::testPicture(w, h);
        std::vector<std::uint8_t> file;
        std::string error;
        ASSERT_TRUE(writeRla(source, 24, file, error)) << error;
        auto read = codectest::readWithGraphicsMagick(file, "rla");
        ASSERT_TRUE(read) << w << "x" << h;
        EXPECT_EQ(codectest::comparePixels(*read, source), "") << w << "x" << h;
    }
}

TEST(RlaCodec, RefusesOtherDepthsAndEmptyPictures) {
    std::vector<std::uint8_t> file;
    std::string error;
    // Only 24 bits is accepted: 32 gives the unsupported-format text, and a default RgbaImage,
    // which has no pixels, gives the damaged-data text.
    EXPECT_FALSE(writeRla(codectest::testPicture(2, 2), 32, file, error));
    EXPECT_EQ(error, kUnsupportedFormat);
    EXPECT_FALSE(writeRla(RgbaImage(), 24, file, error));
    EXPECT_EQ(error, kDamagedData);
}
