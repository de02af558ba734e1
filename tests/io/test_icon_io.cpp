/*
 * Tests TIconIO, the registry of import and export strategies: lookup by extension, the
 * file-dialog filter strings, importing through direct readers and page sources, and exporting
 * icons as separate ICO files or one ICL library. FakePages is a page-source importer that opens
 * no file, so names such as pic.FAK need not exist on disk.
 */
#include <gtest/gtest.h>

#include "io/IconIO.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

// A page source of `pages` pictures of width x height, for the page path of ImportFile.
class FakePages : public TIconImport {
public:
    // Registers under FAK and FK2 with the given flags; pages, width and height fix what GetPage
    // reports.
    FakePages(int flags, int pages, int width, int height)
        : TIconImport("FAK", {"FK2"}, "假图", flags), pages_(pages), width_(width), height_(height) {}
    // With no picture this is the page-count query: it sets page to pages_ and fails through Fail
    // when there are none. Otherwise it fills picture with a 24-bit pattern chosen by the page
    // number.
    bool GetPage(const std::string&, int& page, TBitmap* picture) override {
        if (!picture) {
            page = pages_;
            return pages_ > 0 || Fail("空文件");
        }
        *picture = TBitmap(width_, height_, 24);
        picture->Assign(testsupport::patternImage(width_, height_, page));
        return true;
    }

private:
    int pages_, width_, height_;
};

// A registry holding the built-in strategies after Initialize.
TIconIO registry() {
    TIconIO io;
    io.Initialize("glyphary.ini");
    return io;
}

}  // namespace

TEST(IconIO, FindsStrategiesByExtension) {
    TIconIO io = registry();
    TIconImport* icl = io.FindImporter("ICL");
    ASSERT_NE(icl, nullptr);
    // Lookup ignores case and a leading dot, and several extensions map to one strategy: the ICL
    // importer also serves EXE and DLL.
    for (const char* ext : {"exe", ".EXE", "Dll", "icl"}) EXPECT_EQ(io.FindImporter(ext), icl) << ext;
    EXPECT_EQ(io.FindImporter("cur")->Extension(), "ICO");
    EXPECT_EQ(io.FindImporter("ocx")->Extension(), "CPL");
    EXPECT_EQ(io.FindImporter("ilb")->Description(), "晶墨库");
    EXPECT_EQ(io.FindImporter("txt"), nullptr);
    // DLL can be read but not written, so it has no exporter.
    EXPECT_EQ(io.FindExporter("DLL"), nullptr);
    EXPECT_EQ(io.FindExporter(".icl")->Description(), "图标库");
}

TEST(IconIO, FiltersListImportersInOrder) {
    TIconIO io = registry();
    // Index 2 with no importer gives the all-supported pair first, then one description|patterns
    // pair per built-in importer in registration order. Passing an importer limits the filter to
    // that importer's pair.
    EXPECT_EQ(io.GetFilter(2, nullptr),
              "所有支持的文件|*.ICO;*.CUR;*.CPL;*.OCX;*.ICL;*.DLL;*.EXE;*.ILB|图标 (*.ICO,*.CUR)|*.ICO;*.CUR|"
              "应用程序 (*.CPL,*.OCX)|*.CPL;*.OCX|图标库 (*.ICL,*.DLL,*.EXE)|*.ICL;*.DLL;*.EXE|晶墨库 (*.ILB)|*.ILB");
    EXPECT_EQ(io.GetFilter(0, io.FindImporter("ilb")), "晶墨库 (*.ILB)|*.ILB");
    auto fake = std::make_unique<FakePages>(TIconImport::kPageSource | TIconImport::kDirect, 1, 8, 8);
    const TIconImport* only = fake.get();
    io.AddImporter(std::move(fake));
    // The first argument decides which importers qualify: the fake, a page source that is also
    // direct, appears for 1 but not for 2.
    EXPECT_EQ(io.GetFilter(1, only), "假图 (*.FAK,*.FK2)|*.FAK;*.FK2");
    EXPECT_EQ(io.GetFilter(2, only), "");
    std::string filter, all;
    io.BuildFilter(0, nullptr, filter, all);
    // rfind at 0 is a prefix test. The importer added last contributes the last extensions, so
    // AddImporter appends.
    EXPECT_EQ(all.rfind("*.ICO;*.CUR;*.CPL;*.OCX;*.ICL;*.DLL;*.EXE;*.ILB;*.ANI;*.BMP;*.DIB;", 0), 0u) << all;
    EXPECT_EQ(all.substr(all.size() - 12), ";*.FAK;*.FK2") << all;
}

