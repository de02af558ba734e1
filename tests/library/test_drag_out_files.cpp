/*
 * Checks TDragOutFiles, which turns dragged icons into .ico files in a given folder.
 * GenerateTempFiles only picks file paths, taken from the icon names, and CopyTempFiles is what
 * writes the files. When the object ends, the files are removed. Names are trimmed, and slashes
 * become underscores so every path stays inside the folder. Equal names and names already on disk
 * get numbers, blank names use their zero-padded position plus one, and at most 1000 paths are
 * offered.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Gbk.h"
#include "core/IcoReader.h"
#include "core/PngImage.h"
#include "library/DragOutFiles.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;
namespace fs = std::filesystem;

namespace {

struct Named {
    // The name is given in UTF-8 and stored on the icon as GBK, the encoding icon names are kept
    // in.
    std::string name;  // UTF-8
    int position;
};

std::vector<TDragOutFiles::Item> items(const std::vector<Named>& named) {
    std::vector<TDragOutFiles::Item> out;
    for (const Named& n : named) {
        // Every item gets one 16x16 32-bit image, so only its name and position differ.
        auto icon = std::make_unique<TKvIcon>(testsupport::makeIcon({{16, 16, 32}}));
        icon->SetName(utf8ToGbk(n.name));
        out.push_back({std::move(icon), n.position});
    }
    return out;
}

std::vector<std::string> fileNames(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    for (const std::string& p : paths) out.push_back(fs::path(p).filename().string());
    return out;
}

}  // namespace

TEST(DragOutFiles, NamesFollowTheIconsAndNeverLeaveTheFolder) {
    struct Case {
        const char* what;
        std::vector<Named> icons;
        std::vector<std::string> existing;
        std::vector<std::string> expected;
    } cases[] = {
        {"equal names are numbered", {{"Folder", 0}, {"Folder", 1}}, {}, {"Folder.ico", "Folder1.ico"}},
        {"a file already there", {{"Folder", 0}, {"Folder", 1}}, {"Folder.ico"}, {"Folder1.ico", "Folder2.ico"}},
        {"blank names take the position", {{"  ", 4}, {"", 11}}, {}, {"005.ico", "012.ico"}},
        {"trimmed, Chinese kept", {{" 文件夹 ", 0}}, {}, {"文件夹.ico"}},
        {"separators stay inside", {{"../../evil", 0}, {"a/b", 1}}, {}, {".._.._evil.ico", "a_b.ico"}},
    };
    for (const Case& c : cases) {
        testsupport::TempDir folder;
        for (const std::string& name : c.existing) testsupport::writeFile(folder.path() / name, {1});
        TDragOutFiles files(items(c.icons), folder.path().string());
        const std::vector<std::string> paths = files.GenerateTempFiles();
        EXPECT_EQ(fileNames(paths), c.expected) << c.what;
        // Every path's parent is the folder itself, so no name can move a file out of it.
        for (const std::string& p : paths) EXPECT_EQ(fs::path(p).parent_path(), folder.path()) << c.what;
    }
}

TEST(DragOutFiles, FilesAreWrittenOnlyWhenCopiedAndGoWithTheDrag) {
    testsupport::TempDir folder;
    std::vector<std::string> paths;
    {
        // A PNG-compressed 256-pixel image goes out byte for byte.
        std::vector<TDragOutFiles::Item> dragged = items({{"a", 0}, {"b", 1}});
        std::vector<std::uint8_t> png;
        std::string error;
        ASSERT_TRUE(encodePng(testsupport::patternImage(256, 256), png, error));
        // The second icon also gets a 256x256 PNG image, which must come back byte for byte from
        // the written file.
        ASSERT_TRUE(dragged[1].icon->AddImage(png));
        std::vector<TKvIcon> sent;
        // Copies are taken before the items are moved into TDragOutFiles, so they can be compared
        // with what is read back.
        for (const auto& item : dragged) sent.push_back(*item.icon);
        TDragOutFiles files(std::move(dragged), folder.path().string());
        paths = files.GenerateTempFiles();
        EXPECT_TRUE(fs::is_empty(folder.path())) << "a target that only looks gets names, no files";
        ASSERT_TRUE(files.CopyTempFiles());
        ASSERT_EQ(paths.size(), 2u);
        for (std::size_t i = 0; i < paths.size(); ++i) {
            TKvIconList read;
            int added = 0;
            ASSERT_TRUE(ReadIcoFile(paths[i], read, added, error)) << error;
            ASSERT_EQ(added, 1);
            // Each file holds exactly one icon, equal to the one dragged at the same position.
            EXPECT_TRUE(read.Items(0).SameAs(sent[i])) << paths[i];
        }
    }
    // The files are gone once the TDragOutFiles above has ended at the closing brace.
    EXPECT_TRUE(fs::is_empty(folder.path())) << "removed with the drag";
}

TEST(DragOutFiles, NotMoreThanAThousandFilesAreOffered) {
    testsupport::TempDir folder;
    std::vector<Named> many;
    // There are 1001 blank names, but only the first 1000 are kept; the last kept item is at
    // position 999 and is named 1000.ico.
    for (int i = 0; i < 1001; ++i) many.push_back({"", i});
    TDragOutFiles files(items(many), folder.path().string());
    const std::vector<std::string>& paths = files.GenerateTempFiles();
    ASSERT_EQ(paths.size(), 1000u);
    EXPECT_EQ(fs::path(paths.back()).filename(), "1000.ico");
}
