/*
 * Checks that writeFileAtomically gives a new file the mode the umask allows, replaces an existing
 * file's bytes while keeping its mode, and leaves no temporary file behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/AtomicFile.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using namespace glyphary;

TEST(AtomicFile, ANewFileGetsTheUsualModeAndAReplacedOneKeepsItsOwn) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.path() / "old", {'o'});
    fs::permissions(dir.path() / "old", fs::perms(0604));
    const std::vector<std::uint8_t> bytes = {'n', 'e', 'w'};
    std::string error;
    // With umask 027 a new file gets 0666 & ~027 = 0640; the umask is restored before the ASSERT
    // so a failure cannot leave it changed for later tests.
    const mode_t previous = ::umask(027);
    const bool created = writeFileAtomically(dir.file("new"), bytes, error);
    const bool replaced = writeFileAtomically(dir.file("old"), bytes, error);
    ::umask(previous);
    ASSERT_TRUE(created && replaced) << error;
    EXPECT_EQ(fs::status(dir.path() / "new").permissions(), fs::perms(0640)) << "0666 less the umask";
    EXPECT_EQ(fs::status(dir.path() / "old").permissions(), fs::perms(0604));
    EXPECT_EQ(testsupport::readFile(dir.path() / "old"), bytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2)
        << "no temporary file is left";
}
