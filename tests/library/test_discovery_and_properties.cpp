/*
 * Checks library discovery and the figures shown for an open library. DiscoverLibraries walks a
 * folder, either flat or deep, and counts every entry whose name ends in .icl in any case. It
 * reports how many of those the catalogue already had and how many it added, and files the new
 * ones under a catalogue folder path. A TDiscoveryObserver can stop the walk.
 * ComputeLibraryProperties sums up an icon list and its path, and FormatGrouped, FormatsCaption
 * and SizeCaption turn those figures into text.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "library/Discovery.h"
#include "library/LibraryProperties.h"
#include "support/BindMount.h"
#include "support/IconFixtures.h"
#include "support/ImmutableFolder.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using namespace glyphary;

namespace {

// The parent folders are created first, so fixtures can name nested paths directly; each file gets
// one byte.
void touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    testsupport::writeFile(path, {'x'});
}

struct StopAfter : TDiscoveryObserver {
    int left;
    explicit StopAfter(int checks) : left(checks) {}
    // Post-decrement compares the old count: with 2 the calls see 2 and 1 and answer false, then
    // the third sees 0 and answers true.
    bool StopRequested() override { return left-- <= 0; }
};

}  // namespace

TEST(Discovery, CountsFoundListedAndAddedLibraries) {
    testsupport::TempDir dir;
    const std::string disk = dir.file("disk");
    touch(disk + "/a.icl");
    touch(disk + "/b.ICL");
    touch(disk + "/notes.txt");
    touch(disk + "/sub/c.icl");
    // A folder whose name starts with a dot must never be searched, even in the deep walk.
    touch(disk + "/.hidden/d.icl");
    touch(disk + "/ro/e.icl");
    ::chmod((disk + "/ro").c_str(), 0555);
    // A folder with a library-like name: the flat walk counts it as a library, and the deep walk
    // enters it instead.
    fs::create_directories(disk + "/folder.icl");

    TLibraryCatalogue catalogue{TProgramHome(dir.file("home"))};
    catalogue.LoadCatalogue();
    // a.icl is already in the catalogue, so the walks count it under Already rather than Added.
    catalogue.AddLibrary(disk + "/a.icl", nullptr, 0, 0);
    TDiscoveryObserver quiet;

    // The flat walk sees only the entries directly inside disk: notes.txt does not match and sub,
    // ro and .hidden are not entered. The backslash-separated target makes a folder Found holding
    // Here.
    TDiscoveryCounts flat = DiscoverLibraries(catalogue, disk, false, "\\Found\\Here", quiet);
    EXPECT_EQ(flat.Found, 3) << "a.icl, b.ICL and the folder named folder.icl";
    EXPECT_EQ(flat.Already, 1);
    EXPECT_EQ(flat.Added, 2);
    EXPECT_EQ(DiscoveryMessage(flat), "搜索到了3个图标库, 1个图标库已经在列表中, 插入了2个图标库到列表中");
    EXPECT_NE(catalogue.FindLibrary(disk + "/b.ICL"), nullptr);
    // Found becomes the root's second child, and Here becomes its first child.
    ASSERT_EQ(catalogue.Root()->Children(1).Caption(), "Found");
    EXPECT_EQ(catalogue.Root()->Children(1).Children(0).Caption(), "Here");

    // Spaces around the folder are trimmed. Found 4 is a, b, c and e; a and b are Already, so only
    // c and e are Added.
    TDiscoveryCounts deep = DiscoverLibraries(catalogue, " " + disk + " ", true, "", quiet);
    EXPECT_EQ(deep.Found, 4) << "folder.icl is entered now, and so are ro and sub; .hidden is not";
    EXPECT_EQ(deep.Already, 2);
    EXPECT_EQ(deep.Added, 2);
    EXPECT_NE(catalogue.FindLibrary(disk + "/sub/c.icl"), nullptr);
    EXPECT_NE(catalogue.FindLibrary(disk + "/ro/e.icl"), nullptr);

    StopAfter stop(2);
    // With two checks answered no and the third yes, only one library is counted.
    TDiscoveryCounts stopped = DiscoverLibraries(catalogue, disk, true, "", stop);
    EXPECT_EQ(stopped.Found, 1) << "the walk ends after the entry being looked at";
}

TEST(Discovery, ALockedFolderIsNotEntered) {
    testsupport::TempDir dir;
    touch(dir.path() / "disk/locked/f.icl");
    // ImmutableFolder sets the immutable flag on the folder, and Set reports whether that worked.
    testsupport::ImmutableFolder locked(dir.file("disk/locked"));
    if (!locked.Set())
        GTEST_SKIP() << "the immutable flag cannot be set here (it needs root and a file system that keeps it)";
    TLibraryCatalogue catalogue{TProgramHome(dir.file("home"))};
    catalogue.LoadCatalogue();
    TDiscoveryObserver quiet;
    // Even the deep walk reports nothing, because the locked folder is not entered.
    EXPECT_EQ(DiscoverLibraries(catalogue, dir.file("disk"), true, "", quiet).Found, 0);
}

TEST(Discovery, AFolderABindMountShowsBelowItselfIsEnteredOnce) {
    testsupport::TempDir dir;
    const std::string disk = dir.file("disk");
    touch(disk + "/a.icl");
    fs::create_directories(disk + "/sub/loop");
    std::string output, refusal;
    // The bind mount shows disk again inside its own sub/loop and makes a cycle, so the walk must
    // count a.icl once and not loop. withBindMount reports false and fills refusal when it cannot
    // mount.
    const bool mounted = testsupport::withBindMount(
        disk, disk + "/sub/loop",
        [&] {
            TLibraryCatalogue catalogue{TProgramHome(dir.file("home"))};
            catalogue.LoadCatalogue();
            TDiscoveryObserver quiet;
            const TDiscoveryCounts counts = DiscoverLibraries(catalogue, disk, true, "", quiet);
            // The result becomes a string so it can be checked after the lambda has run.
            return "found " + std::to_string(counts.Found) + ", added " + std::to_string(counts.Added);
        },
        output, refusal);
    if (!mounted) GTEST_SKIP() << refusal;
    EXPECT_EQ(output, "found 1, added 1");
}

TEST(LibraryProperties, FiguresOfTheOpenLibrary) {
    TKvIconList icons;
    auto first = std::make_unique<TKvIcon>(testsupport::makeIcon({{16, 16, 4}, {32, 32, 8}}));
    first->SetName("abc");
    auto second = std::make_unique<TKvIcon>(testsupport::makeIcon({{32, 32, 8}, {48, 48, 32}}, 1));
    second->SetName("");
    const std::int64_t size =
        3 + first->ImageSize(0) + first->ImageSize(1) + second->ImageSize(0) + second->ImageSize(1);
    icons.Add(std::move(first));
    icons.Add(std::move(second));

    TLibraryProperties named = ComputeLibraryProperties(icons, "/home/u/icons/set.icl");
    EXPECT_EQ(named.FileName, "set.icl");
    EXPECT_EQ(named.Folder, "/home/u/icons/");
    EXPECT_EQ(named.IconCount, 2);
    EXPECT_EQ(named.ImageCount, 4);
    // Formats lists each distinct format once, in order of first appearance: 32x32x8 is in both
    // icons but appears once.
    EXPECT_EQ(named.Formats, (std::vector<ImageFormat>{{16, 16, 4}, {32, 32, 8}, {48, 48, 32}}));
    EXPECT_EQ(named.Size, size);
    EXPECT_EQ(FormatsCaption(named), "图标格式 (3)");
    EXPECT_EQ(SizeCaption(named), "文件大小: " + FormatGrouped(size) + " 字节");

    // A path of one blank gives the untitled file name and an empty folder.
    TLibraryProperties untitled = ComputeLibraryProperties(TKvIconList(), " ");
    EXPECT_EQ(untitled.FileName, "未命名");
    EXPECT_EQ(untitled.Folder, "");
    EXPECT_EQ(FormatsCaption(untitled), "图标格式 (0)");
}

TEST(LibraryProperties, GroupsDigitsInThrees) {
    struct Case {
        std::int64_t value;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-12345, "-12,345"}};
    for (const Case& c : cases) EXPECT_EQ(FormatGrouped(c.value), c.text);
}
