/*
 * Tests which image the thumbnailer picks. ChooseThumbnailImage is run on lists of formats, then
 * MakeThumbnail on ICO, CUR, ANI, icon library and older library files written to a temporary
 * folder, then on files without an icon and on the shared corpus. The helpers below build each
 * kind of file in memory from pattern blocks at seed 0. A case's expected width is the size of the
 * image it should pick, or the size that image is reduced to.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Icl.h"
#include "core/PngImage.h"
#include "io/Thumbnail.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;
using testsupport::icoFile;
using testsupport::iconBlock;

namespace {

using Blocks = std::vector<std::vector<std::uint8_t>>;

Blocks blocks(std::initializer_list<ImageFormat> formats) {
    Blocks out;
    for (const ImageFormat& f : formats) out.push_back(iconBlock(f.width, f.height, f.bitCount));
    return out;
}

std::vector<std::uint8_t> pngBlock(int side) {
    std::vector<std::uint8_t> png;
    std::string error;
    encodePng(testsupport::patternImage(side, side), png, error);
    return png;
}

// An animated cursor of the given icon chunks, shown in `sequence` order.
std::vector<std::uint8_t> aniFile(const std::vector<std::vector<std::uint8_t>>& icons,
                                  const std::vector<std::uint32_t>& sequence) {
    // Unlike aniRepeatingFrame, writes no anih chunk, so only the seq chunk and the icon chunks
    // describe the animation.
    std::vector<std::uint8_t> out;
    const auto text = [&](const char* id) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(id[i]));
    };
    const auto u32 = [&](std::uint32_t v) {
        out.resize(out.size() + 4);
        putU32(&out[out.size() - 4], v);
    };
    text("RIFF");
    u32(0);
    text("ACON");
    text("seq ");
    u32(static_cast<std::uint32_t>(4 * sequence.size()));
    for (std::uint32_t step : sequence) u32(step);
    text("LIST");
    // The offset of the LIST size, written as 0 and filled in once the icons are in; it counts
    // 'fram' and the padded chunks after it, so with no icons it is 4.
    const std::size_t listSize = out.size();
    u32(0);
    text("fram");
    for (const auto& icon : icons) {
        text("icon");
        u32(static_cast<std::uint32_t>(icon.size()));
        out.insert(out.end(), icon.begin(), icon.end());
        if (icon.size() & 1) out.push_back(0);
    }
    putU32(&out[listSize], static_cast<std::uint32_t>(out.size() - listSize - 4));
    putU32(&out[4], static_cast<std::uint32_t>(out.size() - 8));
    return out;
}

std::vector<std::uint8_t> libraryFile(std::initializer_list<std::initializer_list<ImageFormat>> icons) {
    std::vector<TKvIcon> made;
    // All icons are made before any pointer is taken, since a push_back into `made` may move the
    // icons the pointers name.
    for (const auto& formats : icons) made.push_back(testsupport::makeIcon(formats));
    std::vector<const TKvIcon*> pointers;
    for (const TKvIcon& icon : made) pointers.push_back(&icon);
    return TKvIcl::BuildLibrary(pointers, 1);
}

// An older-format library with one record per icon.
std::vector<std::uint8_t> ilbFile(const std::vector<Blocks>& records) {
    // A 42-byte header: the signature with its terminating zero, 1 at 26 and the record count at
    // 40. Each record is a 16-bit block count, then each block as a 32-bit size and its bytes.
    std::vector<std::uint8_t> out(42, 0);
    const char signature[] = "KVSOFT_PICTOFORM_LIBRARY";
    std::copy(signature, signature + sizeof signature, out.begin());
    putU16(&out[26], 1);
    putU16(&out[40], static_cast<std::uint16_t>(records.size()));
    for (const Blocks& record : records) {
        out.resize(out.size() + 2);
        putU16(&out[out.size() - 2], static_cast<std::uint16_t>(record.size()));
        for (const auto& block : record) {
            out.resize(out.size() + 4);
            putU32(&out[out.size() - 4], static_cast<std::uint32_t>(block.size()));
            out.insert(out.end(), block.begin(), block.end());
        }
        out.resize(out.size() + 2);  // no name
    }
    return out;
}

}  // namespace

TEST(ThumbnailChoice, NearestSideThenLargerThenDeeperAndLargestForBigThumbnails) {
    const std::vector<ImageFormat> formats = {{16, 16, 4},  {32, 32, 8},    {32, 32, 32},
                                              {48, 48, 32}, {256, 256, 32}, {40, 20, 32}};
    const struct {
        int size, chosen;
    } cases[] = {
        {16, 0},    // exact
        {32, 2},    // the deeper of two at the size
        {24, 2},    // 16 and 32 as near: the larger
        {40, 5},    // the larger side counts
        {44, 3},    // 40 and 48 as near: the larger
        {128, 3},   // 48 is nearer than 256
        {150, 3},   // still nearer, just
        {256, 4},   // large: the largest
        {1024, 4},  // larger than any image: the largest
        {1, 0},
    };
    // Each case gives an index into formats: at 150 the 48 image is 102 away and the 256 one 106,
    // so index 3 wins; at 128 it is 80 against 128.
    for (const auto& c : cases) EXPECT_EQ(ChooseThumbnailImage(formats, c.size), c.chosen) << "size " << c.size;
    EXPECT_EQ(ChooseThumbnailImage({}, 128), -1);
    EXPECT_EQ(ChooseThumbnailImage({{32, 32, 32}, {32, 32, 32}}, 32), 0);  // the first of equals
}

TEST(Thumbnail, ImageChosenPerKindAndSize) {
    const auto ico = icoFile(blocks({{16, 16, 4}, {32, 32, 32}, {48, 48, 32}}));
    const auto cur = icoFile(blocks({{32, 32, 1}, {64, 64, 32}}), 2);
    // A DIB block beside a PNG-encoded 256 x 256 block, so any size above 32 must come from the
    // PNG.
    const auto withPng = icoFile({iconBlock(32, 32, 32), pngBlock(256)});
    // The second chunk is shown first; it is the one with the smaller images.
    const auto ani =
        aniFile({icoFile(blocks({{64, 64, 32}}), 2), icoFile(blocks({{16, 16, 32}, {32, 32, 32}}), 2)}, {1, 0, 1});
    // Only the second icon has 48 and 256 images, and the cases expect 32 at 256, so they are
    // never reached.
    const auto icl = libraryFile({{{16, 16, 8}, {32, 32, 32}}, {{48, 48, 32}, {256, 256, 32}}});
    // The first record has 24 and 32, the second 48; 256 gives 32, from the first record.
    const auto ilb = ilbFile({blocks({{24, 24, 8}, {32, 32, 4}}), blocks({{48, 48, 32}})});
    const struct {
        const char* name;
        const std::vector<std::uint8_t>& bytes;
        int size, width;
    } cases[] = {
        {"a.ico", ico, 16, 16},
        {"a.ico", ico, 32, 32},
        {"a.ico", ico, 128, 48},
        {"a.ico", ico, 256, 48},
        {"b.cur", cur, 32, 32},
        {"b.cur", cur, 256, 64},
        {"c.ico", withPng, 48, 32},  // never enlarged
        {"c.ico", withPng, 256, 256},
        {"c.ico", withPng, 1024, 256},
        {"c.ico", withPng, 200, 200},  // the 256 image reduced to fit
        {"d.ani", ani, 16, 16},
        {"d.ani", ani, 256, 32},
        {"e.icl", icl, 32, 32},
        {"e.icl", icl, 256, 32},  // the first icon only
        {"f.dll", icl, 16, 16},
        {"g.ilb", ilb, 256, 32},
        {"g.ilb", ilb, 24, 24},
        // Named as something else: the contents decide.
        {"h.ani", ico, 32, 32},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.file(c.name);
        testsupport::writeFile(path, c.bytes);
        RgbaImage image;
        std::string error;
        // ASSERT ends the test at the first file with no thumbnail, since the size checks below
        // would mean nothing.
        ASSERT_TRUE(MakeThumbnail(path, c.size, image, error)) << c.name << " at " << c.size << ": " << error;
        EXPECT_EQ(image.width, c.width) << c.name << " at " << c.size;
        // Height is compared with the same width because every image built here is square.
        EXPECT_EQ(image.height, c.width) << c.name << " at " << c.size;
    }
}

TEST(Thumbnail, FilesWithoutAnIconFailWithAReason) {
    testsupport::TempDir dir;
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty.ico", {}},           {"text.exe", {'M', 'Z', 'x', 'y'}}, {"noframes.ani", aniFile({}, {})},
        {"other.png", pngBlock(16)}, {"nothing.ico", icoFile({})},
    };
    // An empty file, an 'MZ' start with nothing after it, an animation with no frames or steps, a
    // plain PNG, and an ICO of zero entries must each fail, give a reason and leave the image
    // empty.
    for (const auto& c : cases) {
        testsupport::writeFile(dir.file(c.name), c.bytes);
        RgbaImage image;
        std::string error;
        EXPECT_FALSE(MakeThumbnail(dir.file(c.name), 128, image, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_TRUE(image.empty()) << c.name;
    }
    RgbaImage image;
    std::string error;
    // The file was never written; only the failure is checked here, not the reason.
    EXPECT_FALSE(MakeThumbnail(dir.file("missing.ico"), 128, image, error));
}

// Every real file gives a thumbnail within the size or a reason, never a crash.
TEST(Thumbnail, CorpusFilesGiveThumbnailsWithinTheSize) {
    const auto corpus = testsupport::corpusDir();
    // Without the corpus the test is skipped; once it exists, each of the six folders must exist
    // too, as directory_iterator throws on a missing one.
    if (!std::filesystem::exists(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    int made = 0;
    for (const char* folder : {"ico", "cur", "ani", "ne", "pe32", "pe64"})
        for (const auto& entry : std::filesystem::directory_iterator(corpus / folder)) {
            RgbaImage image;
            std::string error;
            if (MakeThumbnail(entry.path().string(), 128, image, error)) {
                ++made;
                // Only the larger side is compared, so a wide thumbnail may be 128 wide and less
                // tall.
                EXPECT_LE(std::max(image.width, image.height), 128) << entry.path();
            } else {
                EXPECT_FALSE(error.empty()) << entry.path();
            }
        }
    // At least one corpus file must give a thumbnail, so a reader that refuses everything fails
    // here.
    EXPECT_GT(made, 0);
}
