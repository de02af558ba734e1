/*
 * Checks the PIC reader and writer: stored 24- and 32-bit samples, each packet kind built by hand,
 * 24-bit round trips, the wide run count, writer refusals, and malformed files that must fail with
 * a set text and no frames. picFile builds the 104-byte header. Each channel packet after it is
 * four bytes: a chained flag, bits per channel, packet type and channel mask.
 */
#include <gtest/gtest.h>

#include "io/codecs/CodecSupport.h"
#include "io/codecs/CodecTestSupport.h"
#include "io/codecs/PicCodec.h"
#include "support/TestSupport.h"

using namespace glyphary;
using namespace glyphary::codecs;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A header for width x height followed by the given packets and data.
Bytes picFile(int width, int height, const Bytes& packetsAndData) {
    Bytes out;
    appendBe32(out, 0x5380F634);
    appendBe32(out, 0x406D70A4);
    // Bytes 8 to 87 stay zero, then the PICT id sits at 88, the width at 92 and the height at 94.
    out.resize(88, 0);
    out.insert(out.end(), {'P', 'I', 'C', 'T'});
    appendBe16(out, static_cast<std::uint16_t>(width));
    appendBe16(out, static_cast<std::uint16_t>(height));
    appendBe32(out, 0x3F800000);
    // After these two fields the header ends at byte 104, where the first channel packet begins.
    appendBe16(out, 3);
    appendBe16(out, 0);
    out.insert(out.end(), packetsAndData.begin(), packetsAndData.end());
    return out;
}

// The list is taken as the picture's RGBA bytes in order and must hold width x height x 4 values.
RgbaImage pixels(int width, int height, std::initializer_list<std::uint8_t> rgba) {
    RgbaImage image(width, height);
    image.pixels.assign(rgba.begin(), rgba.end());
    return image;
}

}  // namespace

TEST(PicCodec, SamplesReadToTheirReferences) {
    struct Case {
        const char* sample;
        const char* reference;
        int bitCount;
    };
    for (const Case& c : {Case{"pic24_kif.pic", "src_rgb", 24}, Case{"pic32_kif.pic", "src_rgba", 32}}) {
        CodecImage image;
        std::string error;
        auto bytes = testsupport::readFile(codectest::samplePath(c.sample));
        ASSERT_TRUE(readPic({bytes.data(), bytes.size()}, image, error)) << c.sample << " " << error;
        EXPECT_EQ(image.frames[0].bitCount, c.bitCount) << c.sample;
        EXPECT_EQ(codectest::comparePixels(image.frames[0].image, codectest::reference(c.reference)), "") << c.sample;
    }
}

TEST(PicCodec, ReadsEveryPacketKind) {
    struct Case {
        const char* name;
        Bytes file;
        RgbaImage expected;
    };
    // Type 0 stores raw values, 1 stores count-then-value runs, and 2 mixes literals and repeats.
    // Mask 0xE0 selects red, green and blue, and alpha reads as 255 when no packet supplies it.
    const Case cases[] = {
        {"uncompressed", picFile(2, 1, {0, 8, 0, 0xE0, 1, 2, 3, 4, 5, 6}), pixels(2, 1, {1, 2, 3, 255, 4, 5, 6, 255})},
        {"pure runs", picFile(3, 1, {0, 8, 1, 0xE0, 2, 9, 8, 7, 1, 1, 2, 3}),
         pixels(3, 1, {9, 8, 7, 255, 9, 8, 7, 255, 1, 2, 3, 255})},
        {"mixed: literal, short and long repeat",
         picFile(4, 1, {0, 8, 2, 0xE0, 0, 1, 2, 3, 128, 0, 2, 7, 7, 7, 0x81, 5, 5, 5}),
         pixels(4, 1, {1, 2, 3, 255, 7, 7, 7, 255, 7, 7, 7, 255, 5, 5, 5, 255})},
        {"one packet per channel, then alpha",
         picFile(1, 2, {1,  8, 0,  0x80, 1,  8,  1, 0x40, 1, 8, 2, 0x20, 0, 8, 0, 0x10,  //
                        10, 1, 20, 0,    30, 40,                                         // row 0
                        11, 1, 21, 0,    31, 41}),                                       // row 1
         pixels(1, 2, {10, 20, 30, 40, 11, 21, 31, 41})},
        {"runs past the row end are cut", picFile(2, 2, {0, 8, 1, 0xE0, 5, 1, 1, 1, 2, 2, 2, 2}),
         pixels(2, 2, {1, 1, 1, 255, 1, 1, 1, 255, 2, 2, 2, 255, 2, 2, 2, 255})},
    };
    // In the per-channel case each row holds one stretch per packet, in packet order: red raw 10,
    // green run (1, 20), blue mixed literal (0, 30), alpha raw 40. In the mixed case, 0 starts a
    // one-pixel literal, and 128 reads a 16-bit count, here 2, before its value. A run that would
    // pass a row's end stops there: the 5-pixel run of 1s fills only row 0.
    for (const Case& c : cases) {
        std::string error;
        RgbaImage image = codectest::firstFrame(readPic, c.file, &error);
        EXPECT_EQ(codectest::comparePixels(image, c.expected), "") << c.name << " " << error;
    }
}

