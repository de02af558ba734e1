/*
 * Tests the PSD reader readPsd, mostly on files built in memory by build() from a Psd description,
 * checking the decoded frame, its bit count and the error text. One test reads stored sample files
 * against reference pictures, and one runs every colour mode both raw and PackBits-coded. One
 * splices a hand-made PackBits row into a built file, and one corrupts built files at fixed
 * offsets. Those offsets follow from build's byte layout, so a change to build moves them.
 */
#include <gtest/gtest.h>

#include "io/codecs/CodecSupport.h"
#include "io/codecs/CodecTestSupport.h"
#include "io/codecs/PsdCodec.h"
#include "support/TestSupport.h"

using namespace glyphary;
using namespace glyphary::codecs;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Description of a one-frame PSD file for build(). mode uses the colour-mode numbers the cases
// rely on (1 grey, 2 indexed, 3 RGB, 4 CMYK). version and depth are written as given, so tests can
// make files the reader must refuse.
struct Psd {
    std::uint16_t mode = 3;
    int width = 2, height = 1;
    std::vector<Bytes> channels;  // width * height values each
    Bytes colourData;
    bool packBits = false;
    std::uint16_t version = 1, depth = 8;
};

// Makes a version 1, 8-bit, uncompressed description; tests set packBits, version or depth
// afterwards.
Psd psd(std::uint16_t mode, int width, int height, std::vector<Bytes> channels, Bytes colourData = {}) {
    Psd p;
    p.mode = mode, p.width = width, p.height = height;
    p.channels = std::move(channels);
    p.colourData = std::move(colourData);
    return p;
}

// Rows coded as one literal run each, or raw.
Bytes build(const Psd& p) {
    // Layout: signature at 0, version at 4, six reserved zero bytes up to 12, channel count at 12,
    // height at 14, width at 18, depth at 22, mode at 24 and colour-data length at 26. With no
    // colour data the compression word then sits at 42 and raw pixel bytes start at 44.
    Bytes out{'8', 'B', 'P', 'S'};
    appendBe16(out, p.version);
    out.resize(12, 0);
    appendBe16(out, static_cast<std::uint16_t>(p.channels.size()));
    appendBe32(out, static_cast<std::uint32_t>(p.height));
    appendBe32(out, static_cast<std::uint32_t>(p.width));
    appendBe16(out, p.depth);
    appendBe16(out, p.mode);
    appendBe32(out, static_cast<std::uint32_t>(p.colourData.size()));
    out.insert(out.end(), p.colourData.begin(), p.colourData.end());
    appendBe32(out, 4);  // resources: some bytes to skip
    out.insert(out.end(), {1, 2, 3, 4});
    appendBe32(out, 0);  // no layers
    appendBe16(out, p.packBits ? 1 : 0);
    if (!p.packBits) {
        for (const Bytes& c : p.channels) out.insert(out.end(), c.begin(), c.end());
        return out;
    }
    // PackBits needs a table of one 16-bit byte count per channel row, all rows of channel 0
    // first. Each row is a header byte plus width literal bytes, so width + 1, e.g. 3 for width 2.
    for (std::size_t i = 0; i < p.channels.size() * p.height; ++i)
        appendBe16(out, static_cast<std::uint16_t>(p.width + 1));
    for (const Bytes& c : p.channels)
        for (int y = 0; y < p.height; ++y) {
            // A header byte n from 0 to 127 means n + 1 literal bytes follow, so width - 1 copies
            // the whole row as one literal.
            out.push_back(static_cast<std::uint8_t>(p.width - 1));
            out.insert(out.end(), c.begin() + y * p.width, c.begin() + (y + 1) * p.width);
        }
    return out;
}

// Builds the expected picture from RGBA bytes listed in row order.
RgbaImage pixels(int width, int height, std::initializer_list<std::uint8_t> rgba) {
    RgbaImage image(width, height);
    image.pixels.assign(rgba.begin(), rgba.end());
    return image;
}

// Runs readPsd on the whole buffer and returns the image even on failure, when its frames are
// expected to be empty and error holds the text.
CodecImage read(const Bytes& file, std::string& error) {
    CodecImage image;
    readPsd({file.data(), file.size()}, image, error);
    return image;
}

}  // namespace

