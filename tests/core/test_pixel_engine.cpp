/*
 * Tests the icon pixel engine: checks on image blocks added to an icon resource, DIB encoding and
 * decoding at each bit depth, resampling, masks built from one pixel's colour, ICO directory
 * writing, and BMP stream conversions. iconBlock and patternImage supply valid inputs. withU32,
 * withU16 and cut return damaged copies, so each case changes one field of a good block.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/PixelEngine.h"
#include "core/PngImage.h"
#include "support/IconFixtures.h"

using namespace glyphary;
using namespace glyphary::kvicon;
using testsupport::iconBlock;
using testsupport::patternImage;

namespace {

// Takes the block by value, so the caller's good block stays intact.
std::vector<std::uint8_t> withU32(std::vector<std::uint8_t> block, std::size_t offset, std::uint32_t value) {
    putU32(&block[offset], value);
    return block;
}
std::vector<std::uint8_t> withU16(std::vector<std::uint8_t> block, std::size_t offset, std::uint16_t value) {
    putU16(&block[offset], value);
    return block;
}
// Drops bytes from the end; bytes must not exceed the block size.
std::vector<std::uint8_t> cut(std::vector<std::uint8_t> block, std::size_t bytes) {
    block.resize(block.size() - bytes);
    return block;
}

// Pixels equal where the reference is opaque or partly so; fully transparent pixels match on alpha.
::testing::AssertionResult samePixels(const RgbaImage& a, const RgbaImage& b) {
    // Alpha must match everywhere, but colour is compared only where alpha is non-zero, since
    // colour under a fully transparent pixel need not survive encoding.
    if (a.width != b.width || a.height != b.height) return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::uint8_t *p = a.at(x, y), *q = b.at(x, y);
            if (p[3] != q[3] || (p[3] != 0 && std::memcmp(p, q, 3) != 0))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
        }
    return ::testing::AssertionSuccess();
}

}  // namespace

// Offsets are header fields: size at 0, width 4, height 8, bit count 14, compression 16, colours
// used 32. The height counts colour plus mask rows, so 1 leaves no whole row. An odd 65 is still
// accepted and halves to 32. 0xFFFFFFF0 is -16 as a signed width.
TEST(AddImageToIconResource, ValidatesTheBlock) {
    const auto good = iconBlock(32, 32, 8);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> block;
        bool accepted;
    } cases[] = {
        {"valid", good, true},
        {"header size below 40", withU32(good, 0, 12), false},
        {"header size past the end", withU32(good, 0, 1u << 30), false},
        {"zero width", withU32(good, 4, 0), false},
        {"negative width", withU32(good, 4, 0xFFFFFFF0u), false},
        {"width over 1024", withU32(good, 4, 1025), false},
        {"height field 1 (no rows)", withU32(good, 8, 1), false},
        {"unknown bit count", withU16(good, 14, 7), false},
        {"compressed", withU32(good, 16, 1), false},
        {"colour table too large", withU32(good, 32, 100000), false},
        {"mask rows missing", cut(good, 4), false},
        {"only a header", std::vector<std::uint8_t>(good.begin(), good.begin() + 40), false},
        {"empty", {}, false},
        {"odd header height loses its half", withU32(good, 8, 65), true},
    };
    for (const Case& c : cases) {
        TIconResource store;
        EXPECT_EQ(AddImageToIconResource(store, TImageBlock(c.block)), c.accepted) << c.what;
        // A rejected block adds nothing and leaves a non-empty error message.
        EXPECT_EQ(store.Count(), c.accepted ? 1u : 0u) << c.what;
        if (!c.accepted) {
            EXPECT_FALSE(GetLastErrorMessage().empty()) << c.what;
        }
    }
}

// PNG blocks are stored byte for byte, with width 256 and depth 32 read from the PNG.
TEST(AddImageToIconResource, KeepsPngBlocksUnchanged) {
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(encodePng(patternImage(256, 256), png, error));
    TIconResource store;
    ASSERT_TRUE(AddImageToIconResource(store, TImageBlock(png)));
    EXPECT_TRUE(std::ranges::equal(store.entries[0].bytes(), png));
    EXPECT_EQ(store.entries[0].Width, 256u);
    EXPECT_EQ(store.entries[0].Depth, 32u);

    std::vector<std::uint8_t> corrupt = png;
    // Byte 20 falls in IHDR's height field, after the 8-byte signature and the chunk's length,
    // type and width.
    corrupt[20] ^= 0xFF;  // inside IHDR: the CRC no longer matches
    EXPECT_FALSE(AddImageToIconResource(store, TImageBlock(std::move(corrupt))));
}

// From 24 bits up, pixels survive exactly. Lower depths may change colours, but a second round at
// the same depth must change nothing.
TEST(EncodeDecode, EveryDepthKeepsWhatItCanHold) {
    const RgbaImage source = patternImage(20, 12);
    for (int bits : {1, 4, 8, 15, 16, 24, 32}) {
        auto block = encodeDib(source, bits, DibKind::IconImage);
        ImageFormat format;
        ASSERT_TRUE(InspectIconImage(block, format)) << bits;
        EXPECT_EQ(format, (ImageFormat{20, 12, bits}));
        RgbaImage decoded;
        ASSERT_TRUE(DecodeIconImage(block, decoded)) << bits;
        // The transparent quarter stays transparent at every depth.
        EXPECT_EQ(decoded.at(0, 0)[3], 0) << bits;
        EXPECT_EQ(decoded.at(19, 11)[3], 255) << bits;
        if (bits >= 24) {
            EXPECT_TRUE(samePixels(decoded, source)) << bits;
        }
        // A second round through the same depth changes no pixel.
        RgbaImage again;
        ASSERT_TRUE(DecodeIconImage(encodeDib(decoded, bits, DibKind::IconImage), again));
        EXPECT_TRUE(samePixels(again, decoded)) << bits;
    }
}

TEST(ConvertDIBFormat, ResamplesColoursAndMask) {
    const auto block = iconBlock(32, 32, 32);
    std::vector<std::uint8_t> out;
    // Resamples 32x32 at 32 bits to 16x16 at 8 bits; the transparent quarter must carry over into
    // the new mask.
    ASSERT_TRUE(ConvertDIBFormat(block, DibKind::IconImage, 16, 16, 8, out));
    ImageFormat format;
    ASSERT_TRUE(InspectIconImage(out, format));
    EXPECT_EQ(format, (ImageFormat{16, 16, 8}));
    RgbaImage decoded;
    ASSERT_TRUE(DecodeIconImage(out, decoded));
    EXPECT_EQ(decoded.at(1, 1)[3], 0);  // inside the transparent quarter
    EXPECT_EQ(decoded.at(12, 12)[3], 255);

    // Width 0, depth 7 and a truncated source are each rejected.
    EXPECT_FALSE(ConvertDIBFormat(block, DibKind::IconImage, 0, 16, 8, out));
    EXPECT_FALSE(ConvertDIBFormat(block, DibKind::IconImage, 16, 16, 7, out));
    EXPECT_FALSE(ConvertDIBFormat(cut(block, 10), DibKind::IconImage, 16, 16, 8, out));
}

// Red where (x+y) % 3 == 0 and blue elsewhere, so (3,0) is red and every red pixel must turn
// transparent at each depth.
TEST(MakeNewANDMaskBasedOnPoint, EveryPixelOfThePointsColourBecomesTransparent) {
    RgbaImage picture(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = picture.at(x, y);
            bool red = (x + y) % 3 == 0;
            p[0] = red ? 255 : 0;
            p[1] = 0;
            p[2] = red ? 0 : 255;
            p[3] = 255;
        }
    for (int bits : {4, 8, 24, 32}) {
        TIconImageEntry entry;
        entry.Data = TImageBlock(encodeDib(picture, bits, DibKind::IconImage));
        MakeNewANDMaskBasedOnPoint(entry, 3, 0);  // a red pixel
        RgbaImage decoded;
        ASSERT_TRUE(DecodeIconImage(entry.bytes(), decoded)) << bits;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                bool red = (x + y) % 3 == 0;
                EXPECT_EQ(decoded.at(x, y)[3], red ? 0 : 255) << bits << " at " << x << "," << y;
                // Below 32 bits the colour under a transparent mask bit is black; at 32 bits the
                // colour is kept.
                if (red && bits != 32) {
                    EXPECT_EQ(decoded.at(x, y)[0], 0) << "colour bits under the mask are black";
                }
            }
        auto before = entry.Data;
        // (8,0) lies outside the 8x8 image, so the block must be left unchanged.
        MakeNewANDMaskBasedOnPoint(entry, 8, 0);  // outside: nothing happens
        EXPECT_EQ(entry.Data, before);
    }
}

// Image 1 is 16x16 at 4 bits and image 2 is a 256x256 PNG. Entries are 16 bytes from 6, so the
// second starts at 22. A size of 256 is written as byte 0. The second image's offset equals the
// first's offset plus its size, so images are stored back to back in the order they were added.
TEST(WriteIcoFile, DirectoryBytesAreLowBytesOfTheSize) {
    TIconResource store;
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(encodePng(patternImage(256, 256), png, error));
    ASSERT_TRUE(AddImageToIconResource(store, TImageBlock(iconBlock(16, 16, 4))));
    ASSERT_TRUE(AddImageToIconResource(store, TImageBlock(std::move(png))));
    auto file = BuildIcoFile(store);
    ByteReader r(file);
    EXPECT_EQ(*r.u16(0), 0);
    EXPECT_EQ(*r.u16(2), 1);
    EXPECT_EQ(*r.u16(4), 2);
    EXPECT_EQ(file[6], 16);
    EXPECT_EQ(file[8], 16);  // colour count of a 4-bit image
    EXPECT_EQ(*r.u16(6 + 6), 4);
    EXPECT_EQ(file[22], 0);  // 256 written as 0
    EXPECT_EQ(file[23], 0);
    EXPECT_EQ(*r.u16(22 + 6), 32);
    EXPECT_EQ(*r.u32(22 + 12), *r.u32(6 + 12) + *r.u32(6 + 8));
}

TEST(BitmapStreams, BmpToDibToIconImage) {
    TBitmap bitmap(10, 6, 32);
    bitmap.Assign(patternImage(10, 6));
    std::vector<std::uint8_t> dib, block;
    // A BMP file image must yield the same packed DIB the bitmap produces directly.
    ASSERT_TRUE(ReadBitmapFromStream(bitmap.BmpFileImage(), dib));
    EXPECT_EQ(dib, bitmap.PackedDib());
    ASSERT_TRUE(DIBToIconImage(dib, block));
    RgbaImage decoded;
    ASSERT_TRUE(DecodeIconImage(block, decoded));
    EXPECT_TRUE(samePixels(decoded, patternImage(10, 6)));  // 32-bit: mask from alpha

    // Sixty zero bytes and a BMP one byte short are both rejected.
    EXPECT_FALSE(ReadBitmapFromStream(std::vector<std::uint8_t>(60, 0), dib));
    auto truncated = bitmap.BmpFileImage();
    truncated.resize(truncated.size() - 1);
    EXPECT_FALSE(ReadBitmapFromStream(truncated, dib));
}

TEST(TBitmap, PixelFormatChangesConvertThePixels) {
    TBitmap bitmap(16, 16, 32);
    bitmap.Assign(patternImage(16, 16));
    // At 1 bit every pixel must become pure black or pure white.
    bitmap.SetPixelFormat(1);
    for (std::size_t i = 0; i < bitmap.Pixels().pixels.size(); i += 4) {
        const std::uint8_t* p = &bitmap.Pixels().pixels[i];
        EXPECT_TRUE((p[0] == 0 && p[1] == 0 && p[2] == 0) || (p[0] == 255 && p[1] == 255 && p[2] == 255));
    }
    bitmap.SetPixelFormat(16);
    EXPECT_EQ(bitmap.BitCount(), 16);
    auto dib = bitmap.PackedDib();
    // Byte 14 of the packed DIB is the low byte of the header's bit-count field.
    EXPECT_EQ(dib[14], 16);
}
