/*
 * Checks the PIX reader and writer. It reads hand-made colour, matte, mask and alpha samples and
 * runs that span rows. It also covers 24-bit round trips, the writer's row-by-row run coding, a
 * GraphicsMagick read of written files, and malformed input that must fail with a set text.
 * pixFile writes the 10-byte big-endian header (width, height, x offset 0, y offset height - 1,
 * depth) ahead of the run data.
 */
#include <gtest/gtest.h>

#include "io/codecs/CodecSupport.h"
#include "io/codecs/CodecTestSupport.h"
#include "io/codecs/PixCodec.h"
#include "support/TestSupport.h"

using namespace glyphary;
using namespace glyphary::codecs;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes pixFile(int width, int height, int depth, const Bytes& data) {
    Bytes out;
    for (int v : {width, height, 0, height - 1, depth}) appendBe16(out, static_cast<std::uint16_t>(v));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

}  // namespace

TEST(PixCodec, SamplesReadToTheirReferences) {
    struct Case {
        const char* sample;
        const char* reference;
        int bitCount;
    };
    for (const Case& c : {Case{"pix24_hand.pix", "src_rgb", 24}, Case{"matte8_hand.matte", "src_grey", 8},
                          Case{"mask8_hand.mask", "src_grey", 8}, Case{"alpha8_hand.alpha", "alpha", 8}}) {
        CodecImage image;
        std::string error;
        auto bytes = testsupport::readFile(codectest::samplePath(c.sample));
        ASSERT_TRUE(readPix({bytes.data(), bytes.size()}, image, error)) << c.sample << " " << error;
        EXPECT_EQ(image.frames[0].bitCount, c.bitCount) << c.sample;
        EXPECT_EQ(codectest::comparePixels(image.frames[0].image, codectest::reference(c.reference)), "") << c.sample;
    }
}

TEST(PixCodec, RunsMayCrossRows) {
    std::string error;
    // Each run is a count byte then its value: 3 copies of 10 fill row 0 and spill into row 1, and
    // one 20 ends it. An 8-bit value is spread to red, green and blue with alpha 255.
    RgbaImage image = codectest::firstFrame(readPix, pixFile(2, 2, 8, {3, 10, 1, 20}), &error);
    ASSERT_FALSE(image.empty()) << error;
    EXPECT_EQ(image.pixels, (Bytes{10, 10, 10, 255, 10, 10, 10, 255, 10, 10, 10, 255, 20, 20, 20, 255}));
}

TEST(PixCodec, WrittenPicturesReadBackAt24Bits) {
    for (auto [w, h] : {std::pair{1, 1}, {5, 3}, {64, 48}, {600, 4}}) {
        RgbaImage source = codectest::testPicture(w, h);
        Bytes file;
        std::string error;
        ASSERT_TRUE(writePix(source, 24, file, error)) << error;
        // Bytes 8-9 hold the depth, big-endian.
        EXPECT_EQ(file[8] << 8 | file[9], 24);
        EXPECT_EQ(codectest::comparePixels(codectest::firstFrame(readPix, file, &error), source), "") << w << "x" << h;
    }
}

TEST(PixCodec, WriterCodesEachRowOnItsOwn) {
    // A 600-pixel row exceeds a one-byte count, so it needs runs of 255 + 255 + 90, each followed
    // by three colour bytes.
    RgbaImage source(600, 2);
    std::fill(source.pixels.begin(), source.pixels.end(), 0x40);
    Bytes file;
    std::string error;
    ASSERT_TRUE(writePix(source, 24, file, error));
    const Bytes row{255, 0x40, 0x40, 0x40, 255, 0x40, 0x40, 0x40, 90, 0x40, 0x40, 0x40};
    Bytes expected(file.begin(), file.begin() + 10);
    // The file is the header plus the same three runs twice. So a run never spans the row break,
    // even though both rows are one colour.
    for (int i = 0; i < 2; ++i) expected.insert(expected.end(), row.begin(), row.end());
    EXPECT_EQ(file, expected);
}

TEST(PixCodec, GraphicsMagickReadsWhatWeWrite) {
    if (!codectest::haveGraphicsMagick()) GTEST_SKIP() << "gm is not installed";
    RgbaImage source = codectest::testPicture(37, 11);
    Bytes file;
    std::string error;
    ASSERT_TRUE(writePix(source, 24, file, error));
    auto read = codectest::readWithGraphicsMagick(file, "pix");
    ASSERT_TRUE(read);
    EXPECT_EQ(codectest::comparePixels(*read, source), "");
}

TEST(PixCodec, WriterRefusesOtherDepths) {
    Bytes file;
    std::string error;
    EXPECT_FALSE(writePix(codectest::testPicture(4, 4), 8, file, error));
    EXPECT_EQ(error, kUnsupportedFormat);
}

TEST(PixCodec, HostileFilesFailWithTheirTexts) {
    struct Case {
        const char* name;
        Bytes file;
        const char* text;
    };
    // Header faults read as not an image: fewer than 10 bytes, a 16-bit depth, or a zero height.
    // Faults in the run data count as damaged. The cases are a 65535x65535 picture with one run,
    // runs covering 15 of 16 pixels, zero-count runs that add no pixels, and a 24-bit run missing
    // a colour byte.
    const Case cases[] = {
        {"empty", {}, kNotAnImage},
        {"short header", Bytes{0, 1, 0, 1, 0, 0}, kNotAnImage},
        {"16 bits", pixFile(1, 1, 16, {1, 0, 0}), kNotAnImage},
        {"zero height", pixFile(1, 0, 24, {}), kNotAnImage},
        {"too large", pixFile(65535, 65535, 24, {255, 1, 2, 3}), kDamagedData},
        {"no pixels", pixFile(4, 4, 24, {}), kDamagedData},
        {"runs short of the picture", pixFile(4, 4, 24, {15, 1, 2, 3}), kDamagedData},
        {"zero-length runs only", pixFile(2, 2, 8, Bytes(4000, 0)), kDamagedData},
        {"packet cut off", pixFile(2, 2, 24, {4, 1, 2}), kDamagedData},
    };
    for (const Case& c : cases) {
        CodecImage image;
        std::string error;
        EXPECT_FALSE(readPix({c.file.data(), c.file.size()}, image, error)) << c.name;
        EXPECT_EQ(error, c.text) << c.name;
    }
}
