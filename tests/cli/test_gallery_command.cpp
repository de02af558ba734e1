/*
 * Checks runGallery, which writes HTML pages and image files for an icon file into the -d folder
 * and prints the path of the first page. The input name has non-ASCII letters, so the test checks
 * that the name passes through unchanged. Bad options give status 2 and a missing input gives 1,
 * and none of these creates the target folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/GalleryCommand.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using glyphary::cli::runGallery;

TEST(GalleryCommand, WritesTheGalleryAndPrintsItsFirstPage) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.path() / "图标.ico", testsupport::icoFile({testsupport::iconBlock(16, 16, 4),
                                                                          testsupport::iconBlock(48, 48, 32)}));
    std::string out, err;
    ASSERT_EQ(
        runGallery({dir.file("图标.ico"), "-d", dir.file("web/new"), "--size", "32x32", "--format", "png"}, out, err),
        0)
        << err;
    // The first page is named from the input stem with _1.htm and sits in web/new, which the
    // command itself creates.
    EXPECT_EQ(out, dir.file("web/new/图标_1.htm") + "\n");
    // Pictures are numbered from Icon0, and --format png gives them the .PNG extension.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "web/new/Icon0.PNG"));

    struct Usage {
        std::vector<std::string> args;
        int status;
    } usage[] = {
        {{dir.file("图标.ico")}, 2},
        {{dir.file("图标.ico"), "-d", dir.file("x"), "--size", "200x32"}, 2},
        {{dir.file("图标.ico"), "-d", dir.file("x"), "--cols", "0"}, 2},
        {{dir.file("图标.ico"), "-d", dir.file("x"), "--title", " "}, 2},
        {{dir.file("图标.ico"), "-d", dir.file("x"), "--format", "gif"}, 2},
        {{dir.file("图标.ico"), "-d", dir.file("x"), "--select", "2"}, 2},
        {{dir.file("missing.ico"), "-d", dir.file("x")}, 1},
    };
    for (const Usage& u : usage) {
        err.clear();
        EXPECT_EQ(runGallery(u.args, out, err), u.status) << u.args.back();
        EXPECT_FALSE(err.empty());
    }
    // No failing run left an x folder behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x"));
}
