/*
 * Tests the three icon search jobs: walking a folder, importing a list of files, and searching
 * icon libraries by keyword with size and depth filters. It also tests the byte-level GBK keyword
 * match and the result line. Every job fills a TKvIconList, returns TSearchCounts and reports
 * progress to a TSearchObserver. Here the observer is a Recorder that logs each report as a string
 * and can ask for a stop after a set number of event checks. All tests share one TIconIO built by
 * registry().
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "acquire/SearchJobs.h"
#include "core/Gbk.h"
#include "core/Icl.h"
#include "support/BindMount.h"
#include "support/IconFixtures.h"
#include "support/ImmutableFolder.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using namespace glyphary;

namespace {

// Records what a job shows, in order, and can ask for a stop after a number of event checks.
struct Recorder : TSearchObserver {
    // Every report in arrival order, one string each, compared whole by the tests.
    std::vector<std::string> shown;
    // How many ProcessEvents checks pass before a stop is asked for; -1 means never.
    int stopAfter = -1;
    int checks = 0;
    void ShowPath(const std::string& path) override { shown.push_back("path" + path); }
    void ShowFolderCount(int n) override { shown.push_back("folders " + std::to_string(n)); }
    void ShowFileCount(int n) override { shown.push_back("files " + std::to_string(n)); }
    void ShowIconCount(int n) override { shown.push_back("icons " + std::to_string(n)); }
    // Names the last icon in the target, so it is only meaningful once an icon has been added.
    void ShowNewestIcon(const TKvIconList& target) override {
        shown.push_back("newest " + target.Items(target.Count() - 1).Name());
    }
    // With stopAfter 4, checks one to four return false and the fifth and every later one return
    // true.
    bool ProcessEvents() override { return stopAfter >= 0 && ++checks > stopAfter; }
};

// One registry, initialized with an empty argument on first use and shared by every test in this
// file.
TIconIO& registry() {
    static TIconIO io = [] {
        TIconIO r;
        r.Initialize("");
        return r;
    }();
    return io;
}

// Creates missing parent folders first, then writes an ICO file holding one square 8-bit image of
// the given size.
void writeIco(const fs::path& path, int size = 16) {
    fs::create_directories(path.parent_path());
    testsupport::writeFile(path, testsupport::icoFile({testsupport::iconBlock(size, size, 8)}));
}

// root/a.ico, root/sub/b.ico, a hidden folder with an icon, a folder without write permission
// (which is no attribute), a link to sub, a PNG.
struct FolderTree {
    testsupport::TempDir dir;
    std::string root = dir.file("root");
    // Mode 0555 keeps the folder readable and enterable, so only write permission is taken away.
    FolderTree() {
        writeIco(root + "/a.ico");
        writeIco(root + "/sub/b.ico");
        writeIco(root + "/.hidden/c.ico");
        writeIco(root + "/ro/e.ico");
        ::chmod((root + "/ro").c_str(), 0555);
        // The link points at sub, so b.ico is reachable a second way.
        fs::create_directory_symlink(root + "/sub", root + "/link");
        testsupport::writeFile(root + "/x.png", {0x89, 'P', 'N', 'G'});
    }
};

// Joins icon names with single spaces, so icons a, e and b give "a e b".
std::string iconNames(const TKvIconList& icons) {
    std::string names;
    for (int i = 0; i < icons.Count(); ++i) names += (i ? " " : "") + icons.Items(i).Name();
    return names;
}

}  // namespace

// Recursive and flat walks over the same tree. b.ico is found once even though the link also
// reaches it, and c.ico in the hidden folder is never found. e.ico in the folder without write
// permission is found, so missing write permission alone does not keep a folder out.
TEST(FolderWalk, EntersOnlyPlainSubfoldersAndCountsEveryOtherEntryAsAFile) {
    FolderTree tree;
    struct Case {
        bool recursive;
        int folders, files;
        std::string icons;
    } cases[] = {{true, 3, 5, "a e b"}, {false, 1, 5, "a"}};
    for (const Case& c : cases) {
        TKvIconList target;
        Recorder recorder;
        TSearchCounts counts = ScanFolder(registry(), target, tree.root, c.recursive, recorder);
        EXPECT_EQ(counts.Folders, c.folders) << c.recursive;
        EXPECT_EQ(counts.Files, c.files) << c.recursive;
        EXPECT_EQ(iconNames(target), c.icons) << c.recursive;
        // The returned icon count matches what was added to the target.
        EXPECT_EQ(counts.Icons, target.Count());
    }
}

TEST(FolderWalk, ALockedFolderCountsAsAFileAndIsNotEntered) {
    testsupport::TempDir dir;
    writeIco(dir.path() / "locked/d.ico");
    testsupport::ImmutableFolder locked(dir.file("locked"));
    if (!locked.Set())
        GTEST_SKIP() << "the immutable flag cannot be set here (it needs root and a file system that keeps it)";
    TKvIconList target;
    Recorder recorder;
    // The locked folder is not entered and its icon is never read, so only the top folder is
    // counted as a folder.
    TSearchCounts counts = ScanFolder(registry(), target, dir.path().string(), true, recorder);
    EXPECT_EQ(counts.Folders, 1);
    EXPECT_EQ(counts.Files, 1);
    EXPECT_EQ(target.Count(), 0);
}

TEST(FolderWalk, AFolderABindMountShowsBelowItselfIsEnteredOnce) {
    testsupport::TempDir dir;
    const std::string root = dir.file("root");
    writeIco(root + "/a.ico");
    writeIco(root + "/sub/b.ico");
    fs::create_directories(root + "/sub/loop");
    std::string output, refusal;
    // root is also mounted at root/sub/loop, so the tree contains itself. The walk must still end,
    // with each real folder and icon counted once.
    const bool mounted = testsupport::withBindMount(
        root, root + "/sub/loop",
        [&] {
            TKvIconList target;
            Recorder recorder;
            TSearchCounts counts = ScanFolder(registry(), target, root, true, recorder);
            return std::to_string(counts.Folders) + " folders, " + std::to_string(counts.Files) +
                   " files: " + iconNames(target);
        },
        output, refusal);
    if (!mounted) GTEST_SKIP() << refusal;
    EXPECT_EQ(output, "2 folders, 2 files: a b");
}

TEST(FolderWalk, ShowsEachFileBeforeReadingItInTheListingOrder) {
    testsupport::TempDir dir;
    writeIco(dir.path() / "B.ico");
    writeIco(dir.path() / "a.ico");
    TKvIconList target;
    Recorder recorder;
    ScanFolder(registry(), target, dir.path().string(), true, recorder);
    const std::string folder = dir.path().string() + "/";
    // For each file, the report order is its path, then the folder and file counts from before it
    // is added, then the icon count before reading, then the newest icon after it. a.ico is
    // reported before B.ico.
    EXPECT_EQ(recorder.shown,
              (std::vector<std::string>{"path " + folder + "a.ico", "folders 1", "files 0", "icons 0", "newest a",
                                        "path " + folder + "B.ico", "folders 1", "files 1", "icons 1", "newest B"}));
}

TEST(FolderWalk, MissingFolderShowsNothingAndImagesGiveNoIcons) {
    testsupport::TempDir dir;
    TKvIconList target;
    Recorder missing;
    TSearchCounts none = ScanFolder(registry(), target, dir.file("nope"), true, missing);
    EXPECT_TRUE(missing.shown.empty());
    EXPECT_EQ(none.Icons, 0);
    // With a missing folder nothing is reported, and the result line still shows zero icons.
    EXPECT_EQ(SearchResultLine(false, none.Icons), "搜索图标完毕, 发现了0个图标");

    // A file with the PNG signature and one with an upper-case PNG extension are both counted as
    // files, yet neither yields an icon.
    testsupport::writeFile(dir.path() / "one.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});
    testsupport::writeFile(dir.path() / "two.PNG", {1, 2, 3});
    Recorder images;
    TSearchCounts counts = ScanFolder(registry(), target, dir.path().string(), true, images);
    EXPECT_EQ(counts.Files, 2);
    EXPECT_EQ(target.Count(), 0);
}

TEST(FolderWalk, AStopKeepsWhatWasFound) {
    FolderTree tree;
    TKvIconList target;
    Recorder recorder;
    recorder.stopAfter = 4;  // two checks per file: the walk ends at the third file
    TSearchCounts counts = ScanFolder(registry(), target, tree.root, true, recorder);
    // The stop is reported in the counts, and the two files and one icon seen before it are kept.
    EXPECT_TRUE(counts.Stopped);
    EXPECT_EQ(counts.Files, 2);
    EXPECT_EQ(target.Count(), 1);
}

TEST(FileList, ImportsInOrderSkippingFailures) {
    testsupport::TempDir dir;
    writeIco(dir.path() / "one.ico");
    testsupport::writeFile(dir.path() / "bad.ico", {1, 2});
    writeIco(dir.path() / "two.cur");
    TKvIconList target;
    Recorder recorder;
    TSearchCounts counts =
        ImportFileList(registry(), target, {dir.file("one.ico"), dir.file("bad.ico"), dir.file("two.cur")}, recorder);
    EXPECT_EQ(counts.Files, 3);
    EXPECT_EQ(counts.Icons, 2);
    EXPECT_EQ(recorder.shown,
              (std::vector<std::string>{"folders 0", "path" + dir.file("one.ico"), "files 1", "icons 1", "newest one",
                                        "path" + dir.file("bad.ico"), "files 2", "path" + dir.file("two.cur"),
                                        "files 3", "icons 2", "newest two"}));
}

TEST(LibrarySearch, KeywordDepthAndSizeRules) {
    testsupport::TempDir dir;
    TKvIconList icons;
    struct Made {
        const char* name;
        std::initializer_list<ImageFormat> formats;
    } made[] = {
        {"Open FOLDER", {{16, 16, 4}, {32, 32, 8}}},
        {"folder 32", {{32, 32, 32}}},
        {"my Folder odd", {{20, 20, 8}}},
        {"Document", {{16, 16, 4}}},
    };
    for (const Made& m : made) {
        auto icon = std::make_unique<TKvIcon>(testsupport::makeIcon(m.formats));
        icon->SetName(m.name);
        icons.Add(std::move(icon));
    }
    TKvIcl writer;
    ASSERT_TRUE(writer.SaveToFile(dir.file("a.icl"), icons));
    testsupport::writeFile(dir.path() / "broken.icl", {'M', 'Z'});
    // broken.icl holds only two bytes and yields no icons, yet it is still counted among the three
    // files.
    const std::vector<std::string> libraries = {dir.file("a.icl"), dir.file("broken.icl"), dir.file("a.icl")};

    struct Case {
        const char* keyword;
        std::uint16_t size;
        std::uint8_t depth;
        std::vector<std::string> expected;
    } cases[] = {
        {"folder", kAnySize, kAnyDepth, {"Open FOLDER", "folder 32", "my Folder odd"}},
        {"folder", 1 << 1, kAnyDepth, {"Open FOLDER"}},                               // 16x16 only
        {"folder", kOtherSize, kAnyDepth, {"my Folder odd"}},                         // not one of the eight squares
        {"folder", kAnySize, 1 << 7, {"folder 32"}},                                  // 32 bits
        {"folder", kAnySize, (1 << 2) | (1 << 3), {"Open FOLDER", "my Folder odd"}},  // 4 or 8 bits
        {" folder", kAnySize, kAnyDepth, {"Open FOLDER", "my Folder odd"}},  // the blank is part of the keyword
        {"", kAnySize, kAnyDepth, {}},
    };
    // Matching ignores case, both filters must pass together, and an empty keyword finds nothing.
    // A name passes if any one of its images fits, as Open FOLDER, which also has a 32x32 image,
    // passes the 16x16 filter.
    for (const Case& c : cases) {
        TKvIconList target;
        Recorder recorder;
        TSearchCounts counts = SearchLibraryFiles(registry(), target, libraries, c.keyword, c.size, c.depth, recorder);
        std::vector<std::string> names, expected;
        for (int i = 0; i < target.Count(); ++i) names.push_back(target.Items(i).Name());
        // Each expected name appears twice because a.icl is listed, and searched, twice.
        for (int twice = 0; twice < 2; ++twice) expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(names, expected) << "'" << c.keyword << "' " << c.size << " " << int(c.depth);
        EXPECT_EQ(counts.Files, 3);
    }
    // With the first argument true, the wording differs from the false form checked earlier.
    EXPECT_EQ(SearchResultLine(true, 2), "搜索图标完毕, 发出了2个图标");
}

TEST(LibrarySearch, KeywordsMatchWholeCharactersOfGbkNames) {
    // 「笑」 is 0xD0 0xA6 and 「阿」 is 0xB0 0xA1: neither trail byte may start a match.
    const std::string name = utf8ToGbk("笑脸Ab阿");
    struct Case {
        std::string keyword;
        bool expected;
    } cases[] = {
        {utf8ToGbk("脸"), true},
        {"ab", true},
        {"AB", true},
        {utf8ToGbk("脸a"), true},
        {std::string(1, '\xA6'), false},
        {"\xA6\xC1", false},
        {"b" + utf8ToGbk("阿"), true},
        {"x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(NameHoldsKeyword(name, c.keyword), c.expected) << gbkToUtf8(c.keyword);
}

TEST(LibrarySearch, AStopLeavesTheLibraryAndEndsTheSearch) {
    testsupport::TempDir dir;
    TKvIconList icons;
    for (const char* name : {"one", "two", "three"}) {
        auto icon = std::make_unique<TKvIcon>(testsupport::makeIcon({{16, 16, 4}}));
        icon->SetName(name);
        icons.Add(std::move(icon));
    }
    TKvIcl writer;
    ASSERT_TRUE(writer.SaveToFile(dir.file("a.icl"), icons));
    TKvIconList target;
    Recorder recorder;
    // Only one and two contain o, so the first copy of a.icl yields two icons, and the stop comes
    // before the second copy adds any.
    recorder.stopAfter = 2;  // the library's own check and the first copy pass; the second copy stops
    TSearchCounts counts = SearchLibraryFiles(registry(), target, {dir.file("a.icl"), dir.file("a.icl")}, "o", kAnySize,
                                              kAnyDepth, recorder);
    EXPECT_TRUE(counts.Stopped);
    EXPECT_EQ(target.Count(), 2);
    EXPECT_EQ(counts.Icons, 2);
}
