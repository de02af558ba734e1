// The file pane's rules without its widgets: filter masks, the extension test, the folder
// history and the sort order.
#include <gtest/gtest.h>

#include <filesystem>

#include "acquire/FileFilter.h"
#include "acquire/FileListSort.h"
#include "acquire/FolderHistory.h"
#include "io/IconIO.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

// The lambda runs Initialize only on the first call, and later calls return the same object. Every
// FilterForEntry call in this file reads this one registry.
const TIconIO& registry() {
    static TIconIO io = [] {
        TIconIO r;
        r.Initialize("");
        return r;
    }();
    return io;
}

}  // namespace

// Entry 1 gives the masks *.ico;*.cur;*.ani; as the next test checks. A name passes only when the
// text after its last dot matches a mask in full, ignoring case. So x.y.Ico passes, while x.co,
// x.icon and a.ico.txt are refused, and so is x., which has nothing after its dot.
TEST(FileFilter, OnlyWholeExtensionMasksLetAFileThrough) {
    const std::string icons = FilterForEntry(1, registry());
    struct Case {
        const char* name;
        bool listed;
    } cases[] = {
        {"a.ICO", true},  {"b.cur", true}, {"c.ani", true},   {"x.y.Ico", true},    {"d.icl", false},
        {"e.txt", false}, {"x.co", false}, {"x.icon", false}, {"a.ico.txt", false}, {"README", false},
        {"x.", false},    {".ico", false},  // a leading dot starts a name, not an extension
    };
    // The cases run one by one so that one wrong answer does not hide the others, and each failure
    // names its file.
    for (const Case& c : cases) EXPECT_EQ(FilterAccepts(icons, c.name), c.listed) << c.name;
}

// Entries 1 to 3 have fixed strings with a semicolon after each mask. An entry out of range, such
// as -1 or 5, gives a lone semicolon, which holds no extension.
TEST(FileFilter, EachEntryHasItsMasks) {
    struct Case {
        int entry;
        const char* masks;
    } fixed[] = {{1, "*.ico;*.cur;*.ani;"}, {2, "*.icl;"}, {3, "*.dll;*.exe;*.cpl;*.ocx;"}, {-1, ";"}, {5, ";"}};
    for (const Case& c : fixed) EXPECT_EQ(FilterForEntry(c.entry, registry()), c.masks) << c.entry;

    // All files: every importer's extensions; image files: the image formats only.
    struct Listed {
        const char* name;
        bool all, images;
    } listed[] = {{"a.ico", true, false}, {"a.OCX", true, false}, {"a.ilb", true, false}, {"a.exe", true, false},
                  {"a.png", true, true},  {"a.Gif", true, true},  {"a.ani", true, true},  {"a.txt", false, false}};
    // Entries 0 and 4 are built from the registry rather than fixed, so they are checked through
    // FilterAccepts. a.ico, a.OCX, a.ilb and a.exe pass only entry 0, a.png and a.Gif pass both,
    // and a.ani also passes both.
    const std::string all = FilterForEntry(0, registry()), images = FilterForEntry(4, registry());
    for (const Listed& l : listed) {
        EXPECT_EQ(FilterAccepts(all, l.name), l.all) << l.name;
        EXPECT_EQ(FilterAccepts(images, l.name), l.images) << l.name;
    }
    // NormalizeFilter drops the spaces and tab around the masks, lowers their case and keeps the
    // closing semicolon.
    EXPECT_EQ(NormalizeFilter("  *.ICO;*.Cur; \t"), "*.ico;*.cur;");
}

// Eleven adds go into a history that holds ten. f11 ends up on top, f1 has dropped off and f2 is
// last.
TEST(FolderHistory, NewFoldersGoOnTopAndTheEleventhDropsTheOldest) {
    TFolderHistory history;
    for (int i = 1; i <= 11; ++i) history.Add("/nowhere/f" + std::to_string(i));
    ASSERT_EQ(history.Entries().size(), 10u);
    EXPECT_EQ(history.Entries().front(), "/nowhere/f11");
    EXPECT_EQ(history.Entries().back(), "/nowhere/f2");

    // A folder held already, in whatever letter case, keeps its place.
    const std::vector<std::string> before = history.Entries();
    // /NOWHERE/F5 matches /nowhere/f5 only when case is ignored. f2 is the last entry, the one a
    // new folder would push out. Neither add moves or drops any entry.
    history.Add("/NOWHERE/F5");
    history.Add("/nowhere/f2");
    EXPECT_EQ(history.Entries(), before);
}

