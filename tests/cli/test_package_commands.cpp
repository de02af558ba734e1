/*
 * Runs the spl command line on packages that the fixture writes into a temporary folder, and
 * checks the exit status, standard output and error text. It covers listing a package and
 * importing chosen libraries into a home folder whose catalogue then shows them. It also covers
 * refusing damaged files and bad arguments, and failing on a full disk with nothing left behind.
 * Status 0 is success, 1 a failed import and 2 a usage error.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "CliRun.h"
#include "package/PackageFixture.h"

namespace fs = std::filesystem;
using clitest::quoted;
using clitest::runCli;

namespace {

// Three libraries with 3, 5 and 7 icons, so the listing totals 15 icons; the third author holds an
// escape sequence.
std::vector<packagetest::Entry> libraries() {
    return {{"\\Tools", "One", "Ann", "C:\\pack\\one.icl", 3, packagetest::noise(400, 1)},
            {"\\", "Two", "Bob", "two.icl", 5, packagetest::noise(300, 2)},
            {"\\Tools\\Small", "Three", "Cy\x1b[2J", "three.icl", 7, packagetest::noise(200, 3)}};
}

}  // namespace

TEST(SplCommand, ListsThePackage) {
    testsupport::TempDir dir;
    const std::string package = packagetest::writePackage(dir, "p.spl", "Pack", libraries());
    auto run = runCli("spl list " + quoted(package));
    EXPECT_EQ(run.status, 0) << run.err;
    // Each line is index, folder, name, author, icon count and only the file name of the stored
    // path, so C:\pack\one.icl shows as one.icl; the ESC byte in the third author shows as a
    // space.
    EXPECT_EQ(run.out,
              "发行库名 Pack\n收集者 collector\n说明 description\n图标库列表 - 3 个图标库, 15 个图标\n"
              "1\t\\Tools\tOne\tAnn\t3\tone.icl\n2\t\\\tTwo\tBob\t5\ttwo.icl\n"
              "3\t\\Tools\\Small\tThree\tCy [2J\t7\tthree.icl\n")
        << "terminal control characters from the package are not passed on";
}

TEST(SplCommand, ImportsTheChosenLibrariesIntoTheHome) {
    testsupport::TempDir dir;
    const auto entries = libraries();
    const std::string package = packagetest::writePackage(dir, "p.spl", "Pack", entries);
    const std::string home = dir.file("home");
    // With --only 3,1 the import still takes One before Three: package order counts, not the order
    // given, as the expected output shows.
    auto run = runCli("spl import " + quoted(package) + " --only 3,1", home);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "开始解压缩发行库...\n解压缩发行库...\n解压缩发行库完成\n图标库 [One] 已经导入\n"
              "图标库 [Three] 已经导入\n晶墨发行库 [Pack] 已经被导入\n");
    // The package folder \Tools\Small becomes Library/Tools/Small under the home.
    EXPECT_EQ(testsupport::readFile(home + "/Library/Tools/one.icl"), entries[0].data);
    EXPECT_EQ(testsupport::readFile(home + "/Library/Tools/Small/three.icl"), entries[2].data);
    EXPECT_FALSE(fs::exists(home + "/Library/two.icl"));
    auto list = runCli("catalogue list", home);
    EXPECT_EQ(list.out, "Libraries/\n  Tools/\n    Small/\n      three  " + home +
                            "/Library/Tools/Small/three.icl\n    one  " + home + "/Library/Tools/one.icl\n")
        << "a saved catalogue lists each folder's subfolders before its libraries";
}

TEST(SplCommand, FailuresAndUsageErrors) {
    testsupport::TempDir dir;
    const std::string package = packagetest::writePackage(dir, "p.spl", "Pack", libraries());
    testsupport::writeFile(dir.path() / "not.spl", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const std::string home = dir.file("home");

    auto notPackage = runCli("spl import " + quoted(dir.file("not.spl")), home);
    EXPECT_EQ(notPackage.status, 1);
    EXPECT_EQ(notPackage.err, dir.file("not.spl") + ": 此文件不是晶墨发行库, 或者需要更高版本软件支持\n");

    auto bytes = testsupport::readFile(package);
    // The cut file is still taken as a package and fails only while the import reads it, with the
    // stream's error text appended.
    bytes.resize(bytes.size() - 100);
    testsupport::writeFile(dir.path() / "cut.spl", bytes);
    auto cut = runCli("spl import " + quoted(dir.file("cut.spl")), home);
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.err, "导入图标库失败: Stream read error\n");

    // Status 2 for an index past the three libraries, a non-numeric index, an unknown subcommand
    // and no subcommand at all.
    EXPECT_EQ(runCli("spl import " + quoted(package) + " --only 4", home).status, 2);
    EXPECT_EQ(runCli("spl import " + quoted(package) + " --only 1,x", home).status, 2);
    EXPECT_EQ(runCli("spl frobnicate " + quoted(package)).status, 2);
    EXPECT_EQ(runCli("spl").status, 2);
}

TEST(SplCommand, AFullDiskFailsTheStepThatWritesAndLeavesNothingBehind) {
    testsupport::TempDir dir;
    const std::string full = dir.file("full");
    fs::create_directory(full);
    // Mounting needs privileges, so without them the test is skipped; the disk holds 1 MiB while
    // the one library is 3 MiB (3 << 20).
    if (::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "a small tmpfs cannot be mounted here: " << std::strerror(errno);
    struct Unmount {
        std::string path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{full};
    // One library larger than the disk: whichever copy of it is written first fills the disk.
    const std::string package = packagetest::writePackage(
        dir, "p.spl", "Pack", {{"\\", "Big", "b", "big.icl", 1, packagetest::noise(3 << 20, 9)}});
    // The third argument to runCli is the temporary folder. On the full disk, unpacking itself
    // fails. On the ordinary folder, unpacking completes and writing into the home fails.
    struct Case {
        std::string temporaryFolder, out, err;
    } cases[] = {
        {full, "开始解压缩发行库...\n解压缩发行库...\n解压缩文件失败\n", "解压缩文件失败: No space left on device\n"},
        {dir.path().string(), "开始解压缩发行库...\n解压缩发行库...\n解压缩发行库完成\n导入图标库失败\n",
         "导入图标库失败: No space left on device\n"},
    };
    for (const Case& c : cases) {
        auto run = runCli("spl import " + quoted(package), full + "/home", c.temporaryFolder);
        EXPECT_EQ(run.status, 1) << c.temporaryFolder;
        EXPECT_EQ(run.out, c.out) << "only what happened is reported";
        EXPECT_EQ(run.err, c.err);
        // Nothing with SPL in its name or ending in .icl may remain on the small disk, so the
        // second case also starts with its space free.
        for (const auto& entry : fs::recursive_directory_iterator(full)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name.find("SPL") == std::string::npos && !name.ends_with(".icl")) << name << " was left behind";
        }
    }
}
