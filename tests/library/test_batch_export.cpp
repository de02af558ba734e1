// The batch export's rules: the icons each scope takes and in which order, the remembered
// folders, and the library exporter's target.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Icl.h"
#include "io/IconIO.h"
#include "library/BatchExport.h"
#include "library/Config.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

// Icons named b, d, a, e, c in list order, shown sorted by name (a b c d e).
struct SortedLibrary {
    TKvIconList list;
    TGyIconList2 doc;
    SortedLibrary() {
        int seed = 0;
        for (const char* name : {"b", "d", "a", "e", "c"}) {
            auto icon = std::make_unique<TKvIcon>(testsupport::makeIcon({{16, 16, 8}}, seed++));
            icon->SetName(name);
            list.Add(std::move(icon));
        }
        doc.SetIconList(&list);
        doc.Rebuild(smName);
    }
    std::vector<bool> selection() const {
        std::vector<bool> out;
        for (int i = 0; i < doc.GetCount(); ++i) out.push_back(doc.GetSelected(i));
        return out;
    }
};

}  // namespace

TEST(BatchExport, ScopesTakeTheirIconsInTheirOrderAndLeaveTheSelectionAlone) {
    SortedLibrary lib;
    // Display rows 1 (b) and 3 (d) selected.
    lib.doc.SetSelected(1, true);
    lib.doc.SetSelected(3, true);
    const std::vector<bool> before = lib.selection();
    struct Case {
        TExportScope scope;
        std::vector<int> positions;  // list positions
    };
    const Case cases[] = {
        {TExportScope::All, {0, 1, 2, 3, 4}},
        {TExportScope::Selected, {0, 1}},       // b, d
        {TExportScope::Unselected, {2, 4, 3}},  // a, c, e as shown
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExportIndexes(lib.doc, c.scope), c.positions) << static_cast<int>(c.scope);
        EXPECT_EQ(lib.selection(), before);
        EXPECT_EQ(lib.doc.GetSelectedCount(), 2);
    }
}

TEST(BatchExport, HistoryKeepsNineFoldersAfterAnExport) {
    testsupport::TempDir dir;
    TConfig config(dir.file("settings.ini"));
    config.WriteInteger("IconExport", "HistPathCount", 12);  // more than the store can hold
    for (int n = 0; n < 10; ++n)
        config.WriteString("IconExport", "HistPath" + std::to_string(n), n == 4 ? " /f1 " : "/f" + std::to_string(n));
    config.WriteString("IconExport", "HistPath5", "  ");
    TExportSettings settings;
    settings.Load(config);
    // Blank and repeated entries are left out.
    EXPECT_EQ(settings.History(), (std::vector<std::string>{"/f0", "/f1", "/f2", "/f3", "/f6", "/f7", "/f8", "/f9"}));

    settings.Remember("/new");
    settings.Remember(" /F2");  // held already (no such folders exist, so case does not tell them apart)
    settings.Remember("/newer");
    EXPECT_EQ(settings.History(),
              (std::vector<std::string>{"/newer", "/new", "/f0", "/f1", "/f2", "/f3", "/f6", "/f7", "/f8"}));
    settings.SetFolder(" /newer ");
    settings.SetFormatIndex(3);
    settings.Save(config);
    EXPECT_EQ(config.ReadInteger("IconExport", "HistPathCount"), 9);
    EXPECT_EQ(config.ReadString("IconExport", "HistPath0"), "/newer");
    EXPECT_EQ(config.ReadString("IconExport", "HistPath8"), "/f8");
    EXPECT_EQ(config.ReadString("IconExport", "HistPath"), "/newer");
    EXPECT_EQ(config.ReadInteger("IconExport", "FormatID"), 3);
}

TEST(BatchExport, LibraryTargetIsOneFileWhoseFoldersAreMade) {
    testsupport::TempDir dir;
    TIconIO io;
    io.Initialize("");
    SortedLibrary lib;
    lib.doc.SetSelected(0, true);  // a
    TExportRequest request;
    request.Scope = TExportScope::Unselected;
    request.Target = dir.file("new/deeper/out.icl");
    request.Name = "ignored";
    int exported = 0;
    std::string error;
    ASSERT_TRUE(RunExport(lib.doc, *io.FindExporter("ICL"), request, exported, error)) << error;
    EXPECT_EQ(exported, 4);
    TKvIconList back;
    TKvIcl icl;
    int added = 0;
    ASSERT_TRUE(icl.LoadFromFile(request.Target, back, added)) << icl.LastError();
    ASSERT_EQ(back.Count(), 4);
    EXPECT_EQ(back.Items(0).Name(), "b");  // b c d e: the unselected in display order
    EXPECT_EQ(back.Items(3).Name(), "e");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "new/deeper"), {}), 1);
}

TEST(BatchExport, FormatsStartWithIconLibraryBitmapAndJpeg) {
    TIconIO io;
    io.Initialize("");
    const std::vector<TIconExport*> formats = ExportFormats(io);
    ASSERT_EQ(static_cast<int>(formats.size()), io.ExporterCount());
    std::vector<std::string> extensions;
    for (const TIconExport* e : formats) extensions.push_back(e->Extension());
    EXPECT_EQ(std::vector<std::string>(extensions.begin(), extensions.begin() + 6),
              (std::vector<std::string>{"ICO", "ICL", "BMP", "JPG", "PCX", "PIC"}));
    EXPECT_EQ(extensions.back(), "XPM");
}
