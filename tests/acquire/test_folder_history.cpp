/*
 * Checks the folder history when adding and when going through a settings file. New folders go on
 * top, a repeat in any case is ignored and ten are kept. Loading reads the ten numbered keys of
 * one section and skips blank and repeated values. Saving writes only as many keys as the history
 * holds and leaves the rest alone.
 */
#include <gtest/gtest.h>

#include "acquire/FolderHistory.h"
#include "library/Config.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

// Counts from one end to the other in either direction, with a step of +1 or -1 chosen by which
// end is larger. numbered(1, 3) gives /f1, /f2, /f3 and numbered(3, 1) gives /f3, /f2, /f1.
std::vector<std::string> numbered(int from, int to) {
    std::vector<std::string> names;
    for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1)
        names.push_back("/f" + std::to_string(i));
    return names;
}

}  // namespace

TEST(FolderHistory, KeepsTenFoldersNewestFirstEachOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> inserted;
        std::vector<std::string> expected;
    } cases[] = {
        {"newest first", {"/a", "/b", "/c"}, {"/c", "/b", "/a"}},
        {"a folder held already keeps its place, whatever its case",
         {"/a", "/B", "/c", "/b", "/A"},
         {"/c", "/B", "/a"}},
        {"ten stay", numbered(1, 10), numbered(10, 1)},
        {"the eleventh drops the oldest", numbered(1, 11), numbered(11, 2)},
    };
    for (const Case& c : cases) {
        TFolderHistory history;
        for (const std::string& folder : c.inserted) history.Add(folder);
        EXPECT_EQ(history.Entries(), c.expected) << c.what;
    }
}

TEST(FolderHistory, ReadsTrimmedEntriesOnceAndWritesOnlyWhatItHolds) {
    testsupport::TempDir dir;
    TConfig config(dir.file("settings.ini"));
    // The ten values under HistFolder1 to HistFolder10 mix padding, empty and all-space values,
    // and /ONE, a case repeat of /one. Only four folders survive the load.
    const char* stored[] = {" /one ", "", "/two", "/ONE", "  ", "/three", "", "", "", "/ten"};
    for (int i = 0; i < 10; ++i) config.WriteString("SearchFolder", "HistFolder" + std::to_string(i + 1), stored[i]);

    TFolderHistory history;
    history.Load(config, "SearchFolder");
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"/one", "/two", "/three", "/ten"}));

    history.Add("/new");
    history.Save(config, "SearchFolder");
    const std::vector<std::string> written = {"/new", "/one", "/two", "/three", "/ten",
                                              // past the last one written the keys keep their values
                                              "/three", "", "", "", "/ten"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(config.ReadString("SearchFolder", "HistFolder" + std::to_string(i + 1)), written[i]) << i + 1;
    // Another section is another history.
    EXPECT_EQ(config.ReadString("FileForm", "HistFolder1"), "");
}
