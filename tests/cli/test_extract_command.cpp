/*
 * Checks runExtract, which reads icon and picture files into one library named by -o. One test
 * builds an ICO whose 65535 entries all point at one tiny block; alone it extracts, but a second
 * file pushes the total past 65535 images. The other test turns a 600×400 PNG into a library and
 * reads it back to see the size and encoding of its single image.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/ExtractCommand.h"
#include "core/Icl.h"
#include "core/PngImage.h"
#include "support/HostileFiles.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using glyphary::cli::runExtract;

TEST(ExtractCommand, ALibraryBeyondTheFormatsCountsIsRefusedAndNothingWritten) {
    testsupport::TempDir dir;
    const auto tiny = testsupport::iconBlock(1, 1, 1);
    // All 65535 entries share one block, which keeps the file small; on its own the file still
    // fits.
    testsupport::writeFile(dir.path() / "a.ico", testsupport::icoEntriesOnOneBlock(65535, tiny));
    testsupport::writeFile(dir.path() / "b.ico", testsupport::icoFile({tiny}));
    std::string out, err;
    EXPECT_EQ(runExtract({dir.file("a.ico"), "-o", dir.file("all.icl")}, out, err), 0) << err;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "all.icl"));

    out.clear();
    // b.ico adds a 65536th image, so the run fails with status 1, names 65535 in the error, prints
    // nothing and leaves no over.icl.
    EXPECT_EQ(runExtract({dir.file("a.ico"), dir.file("b.ico"), "-o", dir.file("over.icl")}, out, err), 1);
    EXPECT_NE(err.find("65535个图像"), std::string::npos) << err;
    EXPECT_EQ(out, "");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "over.icl"));
}

TEST(ExtractCommand, LargePicturesKeep256PixelsOnlyWhenAsked) {
    testsupport::TempDir dir;
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(glyphary::encodePng(testsupport::patternImage(600, 400), png, error));
    testsupport::writeFile(dir.path() / "big.png", png);
    struct Case {
        std::vector<std::string> options;
        glyphary::ImageFormat format;
        bool png;
    } cases[] = {{{}, {128, 128, 32}, false}, {{"--keep-256"}, {256, 256, 32}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.size());
        std::vector<std::string> args{dir.file("big.png"), "-o", dir.file("out.icl")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        std::string out, err;
        ASSERT_EQ(runExtract(args, out, err), 0) << err;
        glyphary::TKvIconList icons;
        int added = 0;
        glyphary::TKvIcl reader;
        ASSERT_TRUE(reader.LoadFromFile(dir.file("out.icl"), icons, added)) << reader.LastError();
        ASSERT_EQ(added, 1);
        EXPECT_EQ(icons.Items(0).Format(0), c.format);
        EXPECT_EQ(glyphary::hasPngSignature(icons.Items(0).ImageData(0)), c.png);
    }
}
