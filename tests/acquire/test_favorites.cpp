/*
 * Tests TFavorite, which loads a folder of .url shortcuts into items and subfolders and adds new
 * ones with AddItem and AddFolder. Each test builds real files in a temporary folder with the
 * helpers below. The tests then check ordering, what gets left out, the paths, and the Chinese
 * texts LastError holds after a failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "acquire/Favorites.h"
#include "support/TestSupport.h"

using namespace glyphary;
namespace fs = std::filesystem;

namespace {

// Parent folders are made first so that nested paths such as q/site.url can be written; binary
// mode keeps the CRLF line ends as written.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The URL is inserted unchanged, so tests can give it padded with spaces or as blanks only.
std::string shortcut(const std::string& url) { return "[InternetShortcut]\r\nURL=" + url + "\r\n"; }

// Joins name and address, so one comparison checks order and addresses together.
std::vector<std::string> itemNames(const TFavorite& folder) {
    std::vector<std::string> names;
    for (const TFavoriteItem& item : folder.Items()) names.push_back(item.Name + " " + item.URL);
    return names;
}

}  // namespace

TEST(Favorites, LoadsShortcutsAndFoldersInNameOrderLeavingOutWhatCannotBeShown) {
    testsupport::TempDir dir;
    const fs::path root = dir.path() / "Favorites";
    write(root / "b.url", shortcut("http://b.example/"));
    write(root / "X.URL", shortcut("  http://x.example/  "));
    write(root / "a.Url", shortcut("http://a.example/"));
    // A blank address is left out and makes LastError hold the text checked below.
    write(root / "blank.url", shortcut("   "));
    write(root / "other.url", "[Other]\nURL=http://o.example/\n");
    write(root / "notes.txt", shortcut("http://t.example/"));
    write(root / "q" / "site.url", shortcut("http://q.example/"));
    write(root / "Deep" / "er" / "in.url", shortcut("http://in.example/"));
    // Both links must be skipped: neither "link" nor "linked.url" may appear among the folders or
    // items.
    fs::create_directory_symlink(root / "q", root / "link");
    fs::create_symlink(root / "b.url", root / "linked.url");
    fs::create_directories(root / "Empty");

    TFavorite favorites(root.string());
    favorites.Load();
    // X.URL sorts after b.url, so the name order ignores letter case.
    EXPECT_EQ(itemNames(favorites), (std::vector<std::string>{"a.Url http://a.example/", "b.url http://b.example/",
                                                              "X.URL http://x.example/"}))
        << "any letter case of .url, trimmed addresses, blank or missing ones left out, links skipped";
    EXPECT_EQ(favorites.LastError(), "URL为空");
    // Deep, Empty and q: the empty folder is kept and the directory link is not.
    ASSERT_EQ(favorites.Folders().size(), 3u);
    EXPECT_EQ(favorites.Folders()[0]->Name(), "Deep");
    EXPECT_EQ(favorites.Folders()[1]->Name(), "Empty");
    const TFavorite& q = *favorites.Folders()[2];
    EXPECT_EQ(q.GetPath(), (root / "q").string()) << "a folder named with one letter";
    EXPECT_EQ(itemNames(q), std::vector<std::string>{"site.url http://q.example/"});
    EXPECT_EQ(q.Parent(), &favorites);
    const TFavorite& deep = *favorites.Folders()[0];
    ASSERT_EQ(deep.Folders().size(), 1u);
    EXPECT_EQ(itemNames(*deep.Folders()[0]), std::vector<std::string>{"in.url http://in.example/"});

    // A second Load still gives 3 items, not 6.
    favorites.Load();
    EXPECT_EQ(favorites.Items().size(), 3u) << "loading again starts afresh";
}

TEST(Favorites, AMissingFolderGivesAnEmptyTree) {
    testsupport::TempDir dir;
    // Both a path that does not exist and an empty root must load as empty.
    for (const std::string& root : {dir.file("none"), std::string()}) {
        TFavorite favorites(root);
        favorites.Load();
        EXPECT_TRUE(favorites.Items().empty() && favorites.Folders().empty()) << root;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "none")) << "reading the favourites creates nothing";
}

TEST(Favorites, PathsJoinOnceAndFollowAnEmptyRoot) {
    testsupport::TempDir dir;
    // The root ends in a slash, yet the child's path equals dir.file("c"), with no doubled
    // separator.
    TFavorite slash(dir.path().string() + "/");
    TFavorite* child = slash.AddFolder("c");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetPath(), dir.file("c"));
    TFavorite* grandchild = child->AddFolder("d");
    ASSERT_NE(grandchild, nullptr);
    EXPECT_EQ(grandchild->GetPath(), dir.file("c") + "/d");
    EXPECT_TRUE(fs::is_directory(dir.path() / "c" / "d")) << "a missing folder is made";

    // With an empty root no folder can be made, so AddFolder returns null and sets the error.
    TFavorite none("");
    EXPECT_EQ(none.GetPath(), "");
    EXPECT_EQ(none.AddFolder("x"), nullptr);
    EXPECT_EQ(none.LastError(), "创建收藏文件夹失败");
}

TEST(Favorites, AddsReportTheirErrorsAndKeepWhatWasThere) {
    testsupport::TempDir dir;
    write(dir.path() / "site.url", shortcut("http://s.example/"));
    write(dir.path() / "empty.url", "");
    write(dir.path() / "file", "not a folder");
    TFavorite favorites(dir.path().string());
    struct Case {
        const char* what;
        bool folder;
        std::string name;
        const char* error;
    } cases[] = {
        {"a new shortcut", false, "site.url", ""},
        {"the same name in another case", false, "SITE.URL", "URL已经存在"},
        {"an empty file", false, "empty.url", "URL为空"},
        {"a missing file", false, "gone.url", "URL为空"},
        {"a name that leaves the folder", false, "../site.url", "URL为空"},
        {"a new folder", true, "sub", ""},
        {"the same folder in another case", true, "SUB", "文件夹已经存在"},
        {"a file stands where the folder would go", true, "file", "创建收藏文件夹失败"},
        {"a name that leaves the folder", true, "../out", "创建收藏文件夹失败"},
    };
    // All cases run on one TFavorite in table order. "SITE.URL" is refused only because the first
    // case already added "site.url", and the same holds for "SUB".
    for (const Case& c : cases) {
        const bool added = c.folder ? favorites.AddFolder(c.name) != nullptr : favorites.AddItem(c.name);
        // An empty expected error marks a case that must succeed; LastError is compared only on
        // failure.
        EXPECT_EQ(added, *c.error == '\0') << c.what;
        if (!added) {
            EXPECT_EQ(favorites.LastError(), c.error) << c.what;
        }
    }
    // The failed adds left the single shortcut and the single folder as they were.
    EXPECT_EQ(itemNames(favorites), std::vector<std::string>{"site.url http://s.example/"});
    EXPECT_EQ(favorites.Folders().size(), 1u);
    // The "../out" case must not have created anything beside the temporary folder.
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "out"));
}
