/*
 * Checks the GBK/UTF-8 conversion helpers on round trips, invalid bytes and byte-limited
 * truncation. It then checks MakeExportFileName, which builds an export path from an icon's name,
 * the size of the image at the given index, and the first free name in the output folder. The name
 * tests create files to push the function past taken names, and use names that lose every
 * character once cleaned.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Gbk.h"
#include "core/Icon.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;

TEST(Gbk, ConvertsBothWaysAndKeepsEveryCharacter) {
    struct Case {
        const char* utf8;
        const char* gbk;
    } cases[] = {
        {"Folder", "Folder"},
        {"文件夹", "\xCE\xC4\xBC\xFE\xBC\xD0"},
        {"€", "\xA2\xE3"},
        {"😀", "\x94\x39\xFC\x36"},  // outside GBK: a four-byte GB18030 sequence
    };
    // Each pair must survive both directions unchanged, so a conversion that loses a character to
    // a substitute fails the second check.
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToGbk(c.utf8), c.gbk) << c.utf8;
        EXPECT_EQ(gbkToUtf8(c.gbk), c.utf8) << c.utf8;
    }
    EXPECT_EQ(gbkToUtf8("a\xFF"
                        "b"),
              "a\xEF\xBF\xBD"
              "b");  // invalid bytes do not stop the rest
    // A UTF-8 lead byte with nothing after it becomes one '?' instead of being dropped or ending
    // the conversion.
    EXPECT_EQ(utf8ToGbk("a\xC3"), "a?");
}

TEST(Gbk, TruncationNeverSplitsACharacter) {
    // The limits are in bytes. With 3, the two-byte character after "ab" would be split, so it
    // goes whole, while 4 keeps it. With 5, a four-byte sequence is dropped completely.
    EXPECT_EQ(truncateGbk("ab\xCE\xC4", 3), "ab");
    EXPECT_EQ(truncateGbk("ab\x95\x32\x82\x36", 5), "ab");
    EXPECT_EQ(truncateGbk("ab\xCE\xC4", 4), "ab\xCE\xC4");
    // "a" plus a three-byte UTF-8 character is four bytes, so a limit of 3 leaves only "a".
    EXPECT_EQ(truncateUtf8("a文", 3), "a");
}

TEST(MakeExportFileName, NamesFromIconSizeAndFreeSlot) {
    testsupport::TempDir dir;
    const std::string out = dir.file("out/sub");  // created on first use
    TKvIcon icon = testsupport::makeIcon({{32, 32, 8}});
    icon.SetName("Folder Open");
    // The space is dropped from the name, and the 8-bit image adds width, height and 256 colours.
    // The output folder did not exist before this call.
    EXPECT_EQ(MakeExportFileName(icon, out, "Icon", 0, 7, "bmp"), out + "/FolderOpen_32_32_256.bmp");
    EXPECT_TRUE(std::filesystem::is_directory(out));
    testsupport::writeFile(out + "/FolderOpen_32_32_256.bmp", {});
    testsupport::writeFile(out + "/FolderOpen_32_32_256_1.bmp", {});
    // A trailing slash and a dotted extension give the same shape of result. Because both the bare
    // name and _1 now exist, the first free suffix is _2.
    EXPECT_EQ(MakeExportFileName(icon, out + "/", "Icon", 0, 7, ".bmp"), out + "/FolderOpen_32_32_256_2.bmp");

    struct Case {
        const char* name;
        int index;
        const char* expected;
    } cases[] = {
        {"文件夹", 0, "Icon7_32_32_256.ico"},  // nothing usable left: prefix and serial
        {"   ", 0, "Icon7_32_32_256.ico"},    {"a<b>:c|d?e*f\"g'h\\i/j", 0, "abcdefghij_32_32_256.ico"},
        {"Folder", -1, "Folder.ico"},  // no image: no size part
        {"Folder", 1, "Folder.ico"},
    };
    for (const Case& c : cases) {
        // Names are stored as GBK, so each UTF-8 case is converted first. Names with nothing
        // usable left after cleaning fall back to the "Icon" prefix plus serial 7.
        icon.SetName(utf8ToGbk(c.name));
        EXPECT_EQ(MakeExportFileName(icon, out, "Icon", c.index, 7, "ico"), out + "/" + c.expected) << c.name;
    }
}