TEST(PicCodec, WrittenPicturesReadBackAt24Bits) {
    for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {64, 48}, {300, 7}, {350, 3}}) {
        RgbaImage source = codectest::testPicture(w, h);
        Bytes file;
        std::string error;
        ASSERT_TRUE(writePic(source, 24, file, error)) << error;
        // The packet at 104 has no chained flag and uses the mixed type, so no alpha packet
        // follows it.
        EXPECT_EQ((Bytes{file.begin() + 104, file.begin() + 108}), (Bytes{0, 8, 2, 0xE0})) << "one RGB packet, 8 bits";
        CodecImage image;
        ASSERT_TRUE(readPic({file.data(), file.size()}, image, error)) << w << "x" << h << " " << error;
        EXPECT_EQ(image.frames[0].bitCount, 24);
        EXPECT_EQ(codectest::comparePixels(image.frames[0].image, source), "") << w << "x" << h;
    }
}

TEST(PicCodec, LongRunsUseTheWideCount) {
    RgbaImage source(1000, 1);
    std::fill(source.pixels.begin(), source.pixels.end(), 255);
    Bytes file;
    std::string error;
    ASSERT_TRUE(writePic(source, 24, file, error));
    // Packet data starts at 108. A 128 byte introduces a big-endian 16-bit count, 0x03E8 = 1000,
    // followed by the single RGB value, since 1000 is too many for the one-byte repeat form.
    EXPECT_EQ((Bytes{file.begin() + 108, file.end()}), (Bytes{128, 0x03, 0xE8, 255, 255, 255}));
}

TEST(PicCodec, WriterRefusesOtherDepthsAndEmptyPictures) {
    Bytes file;
    std::string error;
    EXPECT_FALSE(writePic(codectest::testPicture(4, 4), 32, file, error));
    EXPECT_EQ(error, kUnsupportedFormat);
    // An empty picture fails with the damaged-data text because its depth of 24 is accepted.
    EXPECT_FALSE(writePic(RgbaImage(), 24, file, error));
    EXPECT_EQ(error, kDamagedData);
}

TEST(PicCodec, HostileFilesFailWithTheirTexts) {
    Bytes good = picFile(2, 1, {0, 8, 0, 0xE0, 1, 2, 3, 4, 5, 6});
    auto with = [&](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
        Bytes f = good;
        std::copy(bytes.begin(), bytes.end(), f.begin() + at);
        return f;
    };
    Bytes endless = picFile(1, 1, {});
    // Every one of the nine packets carries the chained flag, so no packet closes the list.
    for (int i = 0; i < 9; ++i) endless.insert(endless.end(), {1, 8, 0, 0x80});
    struct Case {
        const char* name;
        Bytes file;
        const char* text;
    };
    // The offsets are 88 for the PICT id, 92 for the width and 94 for the height. The first
    // packet's bits per channel, type and mask sit at 105, 106 and 107. A mask of 0x0F names none
    // of the four channels.
    const Case cases[] = {
        {"empty", {}, kNotAnImage},
        {"wrong magic", with(0, {0x53, 0x80, 0xF6, 0x35}), kNotAnImage},
        {"no PICT id", with(88, {'P', 'I', 'C', 'X'}), kNotAnImage},
        {"zero width", with(92, {0, 0}), kDamagedData},
        {"too wide", with(92, {0xFF, 0xFF}), kDamagedData},
        {"16 bits per channel", with(105, {16}), kUnsupportedFormat},
        {"unknown packet type", with(106, {3}), kUnsupportedFormat},
        {"packet without channels", with(107, {0x0F}), kUnsupportedFormat},
        {"packets chained without end", endless, kDamagedData},
        {"header cut short", Bytes(good.begin(), good.begin() + 100), kDamagedData},
        {"header only", Bytes(good.begin(), good.begin() + 104), kDamagedData},
        {"pixels cut off", Bytes(good.begin(), good.end() - 1), kDamagedData},
        {"huge picture, no data", with(92, {0x3F, 0xFF, 0x3F, 0xFF}), kDamagedData},
    };
    for (const Case& c : cases) {
        CodecImage image;
        std::string error;
        EXPECT_FALSE(readPic({c.file.data(), c.file.size()}, image, error)) << c.name;
        EXPECT_EQ(error, c.text) << c.name;
        EXPECT_TRUE(image.frames.empty()) << c.name;
    }
}