// The two RGB samples share one reference and both must read as 24 bits; the sample with alpha
// reads as 32.
TEST(PsdCodec, SamplesReadToTheirReferences) {
    struct Case {
        const char* sample;
        const char* reference;
        int bitCount;
    };
    for (const Case& c : {Case{"psd_rgb_im.psd", "src_rgb", 24}, Case{"psd_rle_im.psd", "src_rgb", 24},
                          Case{"psd_rgba_im.psd", "src_rgba", 32}}) {
        std::string error;
        CodecImage image = read(testsupport::readFile(codectest::samplePath(c.sample)), error);
        ASSERT_EQ(image.frames.size(), 1u) << c.sample << " " << error;
        EXPECT_EQ(image.frames[0].bitCount, c.bitCount) << c.sample;
        EXPECT_EQ(codectest::comparePixels(image.frames[0].image, codectest::reference(c.reference)), "") << c.sample;
    }
}

// Every case is read twice, raw and PackBits-coded, and must give the same pixels and bit count
// both times.
TEST(PsdCodec, ReadsEachColourModeRawAndPacked) {
    Bytes palette(768, 0);
    // The colour data is three 256-byte planes: all reds, then greens, then blues. So entry 1 is
    // (10, 20, 30) and entry 2 is (40, 50, 60), and the indexed row {2, 1} reads as those two
    // colours in that order.
    palette[1] = 10, palette[256 + 1] = 20, palette[512 + 1] = 30;  // entry 1
    palette[2] = 40, palette[256 + 2] = 50, palette[512 + 2] = 60;  // entry 2
    struct Case {
        const char* name;
        Psd psd;
        RgbaImage expected;
        int bitCount;
    };
    // A fourth RGB channel becomes alpha and a fifth is ignored, since its 9s appear nowhere in
    // the result. Grey copies one channel to red, green and blue. Pictures without an alpha
    // channel read as opaque 255.
    const Case cases[] = {
        {"RGB", psd(3, 2, 1, {{1, 2}, {3, 4}, {5, 6}}), pixels(2, 1, {1, 3, 5, 255, 2, 4, 6, 255}), 24},
        {"RGB with alpha and a spot channel", psd(3, 2, 1, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 9}}),
         pixels(2, 1, {1, 3, 5, 7, 2, 4, 6, 8}), 32},
        {"grey", psd(1, 1, 2, {{7, 9}}), pixels(1, 2, {7, 7, 7, 255, 9, 9, 9, 255}), 8},
        {"grey with alpha", psd(1, 2, 1, {{7, 9}, {100, 200}}), pixels(2, 1, {7, 7, 7, 100, 9, 9, 9, 200}), 32},
        {"indexed", psd(2, 2, 1, {{2, 1}}, palette), pixels(2, 1, {40, 50, 60, 255, 10, 20, 30, 255}), 8},
    };
    for (const Case& c : cases) {
        for (bool packBits : {false, true}) {
            Psd p = c.psd;
            p.packBits = packBits;
            std::string error;
            CodecImage image = read(build(p), error);
            ASSERT_EQ(image.frames.size(), 1u) << c.name << " " << error;
            EXPECT_EQ(image.frames[0].bitCount, c.bitCount) << c.name;
            EXPECT_EQ(codectest::comparePixels(image.frames[0].image, c.expected), "") << c.name << " " << packBits;
        }
    }
}

TEST(PsdCodec, PackBitsRepeatsAndSkipsNoOps) {
    Psd p = psd(1, 5, 1, {{0, 0, 0, 0, 0}});
    p.packBits = true;
    Bytes file = build(p);
    // Replace the one row: a no-op, three 7s, then a literal 1, 2.
    const Bytes row{0x80, 0xFE, 7, 1, 1, 2};
    // The built file ends with the row's 2-byte table entry and the row itself (1 header + 5
    // literals); both are cut and replaced. 0x80 is -128 as a signed byte, and 0xFE is -2, so 1 -
    // (-2) = 3 copies follow. Header 1 means 1 + 1 literal bytes.
    file.resize(file.size() - 6 - 2);
    appendBe16(file, static_cast<std::uint16_t>(row.size()));
    file.insert(file.end(), row.begin(), row.end());
    std::string error;
    CodecImage image = read(file, error);
    ASSERT_EQ(image.frames.size(), 1u) << error;
    EXPECT_EQ(codectest::comparePixels(image.frames[0].image, pixels(5, 1, {7, 7,   7, 255, 7, 7,   7, 255, 7, 7,
                                                                            7, 255, 1, 1,   1, 255, 2, 2,   2, 255})),
              "");
}

