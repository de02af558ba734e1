// The scan behind the file pane: which entries of a folder become rows, the icon counts that
// follow them, and stopping.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "acquire/FileFilter.h"
#include "acquire/GetIconFilesThread.h"
#include "core/Icl.h"
#include "io/IconIO.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using namespace glyphary;

namespace {

const TIconIO& registry() {
    static TIconIO io = [] {
        TIconIO r;
        r.Initialize("");
        return r;
    }();
    return io;
}

// Everything a scan hands over, in order; optionally asks for a stop at its first rows.
struct Recorder : TIconFilesSink {
    std::mutex lock;
    std::vector<std::string> rows;
    std::vector<int> counts;
    std::vector<std::string> calls;
    std::atomic<bool>* stopAtFirstRows = nullptr;
    bool stopped = false;

    void AddFileRows(std::vector<std::string> names) override {
        std::lock_guard guard(lock);
        calls.push_back("rows");
        rows.insert(rows.end(), names.begin(), names.end());
        if (stopAtFirstRows) *stopAtFirstRows = true;
    }
    void SetIconCounts(int first, std::vector<int> values) override {
        std::lock_guard guard(lock);
        calls.push_back("counts");
        EXPECT_EQ(first, static_cast<int>(counts.size()));
        counts.insert(counts.end(), values.begin(), values.end());
    }
    void ScanEnded(bool wasStopped) override {
        std::lock_guard guard(lock);
        calls.push_back("ended");
        stopped = wasStopped;
    }
};

void writeIcl(const fs::path& path, int icons) {
    TKvIconList list;
    for (int i = 0; i < icons; ++i) list.Add(std::make_unique<TKvIcon>(testsupport::makeIcon({{16, 16, 8}}, i)));
    TKvIcl icl;
    ASSERT_TRUE(icl.SaveToFile(path.string(), list));
}

// a.ICO, b.cur, c.ani, a library of three icons, a damaged icon, a text file, a file without
// extension, a folder named like an icon, a pipe named like one, a link to a.ICO and a link to
// nothing.
struct Folder {
    testsupport::TempDir dir;
    Folder() {
        const auto ico = testsupport::icoFile({testsupport::iconBlock(16, 16, 8), testsupport::iconBlock(32, 32, 8)});
        testsupport::writeFile(dir.path() / "a.ICO", ico);
        testsupport::writeFile(dir.path() / "b.cur", ico);
        testsupport::writeFile(dir.path() / "c.ani", {'R', 'I', 'F', 'F'});
        writeIcl(dir.path() / "d.icl", 3);
        testsupport::writeFile(dir.path() / "bad.ico", {1, 2, 3});
        testsupport::writeFile(dir.path() / "e.txt", {'x'});
        testsupport::writeFile(dir.path() / "README", {'x'});
        fs::create_directory(dir.path() / "folder.ico");
        ::mkfifo(dir.file("pipe.ico").c_str(), 0600);
        fs::create_symlink(dir.path() / "a.ICO", dir.path() / "link.ico");
        fs::create_symlink(dir.path() / "missing.ico", dir.path() / "dangling.ico");
    }
};

// Rows with their counts, by name: the scan keeps the order the folder lists them in.
std::vector<std::pair<std::string, int>> rowsWithCounts(const Recorder& r) {
    std::vector<std::pair<std::string, int>> rows;
    for (std::size_t i = 0; i < r.rows.size(); ++i)
        rows.emplace_back(r.rows[i], i < r.counts.size() ? r.counts[i] : -1);
    std::sort(rows.begin(), rows.end());
    return rows;
}

}  // namespace

TEST(IconFilesScan, ListsPlainFilesThroughTheFilterThenCountsEachOnce) {
    Folder folder;
    struct Case {
        int entry;
        std::vector<std::pair<std::string, int>> rows;
    } cases[] = {
        {1, {{"a.ICO", 1}, {"b.cur", 1}, {"bad.ico", 1}, {"c.ani", 1}, {"link.ico", 1}}},
        {2, {{"d.icl", 3}}},
        {3, {}},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        std::atomic<bool> stop{false};
        TGetIconFilesThread::Run(FilterForEntry(c.entry, registry()), folder.dir.path().string(), recorder, stop);
        EXPECT_EQ(rowsWithCounts(recorder), c.rows) << "entry " << c.entry;
        // Every row before the first count; the end last.
        ASSERT_FALSE(recorder.calls.empty());
        EXPECT_EQ(recorder.calls.back(), "ended");
        EXPECT_TRUE(
            std::is_sorted(recorder.calls.begin(), recorder.calls.end() - 1,
                           [](const std::string& a, const std::string& b) { return a == "rows" && b == "counts"; }))
            << "entry " << c.entry;
        EXPECT_FALSE(recorder.stopped);
    }
}

TEST(IconFilesScan, ImagesCountOneWithoutBeingRead) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.path() / "broken.png", {1, 2, 3});
    TIconIO io;
    io.Initialize("");
    EXPECT_EQ(CountFileIcons(io, dir.file("broken.png")), 1);
    EXPECT_EQ(CountFileIcons(io, dir.file("absent.ico")), 1);
}

TEST(IconFilesScan, NothingIsHandedOverAfterAStop) {
    Folder folder;
    Recorder recorder;
    std::atomic<bool> stop{false};
    recorder.stopAtFirstRows = &stop;
    TGetIconFilesThread::Run(FilterForEntry(0, registry()), folder.dir.path().string(), recorder, stop);
    // The first rows go over at once; after the request only the end is reported.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"rows", "ended"}));
    EXPECT_TRUE(recorder.stopped);
}

TEST(IconFilesScan, OnItsOwnThreadAScanRunsToItsEndUnlessStopped) {
    Folder folder;
    Recorder finished;
    {
        TGetIconFilesThread scan(FilterForEntry(2, registry()), folder.dir.path().string(), finished);
        scan.Wait();
    }
    EXPECT_EQ(rowsWithCounts(finished), (std::vector<std::pair<std::string, int>>{{"d.icl", 3}}));
    // Going out of scope stops a scan and waits for it, whatever it was doing.
    Recorder dropped;
    { TGetIconFilesThread scan(FilterForEntry(0, registry()), folder.dir.path().string(), dropped); }
    ASSERT_FALSE(dropped.calls.empty());
    EXPECT_EQ(dropped.calls.back(), "ended");
}

TEST(IconFilesScan, AFolderThatCannotBeListedOrNoFilterGivesNoRows) {
    Folder folder;
    struct Case {
        std::string folder, filter;
    } cases[] = {{folder.dir.file("absent"), "*.ico;"}, {folder.dir.path().string(), ""}, {"", "*.ico;"}};
    for (const Case& c : cases) {
        Recorder recorder;
        std::atomic<bool> stop{false};
        TGetIconFilesThread::Run(c.filter, c.folder, recorder, stop);
        EXPECT_EQ(recorder.calls, std::vector<std::string>{"ended"}) << c.folder << " " << c.filter;
    }
}
