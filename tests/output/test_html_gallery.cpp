/*
 * Tests THtmlGenerator, which writes an HTML gallery of icons: one image file per icon, plus pages
 * of columns-by-rows cells that link to each other. settingsIn fills THtmlGallerySettings and runs
 * CheckGallerySettings to get the depth code the generator needs. Icons builds named 32x32 icons
 * and pairs each with a display position. The tests cover paging and links, file names that avoid
 * existing files, escaping of names and the title, the image chosen for each icon, cleanup after a
 * cancel or a failure, the order of the settings checks, and which icons each range selects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "core/Gbk.h"
#include "io/ISeeBitmap.h"
#include "library/IconDocument.h"
#include "output/HtmlGallery.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;
namespace fs = std::filesystem;

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    // The search resumes past each match, so matches never overlap.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// `count` named 32x32 icons at display positions 0, 1, ...
struct Icons {
    explicit Icons(int count) {
        for (int i = 0; i < count; ++i) {
            icons.push_back(testsupport::makeIcon({{32, 32, 24}}, i));
            icons.back().SetName("icon" + std::to_string(i));
        }
    }
    std::vector<THtmlGalleryItem> Items() const {
        std::vector<THtmlGalleryItem> items;
        // Position is the icon's index, and the pointer refers into icons. The items are valid
        // only while this Icons object lives and icons is not resized.
        for (std::size_t i = 0; i < icons.size(); ++i) items.push_back({static_cast<int>(i), &icons[i]});
        return items;
    }
    std::vector<TKvIcon> icons;
};

THtmlGallerySettings settingsIn(const testsupport::TempDir& dir, const std::string& extension = "BMP") {
    THtmlGallerySettings s;
    s.Folder = dir.path().string();
    s.LibraryPath = "/libraries/tools.icl";
    s.Title = "Tools";
    s.ImageExtension = extension;
    int depth = 0;
    // An empty message means the settings are valid. The depth code written for the extension is
    // stored in DepthCode, where the generator reads it.
    EXPECT_EQ(CheckGallerySettings(s, depth), "");
    s.DepthCode = depth;
    return s;
}

}  // namespace

TEST(HtmlGallery, PagesHoldColumnsTimesRowsAndLinkEachOtherByRelativeNames) {
    struct Case {
        int icons;
        int pages;
        int cellsOnLastPage;
        int rowsOnLastPage;
    };
    // The defaults give four columns and five rows, so 20 cells a page. 20 icons fill one page, 40
    // fill two, and 45 leave 5 cells in two rows on a third page.
    for (const Case& c : {Case{20, 1, 20, 5}, Case{40, 2, 20, 5}, Case{45, 3, 5, 2}}) {
        SCOPED_TRACE(c.icons);
        testsupport::TempDir dir;
        Icons icons(c.icons);
        THtmlGenerator generator(settingsIn(dir));
        ASSERT_TRUE(generator.Run(icons.Items(), {})) << generator.ErrorText();
        ASSERT_EQ(generator.PageFiles().size(), static_cast<std::size_t>(c.pages));
        EXPECT_EQ(generator.ImageFiles().size(), static_cast<std::size_t>(c.icons));
        EXPECT_EQ(fs::path(generator.FirstPage()).filename(), "tools_1.htm");
        const std::string last = readText(generator.PageFiles().back());
        EXPECT_EQ(occurrences(last, "VALIGN=BOTTOM"), c.cellsOnLastPage);
        EXPECT_EQ(occurrences(last, "<TR>\r\n"), c.rowsOnLastPage);
        // Every line ends in CR LF and every reference stays inside the gallery's folder.
        EXPECT_EQ(occurrences(last, "\n"), occurrences(last, "\r\n"));
        // Every SRC and HREF value, resolved against the gallery folder, must name an existing
        // file, which shows the references are relative.
        const std::regex reference(R"((SRC|HREF)="([^"]*)\")");
        for (const std::string& page : generator.PageFiles()) {
            const std::string text = readText(page);
            for (std::sregex_iterator m(text.begin(), text.end(), reference), end; m != end; ++m)
                EXPECT_TRUE(fs::exists(dir.path() / (*m)[2].str())) << (*m)[2].str();
        }
    }
    testsupport::TempDir dir;
    Icons icons(45);
    THtmlGenerator generator(settingsIn(dir));
    ASSERT_TRUE(generator.Run(icons.Items(), {}));
    const std::string one = readText(generator.PageFiles()[0]), two = readText(generator.PageFiles()[1]);
    // The current page number is bold rather than a link, and page 1 shows Prev as plain text.
    // Page 2 links back and forward, and links page 1 by its number.
    EXPECT_NE(one.find("<B>1</B>"), std::string::npos);
    EXPECT_NE(one.find("\r\nPrev\r\n"), std::string::npos);
    EXPECT_NE(one.find(R"(<A HREF="tools_2.htm">Next</A>)"), std::string::npos);
    EXPECT_NE(two.find(R"(<A HREF="tools_1.htm">Prev</A>)"), std::string::npos);
    EXPECT_NE(two.find(R"(<A HREF="tools_3.htm">Next</A>)"), std::string::npos);
    EXPECT_NE(two.find(R"(<A HREF="tools_1.htm"><FONT)"), std::string::npos);
    EXPECT_NE(two.find("<B>2</B>"), std::string::npos);
}

TEST(HtmlGallery, NamesComeFromDisplayPositionsAndNeverReplaceAFile) {
    testsupport::TempDir dir;
    Icons icons(8);
    testsupport::writeFile(dir.path() / "Icon3.BMP", {1});
    testsupport::writeFile(dir.path() / "未命名_1.htm", {1});
    THtmlGallerySettings settings = settingsIn(dir);
    settings.LibraryPath = "未命名";
    THtmlGenerator generator(settings);
    // Image names come from display positions 3 and 7. Icon3.BMP already exists, so position 3
    // gets Icon31.BMP. The first page name derived from the library path is also taken, so the
    // page is written with suffix _2.
    ASSERT_TRUE(generator.Run({{3, &icons.icons[3]}, {7, &icons.icons[7]}}, {}));
    EXPECT_EQ(testsupport::fileNamesIn(dir.path()),
              (std::vector<std::string>{"Icon3.BMP", "Icon31.BMP", "Icon7.BMP", "未命名_1.htm", "未命名_2.htm"}));
    // The existing file still holds its single byte.
    EXPECT_EQ(readText(dir.file("Icon3.BMP")), "\x01");
}

TEST(HtmlGallery, NamesAndTitleAreTextNotMarkupInADeclaredEncoding) {
    testsupport::TempDir dir;
    Icons icons(1);
    // The name is GBK text padded with spaces and holding markup. The page must show it trimmed
    // and escaped, and must declare GB18030 so its bytes are read in that encoding.
    icons.icons[0].SetName(utf8ToGbk("  <script>alert(1)</script> & \"图标\"  "));
    THtmlGallerySettings settings = settingsIn(dir);
    settings.Title = "<b>标题</b>";
    THtmlGenerator generator(settings);
    ASSERT_TRUE(generator.Run(icons.Items(), {}));
    const std::string page = readText(generator.FirstPage());
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_NE(page.find(utf8ToGbk("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;图标&quot;</FONT>")),
              std::string::npos);
    EXPECT_NE(page.find(utf8ToGbk("<TITLE>&lt;b&gt;标题&lt;/b&gt;</TITLE>")), std::string::npos);
    EXPECT_NE(page.find("charset=GB18030"), std::string::npos);
}

TEST(HtmlGallery, EachIconGivesItsNearestImageUnscaledInTheFormatsDefaultDepth) {
    struct Case {
        const char* extension;
        int bitCount;
    };
    for (const Case& c : {Case{"BMP", 24}, Case{"XPM", 8}, Case{"XBM", 1}}) {
        SCOPED_TRACE(c.extension);
        testsupport::TempDir dir;
        TKvIcon icon = testsupport::makeIcon({{16, 16, 4}, {48, 48, 32}});
        THtmlGallerySettings settings = settingsIn(dir, c.extension);
        // 32 is equally far from 16 and 48, and the 16x16 image is the one written, unscaled. Its
        // depth is each format's default: 24 for BMP, 8 for XPM and 1 for XBM.
        settings.WantedWidth = settings.WantedHeight = 32;
        THtmlGenerator generator(settings);
        ASSERT_TRUE(generator.Run({{0, &icon}}, {})) << generator.ErrorText();
        TISeeBitmap written;
        written.LoadFromFile(generator.ImageFiles().at(0));
        ASSERT_EQ(written.LastError(), "");
        EXPECT_EQ(written.Width(), 16);
        EXPECT_EQ(written.Height(), 16);
        EXPECT_EQ(written.BitCountLoaded(), c.bitCount);
    }
}

TEST(HtmlGallery, StoppingOrFailingLeavesNothingBehind) {
    testsupport::TempDir dir;
    Icons icons(30);
    std::vector<THtmlGalleryProgress> seen;
    // The folders made for the gallery go with its files.
    THtmlGallerySettings inNewFolders = settingsIn(dir);
    inNewFolders.Folder = dir.file("made/for/it");
    THtmlGenerator stopped(inNewFolders);
    // The callback returns false from its 25th call on, which cancels the run. The run then fails
    // with the cancel message and is not Done. It removes its files and the folders it made,
    // leaving dir empty.
    EXPECT_FALSE(stopped.Run(icons.Items(), [&seen](const THtmlGalleryProgress& p) {
        seen.push_back(p);
        return seen.size() < 25;
    }));
    EXPECT_EQ(stopped.ErrorText(), "用户已取消.");
    EXPECT_FALSE(stopped.Done());
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_EQ(seen.front().Status, "拷贝图标至 Icon0.BMP");
    // Total is 32 for 30 icons, so the count covers more steps than one per image.
    EXPECT_EQ(seen.front().Total, 32);
    EXPECT_EQ(seen.back().Progress, seen.back().Total);

    // A folder that cannot be made fails at the first image.
    testsupport::TempDir other;
    THtmlGallerySettings settings = settingsIn(other);
    // A plain file sits where the folder should be made, so the run fails with a message and
    // leaves only that file behind.
    settings.Folder = other.file("file-not-folder");
    testsupport::writeFile(settings.Folder, {1});
    THtmlGenerator failed(settings);
    EXPECT_FALSE(failed.Run(icons.Items(), {}));
    EXPECT_NE(failed.ErrorText(), "");
    EXPECT_EQ(testsupport::fileNamesIn(other.path()), std::vector<std::string>{"file-not-folder"});
}

TEST(HtmlGallery, SettingsAreCheckedInTheDialogsOrder) {
    struct Case {
        const char* title;
        int width, height, columns, rows;
        const char* extension;
        const char* message;
    };
    // The checks run in order: title, then sizes, columns and rows, then format. A blank title is
    // reported first. Width 15, height 129, zero columns and 33 rows each give the image-size
    // message, and GIF is refused. The last row shows 16, 128, 32 columns and 1 row all pass.
    for (const Case& c :
         {Case{"  ", 10, 32, 4, 5, "JPG", "您必须输入页面标题"}, Case{"t", 15, 32, 4, 5, "JPG", "无效的图像大小"},
          Case{"t", 32, 129, 4, 5, "JPG", "无效的图像大小"}, Case{"t", 32, 32, 0, 5, "JPG", "无效的图像大小"},
          Case{"t", 32, 32, 4, 33, "JPG", "无效的图像大小"}, Case{"t", 32, 32, 4, 5, "GIF", "不支持这种图像格式"},
          Case{"t", 16, 128, 32, 1, "JPG", ""}}) {
        THtmlGallerySettings s;
        s.Title = c.title;
        s.WantedWidth = c.width;
        s.WantedHeight = c.height;
        s.Columns = c.columns;
        s.Rows = c.rows;
        s.ImageExtension = c.extension;
        int depth = -1;
        EXPECT_EQ(CheckGallerySettings(s, depth), c.message) << c.title << c.width << c.extension;
    }
}

TEST(HtmlGallery, RangesFollowTheDocumentsSelectionInDisplayOrder) {
    TKvIconList list;
    for (int i = 0; i < 5; ++i) list.Add(std::make_unique<TKvIcon>(testsupport::makeIcon({{16, 16, 4}}, i)));
    TGyIconList2 document;
    document.SetIconList(&list);
    document.SetSelected(1, true);
    document.SetSelected(3, true);
    auto positions = [&document](int range) {
        std::vector<int> p;
        for (const auto& item : GalleryItems(document, range)) p.push_back(item.Position);
        return p;
    };
    // Range 0 takes every icon, range 1 only the selected ones and range 2 only the unselected
    // ones, each in display order.
    EXPECT_EQ(positions(0), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(positions(1), (std::vector<int>{1, 3}));
    EXPECT_EQ(positions(2), (std::vector<int>{0, 2, 4}));
}
