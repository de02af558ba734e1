/*
 * Checks the ICO and CUR readers: sample files must match stored reference pictures, an icon
 * yields every image with the best one moved to the front, a cursor yields only its best, a broken
 * image is dropped in favour of the others, and malformed files fail with a set error text and no
 * frames. Test files are built in memory from iconBlock images packed by icoFile.
 */
#include <gtest/gtest.h>

#include "core/PngImage.h"
#include "io/codecs/CodecSupport.h"
#include "io/codecs/CodecTestSupport.h"
#include "io/codecs/IcoCodec.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;
using namespace glyphary::codecs;
using codectest::Reader;

TEST(IcoCodec, SamplesReadToTheirReferences) {
    // Each case pairs a sample file with the reader for its type, the reference picture it must
    // match and the tolerance handed to comparePixels.
    struct Case {
        const char* sample;
        Reader reader;
        const char* reference;
        int tolerance;
    };
    // The cursor ImageMagick wrote rounds a third of its colours one step away from the source.
    for (const Case& c : {Case{"cur32_im.cur", readCur, "c32", 1}, Case{"cur_icotool.cur", readCur, "c32", 0},
                          Case{"ico_icotool.ico", readIco, "c32", 0}, Case{"ico4_icotool.ico", readIco, "c32p", 0}}) {
        std::string error;
        RgbaImage image =
            codectest::firstFrame(c.reader, testsupport::readFile(codectest::samplePath(c.sample)), &error);
        // comparePixels gives an empty string when the pictures agree, and the reader's error text
        // is printed only to explain a mismatch.
        EXPECT_EQ(codectest::comparePixels(image, codectest::reference(c.reference), c.tolerance), "")
            << c.sample << " " << error;
    }
}

TEST(IcoCodec, IconGivesEveryImageWithTheBestFirst) {
    auto file = testsupport::icoFile({testsupport::iconBlock(16, 16, 32), testsupport::iconBlock(32, 32, 4),
                                      testsupport::iconBlock(32, 32, 8), testsupport::iconBlock(8, 8, 32)});
    CodecImage image;
    std::string error;
    ASSERT_TRUE(readIco({file.data(), file.size()}, image, error)) << error;
    ASSERT_EQ(image.frames.size(), 4u);
    // Only the best image moves. 32x32 at 8 bits leads, and the other three keep their file order:
    // 16x16x32, 32x32x4, 8x8x32. So 32x32 at 8 bits beats both the smaller 32-bit image and the
    // same size at 4 bits.
    const int expected[][3] = {{32, 32, 8}, {16, 16, 32}, {32, 32, 4}, {8, 8, 32}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(image.frames[i].image.width, expected[i][0]) << i;
        EXPECT_EQ(image.frames[i].image.height, expected[i][1]) << i;
        EXPECT_EQ(image.frames[i].bitCount, expected[i][2]) << i;
    }
    // Alpha survives in full, not reduced to a mask.
    EXPECT_EQ(codectest::comparePixels(image.frames[1].image, testsupport::patternImage(16, 16)), "");
}

TEST(IcoCodec, DamagedBestImageGivesWayToTheNext) {
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(encodePng(testsupport::patternImage(64, 64), png, error));
    std::fill(png.end() - 40, png.end() - 16, 0x5A);  // inside the compressed pixels
    // The 64x64 PNG is the largest entry and would otherwise lead. The reader must drop it and
    // still return the other two, 32x32 first.
    auto file = testsupport::icoFile({testsupport::iconBlock(16, 16, 32), png, testsupport::iconBlock(32, 32, 8)});
    CodecImage image;
    ASSERT_TRUE(readIco({file.data(), file.size()}, image, error)) << error;
    ASSERT_EQ(image.frames.size(), 2u);
    EXPECT_EQ(image.frames[0].image.width, 32);
    EXPECT_EQ(image.frames[1].image.width, 16);
}

TEST(IcoCodec, CursorGivesOnlyItsBestImage) {
    // The trailing 2 sets the header type to cursor. The 24x24 32-bit block is the better image
    // and must be the lone frame, with its pattern intact.
    auto file = testsupport::icoFile({testsupport::iconBlock(16, 16, 8), testsupport::iconBlock(24, 24, 32)}, 2);
    CodecImage image;
    std::string error;
    ASSERT_TRUE(readCur({file.data(), file.size()}, image, error)) << error;
    ASSERT_EQ(image.frames.size(), 1u);
    EXPECT_EQ(image.frames[0].bitCount, 32);
    EXPECT_EQ(codectest::comparePixels(image.frames[0].image, testsupport::patternImage(24, 24)), "");
}

TEST(IcoCodec, HostileFilesFailWithTheirTexts) {
    auto good = testsupport::icoFile({testsupport::iconBlock(16, 16, 8)});
    auto farOffset = good;
    // An ICO starts with a 6-byte header (reserved, type, count) followed by 16-byte directory
    // entries. So 6 + 12 is the first entry's image offset and 6 + 8 its byte size.
    putU32(&farOffset[6 + 12], 0x7FFFFFF0);
    auto hugeSize = good;
    putU32(&hugeSize[6 + 8], 0xFFFFFFFF);
    auto garbageBlock = good;
    // Byte 22 is just past the single directory entry, so only the image data itself is
    // overwritten.
    std::fill(garbageBlock.begin() + 22, garbageBlock.end(), 0xEE);
    auto manyEntries = good;
    // Bytes 4-5 hold the entry count, and 65535 entries of 16 bytes each cannot fit in this file.
    putU16(&manyEntries[4], 0xFFFF);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* text;
    };
    // A bitmap signature or an unknown header type means not an image at all, while a valid header
    // with bad contents means damaged data.
    const Case cases[] = {
        {"empty", {}, kNotAnImage},
        {"bitmap signature", {'B', 'M', 0, 0, 0, 0}, kNotAnImage},
        {"type 3", {0, 0, 3, 0, 1, 0}, kNotAnImage},
        {"no entries", {0, 0, 1, 0, 0, 0}, kDamagedData},
        {"image past the end", farOffset, kDamagedData},
        {"huge image size", hugeSize, kDamagedData},
        {"image not decodable", garbageBlock, kDamagedData},
        {"directory longer than the file", manyEntries, kDamagedData},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + 40), kDamagedData},
    };
    for (const Case& c : cases) {
        // Both readers must refuse each case with the same text and leave no partial frames
        // behind.
        for (Reader reader : {readIco, readCur}) {
            CodecImage image;
            std::string error;
            EXPECT_FALSE(reader({c.bytes.data(), c.bytes.size()}, image, error)) << c.name;
            EXPECT_EQ(error, c.text) << c.name;
            EXPECT_TRUE(image.frames.empty()) << c.name;
        }
    }
}
