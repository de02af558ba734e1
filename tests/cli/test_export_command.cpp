/*
 * Checks the export subcommand, called in-process. parseSelection turns 1-based numbers and ranges
 * into 0-based positions within a count. runExport writes pictures, icons or one library into the
 * -d folder, prints a count to out and writes errors to err. Bad options give status 2 and an
 * unreadable input gives 1.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/ExportCommand.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using glyphary::cli::parseSelection;
using glyphary::cli::runExport;

TEST(ExportCommand, SelectionLists) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<int> positions;
    } cases[] = {
        {"1,4-6", true, {0, 3, 4, 5}},
        {"3,1", true, {2, 0}},  // in the order given
        {"7", true, {6}},
        {"8", false, {}},
        {"0", false, {}},
        {"2-1", false, {}},
        {"1,,2", false, {}},
        {"a", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> positions;
        EXPECT_EQ(parseSelection(c.text, 7, positions), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(positions, c.positions) << c.text;
        }
    }
}

TEST(ExportCommand, WritesFilesAndReportsTheCount) {
    testsupport::TempDir dir;
    std::vector<std::vector<std::uint8_t>> blocks = {testsupport::iconBlock(16, 16, 4),
                                                     testsupport::iconBlock(32, 32, 32)};
    // One icon with two images; the PNG names hold width, height and a depth word, 16 for the
    // 4-bit image (its colour count) and XP for the 32-bit one.
    testsupport::writeFile(dir.path() / "a.ico", testsupport::icoFile(blocks));
    std::string out, err;
    ASSERT_EQ(runExport({dir.file("a.ico"), "--format", "png", "-d", dir.file("png")}, out, err), 0) << err;
    EXPECT_EQ(out, "成功导出1个图标\n");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "png/a_16_16_16.PNG"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "png/a_32_32_XP.PNG"));

    out.clear();
    ASSERT_EQ(runExport({dir.file("a.ico"), "--format", "ico", "-d", dir.file("ico"), "--size", "48x48"}, out, err), 0);
    // The icl format writes one library, named by --prefix.
    ASSERT_EQ(runExport({dir.file("a.ico"), "--format", "icl", "-d", dir.file("lib"), "--prefix", "all"}, out, err), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "ico/a.ico"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "lib/all.icl"));

    // A missing -d, the gif format, a zero width and selecting icon 2 of a one-icon file are usage
    // errors; a missing input gives 1.
    struct Usage {
        std::vector<std::string> args;
        int status;
    } usage[] = {
        {{dir.file("a.ico"), "--format", "png"}, 2},
        {{dir.file("a.ico"), "--format", "gif", "-d", dir.file("x")}, 2},  // GIF cannot be written
        {{dir.file("a.ico"), "--format", "png", "-d", dir.file("x"), "--size", "0x5"}, 2},
        {{dir.file("a.ico"), "--format", "png", "-d", dir.file("x"), "--select", "2"}, 2},
        {{dir.file("missing.ico"), "--format", "png", "-d", dir.file("x")}, 1},
    };
    for (const Usage& u : usage) {
        err.clear();
        // args[2] is the --format value in every row, so it names the row when a check fails.
        EXPECT_EQ(runExport(u.args, out, err), u.status) << u.args[2];
        EXPECT_FALSE(err.empty());
    }
}