// Append adds at the end rather than on top. It skips an empty value, an all-space value and /A,
// which repeats /a in another case. The entry added as " /d " comes out of ForSaving trimmed and
// first.
TEST(FolderHistory, SettingsSkipBlanksAndRepeatsAndAreWrittenTrimmed) {
    TFolderHistory history;
    for (const char* value : {"/a", "  ", "", "/b", "/A", "/c"}) history.Append(value);
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"/a", "/b", "/c"}));
    history.Add(" /d ");
    EXPECT_EQ(history.ForSaving(), (std::vector<std::string>{"/d", "/a", "/b", "/c"}));
}

// The case counts only when both spellings name folders that exist apart on disk. Icons and icons
// are both created, so they are two folders. ICONS does not exist and still matches Icons, and
// paths that do not exist at all compare without case.
TEST(FolderHistory, FoldersThatExistApartAreTwoEvenIfOnlyTheCaseDiffers) {
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir.path() / "Icons");
    std::filesystem::create_directory(dir.path() / "icons");
    struct Case {
        std::string a, b;
        bool same;
    } cases[] = {
        {dir.file("Icons"), dir.file("Icons"), true}, {dir.file("Icons"), dir.file("icons"), false},
        {dir.file("Icons"), dir.file("ICONS"), true},  // only one of them exists
        {"/nowhere/A", "/nowhere/a", true},           {"/nowhere/a", "/nowhere/b", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SameFolderPath(c.a, c.b), c.same) << c.a << " " << c.b;
}

// A click on the sorted column flips its direction. A click on another column sorts that column in
// the direction the old one had, so from no sort (column -1) the first click on column 0 sorts it
// ascending.
TEST(FileListSort, ClicksFlipTheSameColumnAndCarryTheDirectionToAnother) {
    struct Case {
        TFileSort before;
        int clicked;
        TFileSort after;
    } cases[] = {
        {{-1, false}, 0, {0, false}}, {{0, false}, 0, {0, true}},  {{0, true}, 2, {2, true}},
        {{2, true}, 2, {2, false}},   {{2, false}, 1, {1, false}},
    };
    for (const Case& c : cases) {
        const TFileSort after = ClickFileColumn(c.before, c.clicked);
        EXPECT_EQ(after.Column, c.after.Column) << c.clicked;
        EXPECT_EQ(after.Descending, c.after.Descending) << c.clicked;
    }
}

// The count column compares numbers. The type column ignores case, so "Windows icon" ties with
// "windows ICON" and "Library" comes first. The name column also ignores case, so b.ICO follows
// A.ico. Descending reverses each sign, and column -1 orders the same way the name column does.
TEST(FileListSort, CountsAsNumbersTextWithoutCaseDescendingTurnedRound) {
    const TFileRowKey small{"b.ICO", "Windows icon", 2}, large{"A.ico", "windows ICON", 10},
        other{"c.dll", "Library", 2};
    struct Case {
        TFileRowKey a, b;
        TFileSort sort;
        int sign;
    } cases[] = {
        {small, large, {kFileColumnCount, false}, -1},  // 2 before 10, though "10" < "2" as text
        {small, large, {kFileColumnCount, true}, 1},   {small, other, {kFileColumnCount, false}, 0},
        {small, large, {kFileColumnType, false}, 0},   {other, small, {kFileColumnType, false}, -1},
        {small, large, {kFileColumnName, false}, 1},   {small, large, {-1, false}, 1},
        {small, large, {kFileColumnName, true}, -1},
    };
    for (const Case& c : cases) {
        const int order = CompareFileRows(c.a, c.b, c.sort);
        // (order > 0) - (order < 0) turns any int into -1, 0 or 1, so only the sign of
        // CompareFileRows is checked, never its size.
        EXPECT_EQ((order > 0) - (order < 0), c.sign) << c.a.Name << " " << c.b.Name << " column " << c.sort.Column;
    }
}