TEST(IconIO, ImportFileThroughDirectAndPageImporters) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.path() / "a.ico", testsupport::icoFile({testsupport::iconBlock(16, 16, 4)}));
    TIconIO io = registry();
    // A page source of three numbered 20x10 pages.
    io.AddImporter(std::make_unique<FakePages>(TIconImport::kPageSource | TIconImport::kNumberedPages, 3, 20, 10));
    io.AddImporter(std::make_unique<TIconImport_Icon>());  // never reached: ICO is taken earlier
    auto big = std::make_unique<FakePages>(TIconImport::kPageSource, 1, 300, 200);
    TKvIconList list;
    int count = -1;

    ASSERT_TRUE(io.ImportFile(list, dir.file("a.ico"), count));
    EXPECT_EQ(count, 1);
    // pic.FAK becomes three icons named from the file stem plus the page number. They follow the
    // ICO's icon at index 0.
    ASSERT_TRUE(io.ImportFile(list, dir.file("pic.FAK"), count));
    EXPECT_EQ(count, 3);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Items(1).Name(), "pic_1");
    EXPECT_EQ(list.Items(3).Name(), "pic_3");
    EXPECT_EQ(list.Items(3).Format(0), (ImageFormat{20, 10, 24}));

    TIconIO single = registry();
    single.AddImporter(std::move(big));
    // A single page without numbering keeps the bare stem, and the 300x200 picture is stored as a
    // 128x128, 24-bit image.
    ASSERT_TRUE(single.ImportFile(list, dir.file("photo.fak"), count));
    EXPECT_EQ(list.Items(4).Name(), "photo");
    EXPECT_EQ(list.Items(4).Format(0), (ImageFormat{128, 128, 24}));

    // No importer matches a name with no extension and no readable content, and a missing file
    // reports its path.
    EXPECT_FALSE(io.ImportFile(list, dir.file("README"), count));
    EXPECT_EQ(io.LastError(), "Not support this file.");
    EXPECT_FALSE(io.ImportFile(list, dir.file("missing.ico"), count));
    EXPECT_EQ(io.LastError(), "Cannot open file: " + dir.file("missing.ico"));

    int total = -1;
    const int before = list.Count();
    // ImportFiles succeeds although README fails: total counts 1 icon from a.ico and 3 pages from
    // x.fak.
    EXPECT_TRUE(io.ImportFiles(list, {dir.file("README"), dir.file("a.ico"), dir.file("x.fak")}, total));
    EXPECT_EQ(total, 4);
    EXPECT_EQ(list.Count(), before + 4);
}

TEST(IconIO, ExportersWriteIcoFilesAndOneLibrary) {
    testsupport::TempDir dir;
    TKvIconList list;
    for (int i = 0; i < 3; ++i) {
        // Three icons of two images each; the middle one is unnamed, the others are n0 and n2.
        auto icon = std::make_unique<TKvIcon>(testsupport::makeIcon({{16, 16, 4}, {32, 32, 32}}, i));
        icon->SetName(i == 1 ? "" : "n" + std::to_string(i));
        list.Add(std::move(icon));
    }
    TIconIO io = registry();
    int exported = 0;
    TIconExport* ico = io.FindExporter("ico");
    // Positions 2 and 1 are written into folder out, with Icon as the prefix for unnamed icons.
    ASSERT_TRUE(ico->Export(list, {2, 1}, false, 0, 0, dir.file("out"), "Icon", exported));
    EXPECT_EQ(exported, 2);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "out/n2.ico"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "out/Icon2.ico"));  // unnamed: prefix + position

    // With the resize flag and 48x48, the written icon reads back with a 48x48, 32-bit first
    // image.
    ASSERT_TRUE(ico->Export(list, {0}, true, 48, 48, dir.file("single"), "Icon", exported));
    TKvIconList back;
    int count = 0;
    ASSERT_TRUE(io.ImportFile(back, dir.file("single/n0.ico"), count));
    EXPECT_EQ(back.Items(0).Format(0), (ImageFormat{48, 48, 32}));

    TIconExport* icl = io.FindExporter("icl");
    // For the ICL exporter the folder is empty and the file path goes in the other string. The
    // library keeps the given order, so its first icon matches list position 1.
    ASSERT_TRUE(icl->Export(list, {1, 0}, false, 0, 0, "", dir.file("lib.icl"), exported));
    EXPECT_EQ(exported, 2);
    back.Clear();
    ASSERT_TRUE(io.ImportFile(back, dir.file("lib.icl"), count));
    ASSERT_EQ(count, 2);
    EXPECT_TRUE(back.Items(0).SameAs(list.Items(1)));
    // The unnamed icon comes back from the library named Icon 1.
    EXPECT_EQ(back.Items(0).Name(), "Icon 1");

    EXPECT_FALSE(ico->Export(list, {0}, false, 0, 0, dir.file("lib.icl"), "x", exported));  // a file, not a folder
    EXPECT_FALSE(ico->LastError().empty());
}