// Each malformed file must give no frames and exactly the listed error text. with() changes a copy
// of the description before building it.
TEST(PsdCodec, HostileFilesFailWithTheirTexts) {
    const Psd rgb = psd(3, 2, 1, {{1, 2}, {3, 4}, {5, 6}});
    auto with = [](Psd p, auto change) {
        change(p);
        return build(p);
    };
    Psd packed = rgb;
    packed.packBits = true;
    Bytes overflowingRow = build(packed);
    // The last row's header byte sits three bytes from the end, ahead of the row's two data bytes.
    overflowingRow[overflowingRow.size() - 3] = 0xF0;  // last row: a run of 17 into 2 pixels
    Bytes shortTable = build(packed);
    // Keeps the 26 header bytes, the colour-data length, the resources length and its 4 bytes, the
    // layer length and the compression word. Then it keeps only 3 of the 6 table bytes that three
    // channels of one row need.
    shortTable.resize(26 + 4 + 4 + 4 + 4 + 2 + 3);
    Bytes hugeSection = build(rgb);
    // Byte 26 is the top byte of the big-endian colour-data length, so the section claims over two
    // billion bytes in a 50-byte file.
    hugeSection[26] = 0x7F;
    struct Case {
        const char* name;
        Bytes file;
        const char* text;
    };
    // Empty input or a wrong signature reads as not an image, while a PSD signature with too
    // little behind it is damaged data. Refused versions, depths, modes and compression get the
    // unsupported-format text.
    const Case cases[] = {
        {"empty", {}, kNotAnImage},
        {"wrong signature", Bytes{'8', 'B', 'P', 'X', 0, 1}, kNotAnImage},
        {"header cut off", Bytes{'8', 'B', 'P', 'S', 0, 1, 0, 0}, kDamagedData},
        {"large document format", with(rgb, [](Psd& p) { p.version = 2; }), kUnsupportedFormat},
        {"16 bits", with(rgb, [](Psd& p) { p.depth = 16; }), kUnsupportedFormat},
        {"CMYK", with(rgb, [](Psd& p) { p.mode = 4; }), kUnsupportedFormat},
        {"RGB with two channels", with(rgb, [](Psd& p) { p.channels.pop_back(); }), kDamagedData},
        {"no width", with(rgb, [](Psd& p) { p.width = 0; }), kDamagedData},
        {"too tall", with(rgb, [](Psd& p) { p.height = 1 << 20; }), kDamagedData},
        {"indexed without palette", with(rgb, [](Psd& p) { p.mode = 2; }), kDamagedData},
        {"section past the end", hugeSection, kDamagedData},
        {"raw pixels cut off",
         [&] {
             Bytes f = build(rgb);
             // Drops the last raw pixel byte, leaving 5 of the 6 bytes that three 2x1 channels
             // need.
             f.pop_back();
             return f;
         }(),
         kDamagedData},
        {"row counts cut off", shortTable, kDamagedData},
        {"run past the row", overflowingRow, kDamagedData},
        {"zip compression",
         [&] {
             Bytes f = build(rgb);
             // Seven bytes from the end of the 50-byte raw file is byte 43, the low byte of the
             // compression word; 2 is a method the reader refuses.
             f[f.size() - 7] = 2;
             return f;
         }(),
         kUnsupportedFormat},
    };
    for (const Case& c : cases) {
        std::string error;
        CodecImage image = read(c.file, error);
        EXPECT_TRUE(image.frames.empty()) << c.name;
        EXPECT_EQ(error, c.text) << c.name;
    }
}
