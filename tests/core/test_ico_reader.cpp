/*
 * Tests the ICO and CUR reader on built files for header, directory and image cases, on naming an
 * icon after its file, on every corpus file, and on decoding generated samples to reference RGBA
 * pixels. A file that reads yields one icon holding the accepted images. A refused file yields one
 * fixed error text.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/IcoReader.h"
#include "core/PixelEngine.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;
using testsupport::icoFile;
using testsupport::iconBlock;

namespace {

struct ReadResult {
    bool ok;
    int added;
    int images;
    std::string error;
};

// Reports the first icon's image count, or 0 when no icon was added.
ReadResult read(const std::vector<std::uint8_t>& bytes) {
    TKvIconList list;
    ReadResult r{};
    r.ok = ReadIcoData(bytes, "x", list, r.added, r.error);
    r.images = list.Count() ? list.Items(0).ImageCount() : 0;
    return r;
}

// Writes a u32 over four bytes at the offset, so a case differs from a sound file in those bytes
// only.
std::vector<std::uint8_t> patched(std::vector<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
    putU32(&bytes[offset], value);
    return bytes;
}

}  // namespace

// Offsets follow the ICO layout: a 6-byte header, then 16-byte entries with size at +8 and offset
// at +12, so 20 bytes cut the two-entry directory short of its 38.
TEST(IcoReader, HeaderDirectoryAndImageCases) {
    const auto two = icoFile({iconBlock(16, 16, 4), iconBlock(32, 32, 32)});
    // Fifty bytes of 7 are rejected as an image and skipped without failing the file.
    auto withGarbage = icoFile({iconBlock(16, 16, 4), std::vector<std::uint8_t>(50, 7)});
    auto truncated = two;
    truncated.resize(truncated.size() - 1);
    const char* bad = "此文件不是图标文件.";
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool ok;
        int images;
    } cases[] = {
        {"two images", two, true, 2},
        {"cursor", icoFile({iconBlock(32, 32, 1)}, 2), true, 1},
        {"count 0: no icon, no error", icoFile({}), true, 0},
        {"rejected image skipped", withGarbage, true, 1},
        {"type 3", icoFile({iconBlock(16, 16, 4)}, 3), false, 0},
        {"reserved not 0", patched(two, 0, 1), false, 0},
        {"fewer than 6 bytes", {0, 0, 1, 0}, false, 0},
        {"directory cut short", std::vector<std::uint8_t>(two.begin(), two.begin() + 20), false, 0},
        {"offset past the end", patched(two, 6 + 12, 1u << 31), false, 0},
        {"size past the end", patched(two, 6 + 8, 0xFFFFFFFFu), false, 0},
        {"last image one byte short", truncated, false, 0},
    };
    // Every refusal gives the same text whichever check failed; count 0 reads without error and
    // adds no icon.
    for (const Case& c : cases) {
        ReadResult r = read(c.bytes);
        EXPECT_EQ(r.ok, c.ok) << c.what;
        EXPECT_EQ(r.images, c.images) << c.what;
        EXPECT_EQ(r.added, c.images > 0 ? 1 : 0) << c.what;
        EXPECT_EQ(r.error, c.ok ? "" : bad) << c.what;
    }
}

TEST(IcoReader, NamesTheIconAfterTheFile) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.path() / "文件夹.open.ico", icoFile({iconBlock(16, 16, 4)}));
    TKvIconList list;
    int added = 0;
    std::string error;
    ASSERT_TRUE(ReadIcoFile(dir.file("文件夹.open.ico"), list, added, error));
    // The name drops only the last extension, so .open stays; the expected bytes are that name in
    // GBK.
    EXPECT_EQ(list.Items(0).Name(), "\xCE\xC4\xBC\xFE\xBC\xD0.open");  // GBK
    EXPECT_FALSE(ReadIcoFile(dir.file("missing.ico"), list, added, error));
    EXPECT_EQ(error, "Cannot open file: " + dir.file("missing.ico"));
}

TEST(IcoReader, EveryCorpusIconOrCursorReadsWithoutHarm) {
    int files = 0, icons = 0;
    for (const char* folder : {"ico", "cur"}) {
        for (const auto& entry : std::filesystem::directory_iterator(testsupport::corpusDir() / folder)) {
            TKvIconList list;
            int added = 0;
            std::string error;
            bool ok = ReadIcoFile(entry.path().string(), list, added, error);
            // Each file either reads or fails with the ICO error text; every image it read is then
            // decoded with the result ignored.
            EXPECT_TRUE(ok || error == "此文件不是图标文件.") << entry.path();
            for (int i = 0; i < list.Count(); ++i)
                for (int j = 0; j < list.Items(i).ImageCount(); ++j) {
                    RgbaImage pixels;
                    kvicon::DecodeIconImage(list.Items(i).ImageData(j), pixels);  // decoding must be harmless too
                }
            ++files;
            icons += added;
        }
    }
    // These floors keep an empty or missing corpus folder from passing.
    EXPECT_GT(files, 200);
    EXPECT_GT(icons, 150);
}

TEST(IcoReader, GeneratedSamplesDecodeToTheirReferencePixels) {
    const auto samples = testsupport::corpusDir() / "generated/samples";
    const auto reference = testsupport::corpusDir() / "generated/reference";
    struct Case {
        const char* sample;
        const char* reference;
        int tolerance;
    } cases[] = {
        {"ico4_icotool.ico", "c32p.rgba8", 0},
        {"ico_icotool.ico", "c32.rgba8", 0},
        {"cur_icotool.cur", "c32.rgba8", 0},
        {"cur32_im.cur", "c32.rgba8", 1},  // its writer rounded some channels one step off
    };
    for (const Case& c : cases) {
        TKvIconList list;
        int added = 0;
        std::string error;
        ASSERT_TRUE(ReadIcoFile((samples / c.sample).string(), list, added, error)) << c.sample;
        ASSERT_EQ(list.Count(), 1) << c.sample;
        RgbaImage pixels;
        ASSERT_TRUE(kvicon::DecodeIconImage(list.Items(0).ImageData(0), pixels)) << c.sample;
        auto expected = testsupport::readFile(reference / c.reference);
        ASSERT_EQ(pixels.pixels.size(), expected.size()) << c.sample;
        int differences = 0;
        // Alpha is always compared, colour only where the reference alpha is non-zero; with
        // tolerance 1, 200 against 201 passes and 200 against 202 counts as a difference.
        for (std::size_t i = 0; i < expected.size(); i += 4) {
            bool alphaDiffers = std::abs(pixels.pixels[i + 3] - expected[i + 3]) > c.tolerance;
            bool colourDiffers = false;
            for (int k = 0; k < 3 && expected[i + 3] != 0; ++k)
                colourDiffers |= std::abs(expected[i + k] - pixels.pixels[i + k]) > c.tolerance;
            differences += alphaDiffers || colourDiffers;
        }
        EXPECT_EQ(differences, 0) << c.sample;
    }
}
