/*
 * Tests the library catalogue against real files in a temporary home folder. Covered are the
 * binary .l40 tree and its .b40 backup, recovery from damaged or very deep files, and a one-time
 * import of older formats (.l35, .lst and an INI list). Also covered are folder and library edits
 * with their messages, deleting library files from disk, moves, sort order and node ids. Bytes
 * lays out the little-endian integers and length-prefixed strings these formats use. describe
 * prints a tree as indented text, so a whole tree can be compared as one string.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Gbk.h"
#include "library/Catalogue.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using glyphary::TCatalogueNode;
using glyphary::TLibraryCatalogue;
using glyphary::TProgramHome;

namespace {

// Catalogue file images, written the way the formats lay them out.
class Bytes {
public:
    Bytes& i32(std::int32_t v) {
        // Writes four little-endian bytes through the unsigned value, so -5 becomes FB FF FF FF.
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& u8(std::uint8_t v) {
        data.push_back(v);
        return *this;
    }
    // A two-byte little-endian length comes first. A 2049-byte string gets the length bytes 01 08.
    Bytes& shortString(const std::string& s) {
        data.push_back(static_cast<std::uint8_t>(s.size()));
        data.push_back(static_cast<std::uint8_t>(s.size() >> 8));
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    // The length is a single byte, taken from the low byte of the size.
    Bytes& tinyString(const std::string& s) {
        data.push_back(static_cast<std::uint8_t>(s.size()));
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    std::vector<std::uint8_t> data;
};

void touch(const fs::path& path) {
    // Makes the parent folders and a one-byte file, so checks that need a real file on disk can
    // find one.
    fs::create_directories(path.parent_path());
    testsupport::writeFile(path, {'x'});
}

std::string describe(const TCatalogueNode& node, int depth = 0) {
    // Each depth adds two spaces. A library line also gets its file and IconCount/OpenCount, for
    // example "    one /x/one.icl 5/1".
    std::string text = std::string(depth * 2, ' ') + node.Caption();
    if (!node.IsFolder())
        text += " " + node.Item()->FileName + " " + std::to_string(node.Item()->IconCount) + "/" +
                std::to_string(node.Item()->OpenCount);
    text += "\n";
    for (int i = 0; i < node.Count(); ++i) text += describe(node.Children(i), depth + 1);
    return text;
}

struct CatalogueTest : ::testing::Test {
    testsupport::TempDir dir;
    std::string home = dir.file("home");
    // Members initialise in declaration order, so dir exists before home is formed and home before
    // the catalogue is built from it.
    TLibraryCatalogue catalogue{TProgramHome(home)};

    std::string file(const std::string& name) const { return home + "/" + name; }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        fs::create_directories(home);
        testsupport::writeFile(file(name), bytes);
    }
};

}  // namespace

TEST_F(CatalogueTest, FirstStartHasOneRootThatIsWrittenOnSave) {
    catalogue.LoadCatalogue();
    EXPECT_EQ(describe(*catalogue.Root()), "Libraries\n");
    ASSERT_TRUE(catalogue.SaveCatalogue());
    // An empty tree is written as a leading 1, the root caption, then zero subfolders and zero
    // libraries.
    EXPECT_EQ(testsupport::readFile(file("glyphary.l40")), Bytes().i32(1).shortString("Libraries").i32(0).i32(0).data);
    // The first save has no earlier file to back up.
    EXPECT_FALSE(fs::exists(file("glyphary.b40")));
    ASSERT_TRUE(catalogue.SaveCatalogue());
    EXPECT_TRUE(fs::exists(file("glyphary.b40"))) << "the previous file is backed up before each save";
}

TEST_F(CatalogueTest, RoundTripsAndLibrariesInsideTheHomeSurviveItsMove) {
    catalogue.LoadCatalogue();
    const std::string inside = home + "/Library/Icons/a.icl";
    // Holds the home's Library path, but not at its start: it is not inside.
    const std::string elsewhere = dir.file("copy") + home + "/Library/b.icl";
    TCatalogueNode* photos = catalogue.FindOrCreateFolderPath("Photos\\Small", catalogue.Root());
    // The counts are passed as open count then icon count, so 3, 12 reads back as 12/3.
    catalogue.AddLibrary(inside, photos, 3, 12);
    // A null folder puts the library directly under the root.
    catalogue.AddLibrary(elsewhere, nullptr, 0, 0);
    // Stored relative, the blank would be trimmed away when read back.
    catalogue.AddLibrary(home + "/Library/ blank.icl", nullptr, 0, 0);
    ASSERT_TRUE(catalogue.SaveCatalogue());
    auto saved = testsupport::readFile(file("glyphary.l40"));
    std::string text(saved.begin(), saved.end());
    // Searches 13 bytes because the pattern contains a NUL. The length 0x0b (11) followed by the
    // 11 characters of "Icons/a.icl" shows the path is stored relative to home/Library.
    EXPECT_NE(text.find("\x0b\x00Icons/a.icl", 0, 13), std::string::npos) << "stored relative to Library";
    EXPECT_NE(text.find(elsewhere), std::string::npos);

    const std::string moved = dir.file("moved");
    // After the home moves, the relative entry resolves under the new home. The outside path and
    // the blank-named entry keep the old absolute paths they were stored with.
    fs::rename(home, moved);
    TLibraryCatalogue reloaded{TProgramHome(moved)};
    reloaded.LoadCatalogue();
    EXPECT_EQ(describe(*reloaded.Root()), "Libraries\n  Photos\n    Small\n      a " + moved +
                                              "/Library/Icons/a.icl 12/3\n  b " + elsewhere + " 0/0\n   blank " + home +
                                              "/Library/ blank.icl 0/0\n");
    // Loading and saving again yields the very bytes written before the move.
    EXPECT_EQ(reloaded.CatalogueData(), saved);
}

TEST_F(CatalogueTest, DamagedFilesKeepWhatWasReadBeforeTheDamage) {
    const auto good = Bytes()
                          .i32(1)
                          .shortString("Root")
                          .i32(1)
                          .shortString("A")
                          .i32(0)
                          .i32(2)
                          .shortString("/x/one.icl")
                          .i32(5)
                          .i32(1)
                          .shortString("/x/two.icl")
                          .i32(6)
                          .i32(2)
                          .data;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* expected;
    } cases[] = {
        {"intact", good, "Root\n  A\n    one /x/one.icl 5/1\n    two /x/two.icl 6/2\n"},
        {"cut inside the second library", {good.begin(), good.end() - 3}, "Root\n  A\n    one /x/one.icl 5/1\n"},
        {"blank first name", Bytes().i32(1).shortString("  ").i32(0).i32(0).data, "Libraries\n"},
        {"string over 2048 bytes",
         Bytes().i32(1).shortString("Root").i32(1).shortString(std::string(2049, 'n')).i32(0).i32(0).data, "Root\n"},
        {"blank library path ends the reading",
         Bytes().i32(1).shortString("Root").i32(0).i32(2).shortString("").i32(0).i32(0).shortString("/x/a.icl").data,
         "Root\n"},
        {"negative counts read nothing", Bytes().i32(1).shortString("Root").i32(-5).i32(-1).data, "Root\n"},
    };
    for (const Case& c : cases) {
        TLibraryCatalogue fresh{TProgramHome(home)};
        write("glyphary.l40", c.bytes);
        fresh.LoadCatalogue();
        EXPECT_EQ(describe(*fresh.Root()), c.expected) << c.name;
    }
}

TEST_F(CatalogueTest, DeepNestingStopsTheReadingInsteadOfTheStack) {
    Bytes deep;
    deep.i32(1);
    // Each level is one folder holding one subfolder, 100000 levels deep.
    for (int i = 0; i < 100000; ++i) deep.shortString("f").i32(1);
    write("glyphary.l40", deep.data);
    catalogue.LoadCatalogue();
    int depth = 0;
    // Follows the first-child chain to measure how deep the load went.
    for (const TCatalogueNode* node = catalogue.Root(); node->Count(); node = &node->Children(0)) ++depth;
    EXPECT_LE(depth, 300);
}

TEST_F(CatalogueTest, BackupIsUsedOnlyWhenTheCatalogueIsMissing) {
    // There is no .l40 yet, so the load reads the backup and writes it back as the catalogue.
    write("glyphary.b40", Bytes().i32(1).shortString("FromBackup").i32(0).i32(0).data);
    catalogue.LoadCatalogue();
    EXPECT_EQ(catalogue.Root()->Caption(), "FromBackup");
    EXPECT_TRUE(fs::exists(file("glyphary.l40"))) << "restored from the backup";
    // Once .l40 exists it wins, even though the backup is still there.
    write("glyphary.l40", Bytes().i32(1).shortString("Current").i32(0).i32(0).data);
    catalogue.LoadCatalogue();
    EXPECT_EQ(catalogue.Root()->Caption(), "Current");
}

TEST_F(CatalogueTest, PreviousVersionCatalogueIsMergedOnceAndDeleted) {
    write("glyphary.l40", Bytes()
                              .i32(1)
                              .shortString("Libraries")
                              .i32(1)
                              .shortString("Photos")
                              .i32(0)
                              .i32(1)
                              .shortString("/x/a.icl")
                              .i32(4)
                              .i32(2)
                              .i32(0)
                              .data);
    // GBK folder name, Windows separators in a path relative to Library, and a library already listed.
    write("glyphary.l35", Bytes()
                              .i32(1)
                              .shortString("Libraries")
                              .i32(2)
                              .shortString("photos")
                              .i32(0)
                              .i32(1)
                              .shortString("/x/a.icl")
                              .shortString(glyphary::utf8ToGbk("图标"))
                              .i32(0)
                              .i32(1)
                              .shortString("Sub\\b.icl")
                              .i32(0)
                              .data);
    // A truncated .l35 backup is still removed along with the .l35.
    write("glyphary.b35", Bytes().i32(1).data);
    // The .l35 merges into the existing tree. "photos" joins Photos ignoring case, and a.icl stays
    // once with its 4/2. The GBK name comes back as UTF-8, and Sub\b.icl resolves under
    // home/Library with '/' separators.
    catalogue.LoadCatalogue();
    EXPECT_EQ(describe(*catalogue.Root()),
              "Libraries\n  Photos\n    a /x/a.icl 4/2\n  图标\n    b " + home + "/Library/Sub/b.icl 0/0\n");
    EXPECT_FALSE(fs::exists(file("glyphary.l35")));
    EXPECT_FALSE(fs::exists(file("glyphary.b35")));
    TLibraryCatalogue reloaded{TProgramHome(home)};
    reloaded.LoadCatalogue();
    // A fresh load reads the same tree, so the merged result was saved before the old files were
    // deleted.
    EXPECT_EQ(describe(*reloaded.Root()), describe(*catalogue.Root())) << "saved before the old files went";
}

TEST_F(CatalogueTest, OldListsAreImportedWithDisplayNamesAndDeleted) {
    const std::string x = dir.file("x");
    touch(x + "/lib1.icl");
    touch(x + "/Same.icl");
    touch(x + "/taken.icl");
    touch(x + "/Taken.icl");
    touch(x + "/other.icl");
    touch(x + "/ini.icl");
    // .lst: root body (libraries, folders), a folder with a blank name read through and skipped.
    Bytes list;
    // The root body holds two libraries and three folders; the folder with the blank name is read
    // through and skipped together with its library Lost.
    list.i32(2)
        .u8(1)
        .tinyString(glyphary::utf8ToGbk("My Icons"))
        .tinyString(x + "/lib1.icl")
        .i32(7)
        .u8(0)
        .tinyString("Same")
        .tinyString(x + "/Same.icl")
        .i32(0)
        .u8(1)
        .i32(2)
        .tinyString(" ")
        .i32(1)
        .u8(0)
        .tinyString("Lost")
        .tinyString(x + "/other.icl")
        .i32(0)
        .u8(0)
        .i32(0)
        .tinyString("Old")
        .i32(1)
        .u8(1)
        .tinyString("Taken")
        .tinyString(x + "/taken.icl")
        .i32(0)
        .u8(0)
        .i32(0);
    write("glyphary.lst", list.data);
    // Section names join folder captions with '-'. A FolderCount of 999999999 yields only the two
    // named folders, and Small/small collapse into one folder ignoring case.
    const std::string ini =
        "[-Libraries]\nFolderCount=1\nFolderName0=Photos\n"
        "[-Libraries-Photos]\nFolderCount=999999999\nFolderName0=Small\nFolderName1=small\n"
        "[-Libraries-Photos-Small]\nLibraryCount=2\nLibraryName0=Ini One\nLibraryFileName0=" +
        x + "/ini.icl\nLibraryName1=Again\nLibraryFileName1=" + x + "/INI.icl\n";
    write("Quarrow.ini", {ini.begin(), ini.end()});

    catalogue.LoadCatalogue();
    // Library files are renamed to their caption without blanks, so lib1.icl becomes MyIcons.icl.
    // The caption "Taken" collides with the existing Taken.icl, so it becomes "Taken (1)" instead.
    // In the INI list, only the first of the two entries appears.
    EXPECT_EQ(describe(*catalogue.Root()), "Libraries\n  Old\n    Taken (1) " + x +
                                               "/Taken (1).icl 0/0\n  Photos\n    Small\n"
                                               "      IniOne " +
                                               x + "/IniOne.icl 0/0\n  MyIcons " + x + "/MyIcons.icl 0/0\n  Same " + x +
                                               "/Same.icl 0/0\n");
    EXPECT_TRUE(fs::exists(x + "/MyIcons.icl"));
    EXPECT_FALSE(fs::exists(x + "/lib1.icl"));
    EXPECT_TRUE(fs::exists(x + "/Taken.icl")) << "another file's name is never taken";
    EXPECT_FALSE(fs::exists(file("glyphary.lst")));
    EXPECT_FALSE(fs::exists(file("Quarrow.ini")));
}

TEST_F(CatalogueTest, FoldersAreFoundOrCreatedAlongPaths) {
    catalogue.LoadCatalogue();
    // Separators may be '\' or '-'. Leading, trailing and doubled separators are ignored, and
    // names match ignoring case. "\" alone means the root.
    TCatalogueNode* small = catalogue.AddLibraryToFolder("/l/a.icl", "\\Photos\\Small");
    ASSERT_NE(small, nullptr);
    // The path matches a.icl ignoring case, so nothing is added and no folder is returned.
    EXPECT_EQ(catalogue.AddLibraryToFolder("/L/A.ICL", "\\Other"), nullptr) << "listed already, ignoring case";
    catalogue.AddLibraryToFolder("/l/b.icl", "-photos-small");
    catalogue.AddLibraryToFolder("/l/c.icl", "\\");
    catalogue.AddLibraryToFolder("/l/d.icl", "Photos\\\\Big\\");
    // A blank path adds nothing.
    catalogue.AddLibrary("  ", nullptr, 0, 0);
    EXPECT_EQ(describe(*catalogue.Root()),
              "Libraries\n  Photos\n    Small\n      a /l/a.icl 0/0\n      b /l/b.icl 0/0\n"
              "    Big\n      d /l/d.icl 0/0\n  c /l/c.icl 0/0\n");
    // Lists depth-first in tree order: Small's a and b, then Big's d, then the root's c.
    EXPECT_EQ(catalogue.ListLibraries(), (std::vector<std::string>{"/l/a.icl", "/l/b.icl", "/l/d.icl", "/l/c.icl"}));
    std::vector<std::string> paths;
    for (const auto& folder : catalogue.Folders()) paths.push_back(std::to_string(folder.Depth) + folder.Path);
    // Each folder appears with its depth and backslash path, the root first at depth 0 with an
    // empty path.
    EXPECT_EQ(paths, (std::vector<std::string>{"0", "1\\Photos", "2\\Photos\\Small", "2\\Photos\\Big"}));

    // The path is trimmed and matched ignoring case. The open count goes from 0 to 1 and the icon
    // count becomes 9.
    catalogue.LibraryOpened(small, " /L/a.icl ", 9);
    // Names the parent folder rather than the library, so nothing changes.
    catalogue.LibraryOpened(small->Parent(), "/l/a.icl", 1);
    EXPECT_EQ(small->Item()->OpenCount, 1);
    EXPECT_EQ(small->Item()->IconCount, 9);
}

// Each edit returns Ok and a message. A blank new folder and a renamed root fail with an empty
// message. Renaming a library renames its file on disk with .icl added. That rename is refused
// when any file has the name ignoring case, including its own, and when the name holds a folder
// part.
TEST_F(CatalogueTest, EditRulesGiveTheirMessages) {
    catalogue.LoadCatalogue();
    TCatalogueNode* root = catalogue.Root();
    TCatalogueNode* a = nullptr;
    EXPECT_EQ(catalogue.NewFolder(root, "a", &a).Message, "");
    ASSERT_NE(a, nullptr);
    fs::create_directories(dir.file("libs"));
    touch(dir.file("libs/Tools.icl"));
    touch(dir.file("libs/other.icl"));
    TCatalogueNode* tools = catalogue.AddLibrary(dir.file("libs/Tools.icl"), a, 0, 0);

    struct Case {
        const char* what;
        glyphary::TCatalogueResult result;
        const char* message;
    } cases[] = {
        {"folder name with '-'", catalogue.NewFolder(root, "a-b"), "目录名不能够包含以下字符: - \\ "},
        {"existing folder", catalogue.NewFolder(root, "A"), "目录 [A] 已经存在."},
        {"blank new folder", catalogue.NewFolder(root, "  "), ""},
        {"rename root", catalogue.Rename(root, "x"), ""},
        {"rename blank", catalogue.Rename(a, " "), "目录/图标库名称不能为空"},
        {"rename folder with '\\'", catalogue.Rename(a, "x\\y"), "一个目录名不能够包含以下字符: - \\ "},
        {"library to its own name in another case", catalogue.Rename(tools, "tools"),
         "图标库 [tools.icl] 已经存在或者文件名无效"},
        {"library to another file's name", catalogue.Rename(tools, "OTHER"),
         "图标库 [OTHER.icl] 已经存在或者文件名无效"},
        {"library name with a folder", catalogue.Rename(tools, "../x"), "图标库 [../x.icl] 已经存在或者文件名无效"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.result.Ok) << c.what;
        EXPECT_EQ(c.result.Message, c.message) << c.what;
    }
    TCatalogueNode* b = nullptr;
    catalogue.NewFolder(root, "b", &b);
    // Refused because folder a exists ignoring case; " a2 " succeeds below once trimmed.
    EXPECT_EQ(catalogue.Rename(b, "A").Message, "目录名 [A] 已经存在");
    EXPECT_TRUE(catalogue.Rename(b, " a2 ").Ok);
    EXPECT_EQ(b->Caption(), "a2");

    EXPECT_TRUE(catalogue.Rename(tools, "Hammer").Ok);
    // The node's file name follows the rename.
    EXPECT_EQ(tools->Item()->FileName, dir.file("libs/Hammer.icl"));
    EXPECT_TRUE(fs::exists(dir.file("libs/Hammer.icl")));
    EXPECT_FALSE(fs::exists(dir.file("libs/Tools.icl")));
}

TEST_F(CatalogueTest, InsertingTwiceReportsTheExistingLibrary) {
    catalogue.LoadCatalogue();
    const std::string lib = dir.file("x.icl");
    EXPECT_EQ(catalogue.InsertLibraries({lib}, nullptr).Message, "");
    auto again = catalogue.InsertLibraries({lib}, nullptr);
    EXPECT_EQ(again.Message, "图标库 [" + lib + "] 已经存在于列表中");
    // x.icl is already listed while y.icl and z.icl are new, giving 1 + 2 = 3 libraries. Neither
    // file exists on disk, yet both are added.
    EXPECT_EQ(catalogue.InsertLibraries({lib, dir.file("y.icl"), dir.file("z.icl")}, nullptr).Message,
              "1 个图标库已经存在于列表中, 2 个图标库已经加入到列表中");
    EXPECT_EQ(catalogue.LibraryCount(), 3);
    EXPECT_TRUE(fs::exists(file("glyphary.l40"))) << "inserting saves";
}

TEST_F(CatalogueTest, DeletingAFolderWithItsFilesDeletesEveryLibraryBelowIt) {
    catalogue.LoadCatalogue();
    for (const char* name : {"a.icl", "b.icl", "keep.icl"}) touch(dir.file(name));
    TCatalogueNode* top = catalogue.FindOrCreateFolderPath("Top", catalogue.Root());
    TCatalogueNode* a = catalogue.AddLibrary(dir.file("a.icl"), top, 0, 0);
    catalogue.AddLibraryToFolder(dir.file("b.icl"), "\\Top\\Inner");
    TCatalogueNode* keep = catalogue.AddLibrary(dir.file("keep.icl"), nullptr, 0, 0);

    // The question names the folder, the library caption without its extension, or a count once
    // more than one node is chosen.
    EXPECT_EQ(catalogue.DeleteQuestion({top}), "您确认要将目录 [Top] 从列表中删除吗?");
    EXPECT_EQ(catalogue.DeleteQuestion({keep}), "您确认要将图标库 [keep] 从列表中删除吗?");
    EXPECT_EQ(catalogue.DeleteQuestion({top, keep}), "您确认要将选中的 2 项从列表中删除吗?");
    EXPECT_FALSE(catalogue.Delete({catalogue.Root()}, true).Ok);

    // With the file flag set, every library below Top is deleted from disk, including b.icl in the
    // nested Inner.
    EXPECT_TRUE(catalogue.Delete({a, top}, true).Ok) << "a node inside another selected one is no trouble";
    EXPECT_FALSE(fs::exists(dir.file("a.icl")));
    EXPECT_FALSE(fs::exists(dir.file("b.icl")));
    EXPECT_EQ(catalogue.ListLibraries(), std::vector<std::string>{dir.file("keep.icl")});
    EXPECT_TRUE(catalogue.Delete({keep}, false).Ok);
    EXPECT_TRUE(fs::exists(dir.file("keep.icl"))) << "without the check box the file stays";
    EXPECT_EQ(catalogue.LibraryCount(), 0);
}

TEST_F(CatalogueTest, MovesAndSortOrder) {
    catalogue.LoadCatalogue();
    TCatalogueNode* root = catalogue.Root();
    TCatalogueNode* outer = catalogue.FindOrCreateFolderPath("Outer", root);
    TCatalogueNode* inner = catalogue.FindOrCreateFolderPath("Inner", outer);
    TCatalogueNode* zeta = catalogue.AddLibrary("/l/zeta.icl", root, 0, 5);
    TCatalogueNode* alpha = catalogue.AddLibrary("/l/Alpha.icl", root, 0, 9);

    // Inner is a descendant of Outer, so the move would form a loop.
    EXPECT_FALSE(catalogue.Move({outer}, inner).Ok);
    EXPECT_EQ(catalogue.Move({outer}, inner).Message, "不能将目录 [Outer] 移动到它自己或它的子目录中");
    EXPECT_FALSE(catalogue.Move({zeta}, alpha).Ok) << "a library is no drop target";
    EXPECT_FALSE(catalogue.Move({outer}, root).Ok) << "already a child of the target";
    EXPECT_TRUE(catalogue.Move({zeta, alpha}, inner).Ok);
    EXPECT_EQ(describe(*root),
              "Libraries\n  Outer\n    Inner\n      zeta /l/zeta.icl 5/0\n      Alpha /l/Alpha.icl 9/0\n");

    catalogue.Move({zeta, alpha}, root);
    catalogue.NewFolder(root, "B");
    catalogue.SetSortOrder(TLibraryCatalogue::kByName, false);
    // By name, the folders keep their own order ahead of the libraries, and Alpha sorts before
    // zeta ignoring case.
    EXPECT_EQ(describe(*root), "Libraries\n  Outer\n    Inner\n  B\n  Alpha /l/Alpha.icl 9/0\n  zeta /l/zeta.icl 5/0\n")
        << "folders first, in their own order; libraries by caption ignoring case";
    catalogue.SetSortOrder(TLibraryCatalogue::kByIconCount, true);
    // With the icon-count order and the flag set, libraries 9 then 5 come ahead of the folders.
    EXPECT_EQ(describe(*root),
              "Libraries\n  Alpha /l/Alpha.icl 9/0\n  zeta /l/zeta.icl 5/0\n  Outer\n    Inner\n  B\n");
    catalogue.AddLibrary("/l/mid.icl", root, 0, 7);
    // A library with 7 icons lands between 9 and 5, at index 1.
    EXPECT_EQ(root->Children(1).Caption(), "mid") << "additions keep the order";
}

TEST_F(CatalogueTest, NodesAreFoundByIdUntilRemovedAndIdsAreNeverReused) {
    catalogue.LoadCatalogue();
    TCatalogueNode* root = catalogue.Root();
    TCatalogueNode* folder = catalogue.FindOrCreateFolderPath("F", root);
    TCatalogueNode* library = catalogue.AddLibrary("/l/a.icl", folder, 0, 0);
    // Ids differ between nodes and stay with a node as long as it is in the tree.
    const std::uint64_t folderId = folder->Id(), libraryId = library->Id();
    EXPECT_NE(folderId, libraryId);
    EXPECT_EQ(catalogue.FindNode(root->Id()), root);

    ASSERT_TRUE(catalogue.Move({library}, root).Ok);
    EXPECT_EQ(catalogue.FindNode(libraryId), library) << "a move keeps the node";
    ASSERT_TRUE(catalogue.Delete({folder}, false).Ok);
    EXPECT_EQ(catalogue.FindNode(folderId), nullptr);
    // A folder created with the same name gets a fresh id; ids of removed nodes are not given out
    // again.
    TCatalogueNode* again = catalogue.FindOrCreateFolderPath("F", root);
    EXPECT_NE(again->Id(), folderId) << "a window naming the old folder must not find the new one";

    const std::uint64_t rootId = root->Id();
    // A load builds every node anew, so ids from before the load no longer resolve.
    catalogue.LoadCatalogue();
    EXPECT_EQ(catalogue.FindNode(libraryId), nullptr) << "loading replaces every node";
    EXPECT_EQ(catalogue.FindNode(rootId), nullptr);
    EXPECT_EQ(catalogue.FindNode(catalogue.Root()->Id()), catalogue.Root());
}
