/*
 * Drives the catalogue, search and extract subcommands of the real program through runCli. Each
 * test uses a home folder under a fresh temporary directory. Libraries are written first, then
 * commands run in sequence, so later runs see what earlier ones added to the catalogue. The tests
 * check exit statuses and the exact lines printed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CliRun.h"
#include "core/Icl.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using clitest::quoted;
using clitest::runCli;

namespace {

void writeLibrary(const std::string& path, std::initializer_list<const char*> names) {
    glyphary::TKvIconList icons;
    int seed = 0;
    for (const char* name : names) {
        // Each icon gets two images, 16×16 at 4 bits and 32×32 at 8 bits, and its own seed, which
        // rises by one for each name.
        auto icon = std::make_unique<glyphary::TKvIcon>(testsupport::makeIcon({{16, 16, 4}, {32, 32, 8}}, seed++));
        icon->SetName(name);
        icons.Add(std::move(icon));
    }
    // The parent folder is created first, because some libraries go into subfolders such as deep/
    // that do not exist yet.
    fs::create_directories(fs::path(path).parent_path());
    glyphary::TKvIcl library;
    ASSERT_TRUE(library.SaveToFile(path, icons)) << library.LastError();
}

}  // namespace

TEST(CatalogueCommand, AddListAndDiscover) {
    testsupport::TempDir dir;
    const std::string home = dir.file("home"), disk = dir.file("disk");
    writeLibrary(disk + "/a.icl", {"x"});
    writeLibrary(disk + "/deep/b.icl", {"y"});

    // --folder files the entry under Mine then Set, as the listing below shows; the single quotes
    // pass the backslashes through to the program.
    auto added = runCli("catalogue add " + quoted(disk + "/a.icl") + " --folder '\\Mine\\Set'", home);
    EXPECT_EQ(added.status, 0) << added.err;
    // Adding the same path a second time fails with status 1 and names the path in the message; a
    // path that does not exist also gives 1.
    auto again = runCli("catalogue add " + quoted(disk + "/a.icl"), home);
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.out, "图标库 [" + disk + "/a.icl] 已经存在于列表中\n");
    auto missing = runCli("catalogue add " + quoted(disk + "/none.icl"), home);
    EXPECT_EQ(missing.status, 1);

    // Without -r only the top-level a.icl is found, and it is already listed, so nothing is
    // inserted.
    auto flat = runCli("catalogue discover " + quoted(disk), home);
    EXPECT_EQ(flat.out, "搜索到了1个图标库, 1个图标库已经在列表中, 插入了0个图标库到列表中\n");
    // -r also finds deep/b.icl; only that one is new, and it goes under the Found folder.
    auto deep = runCli("catalogue discover " + quoted(disk) + " -r --folder Found", home);
    EXPECT_EQ(deep.out, "搜索到了2个图标库, 1个图标库已经在列表中, 插入了1个图标库到列表中\n");

    auto list = runCli("catalogue list", home);
    EXPECT_EQ(list.status, 0);
    // Folders nest two spaces per level, and each library shows its file stem followed by its
    // path.
    EXPECT_EQ(list.out,
              "Libraries/\n  Mine/\n    Set/\n      a  " + disk + "/a.icl\n  Found/\n    b  " + disk + "/deep/b.icl\n");
    // A missing subcommand and an extra argument are both usage errors, with status 2.
    EXPECT_EQ(runCli("catalogue", home).status, 2);
    EXPECT_EQ(runCli("catalogue list extra", home).status, 2);
}

TEST(SearchCommand, WritesTheMatchesOfEveryCataloguedLibrary) {
    testsupport::TempDir dir;
    const std::string home = dir.file("home");
    writeLibrary(dir.file("one.icl"), {"Open Folder", "Document"});
    writeLibrary(dir.file("two.icl"), {"folder closed"});
    runCli("catalogue add " + quoted(dir.file("one.icl")) + " " + quoted(dir.file("two.icl")), home);

    const std::string out = dir.file("found.icl");
    // FOLDER matches 'Open Folder' and 'folder closed' but not 'Document', so the search is
    // case-insensitive; the listing shows each written icon keeps both its images.
    auto run = runCli("search FOLDER --size 16 --depth 4,32 -o " + quoted(out), home);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "搜索图标完毕, 发出了2个图标\n");
    auto info = runCli("list " + quoted(out));
    EXPECT_EQ(info.out, "1 Open Folder: 16x16@4, 32x32@8\n2 folder closed: 16x16@4, 32x32@8\n");

    // No match gives status 1 and writes no file; a blank word, a size of 17 and a missing -o are
    // usage errors.
    auto none = runCli("search nothing -o " + quoted(dir.file("none.icl")), home);
    EXPECT_EQ(none.status, 1);
    EXPECT_FALSE(fs::exists(dir.file("none.icl")));
    EXPECT_EQ(runCli("search '  ' -o x.icl", home).status, 2);
    EXPECT_EQ(runCli("search folder --size 17 -o x.icl", home).status, 2);
    EXPECT_EQ(runCli("search folder", home).status, 2);
}

TEST(ExtractCommand, WalksFoldersWithAndWithoutSubfolders) {
    testsupport::TempDir dir;
    const std::string tree = dir.file("tree");
    fs::create_directories(tree + "/sub");
    testsupport::writeFile(tree + "/a.ico", testsupport::icoFile({testsupport::iconBlock(16, 16, 4)}));
    testsupport::writeFile(tree + "/sub/b.ico", testsupport::icoFile({testsupport::iconBlock(32, 32, 8)}));
    // The tree has a.ico at the top, and b.ico and a two-icon library in sub.
    writeLibrary(tree + "/sub/c.icl", {"one", "two"});

    // Without -r only a.ico is read, giving one icon; with -r the sub folder adds b and the
    // library's two icons, four in all, listed in that order.
    auto flat = runCli("extract " + quoted(tree) + " -o " + quoted(dir.file("flat.icl")));
    EXPECT_EQ(flat.status, 0) << flat.err;
    EXPECT_EQ(flat.out, "成功导出1个图标\n");
    auto deep = runCli("extract -r " + quoted(tree) + " -o " + quoted(dir.file("deep.icl")));
    EXPECT_EQ(deep.out, "成功导出4个图标\n");
    EXPECT_EQ(runCli("list " + quoted(dir.file("deep.icl"))).out,
              "1 a: 16x16@4\n2 b: 32x32@8\n3 one: 16x16@4, 32x32@8\n"
              "4 two: 16x16@4, 32x32@8\n");
}
