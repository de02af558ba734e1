#include <gtest/gtest.h>

#include <filesystem>

#include "cli/ExtractCommand.h"
#include "support/HostileFiles.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using glyphary::cli::runExtract;

TEST(ExtractCommand, ALibraryBeyondTheFormatsCountsIsRefusedAndNothingWritten) {
    testsupport::TempDir dir;
    const auto tiny = testsupport::iconBlock(1, 1, 1);
    testsupport::writeFile(dir.path() / "a.ico", testsupport::icoEntriesOnOneBlock(65535, tiny));
    testsupport::writeFile(dir.path() / "b.ico", testsupport::icoFile({tiny}));
    std::string out, err;
    EXPECT_EQ(runExtract({dir.file("a.ico"), "-o", dir.file("all.icl")}, out, err), 0) << err;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "all.icl"));

    out.clear();
    EXPECT_EQ(runExtract({dir.file("a.ico"), dir.file("b.ico"), "-o", dir.file("over.icl")}, out, err), 1);
    EXPECT_NE(err.find("65535个图像"), std::string::npos) << err;
    EXPECT_EQ(out, "");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "over.icl"));
}
