// Libraries read in parts, the way the window opens large ones: the icons equal those of a
// whole read; a file cut short or changed by another program while it is read ends the read
// with the reason, never a crash, and what was handed out before stays sound.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "core/Icl.h"
#include "support/HostileFiles.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;
using namespace testsupport;

namespace {

// 300 icons of three formats: about 4 MB, so the reader's pages, read-ahead and batches
// (128 icons) all come into play. Written once; tests that change it take a copy.
constexpr int kIcons = 300;
constexpr int kBatch = 128;

const std::string& sharedLibrary() {
    static const TempDir dir;
    static const std::string file = [] {
        const TKvIcon larger = makeIcon({{32, 32, 8}, {48, 48, 32}});
        TKvIconList list;
        for (int i = 0; i < kIcons; ++i) {
            auto icon = std::make_unique<TKvIcon>(makeIcon({{16, 16, 32}}, i));
            for (int k = 0; k < larger.ImageCount(); ++k) icon->AddImage(larger.ImageData(k));
            icon->SetName("icon " + std::to_string(i));
            list.Add(std::move(icon));
        }
        TKvIcl writer;
        EXPECT_TRUE(writer.SaveToFile(dir.file("big.icl"), list));
        return dir.file("big.icl");
    }();
    return file;
}

std::string writeLibrary(const TempDir& dir) {
    std::filesystem::copy_file(sharedLibrary(), dir.path() / "big.icl");
    return dir.file("big.icl");
}

TKvIconList wholeRead(const std::string& file, bool& ok) {
    TKvIconList list;
    TKvIcl library;
    int added = 0;
    ok = library.LoadFromFile(file, list, added);
    return list;
}

struct PagedRead {
    bool started = false, finished = false;
    TKvIconList icons;
    std::string error;
    int lastDone = 0, lastTotal = 0;
};

// Starts with the first `first` icons, then reads the rest; `afterBatch(n)` runs after the n-th
// batch was taken (0: before the rest is read) and returns false to stop.
PagedRead readInPages(const std::string& file, int first, const std::function<bool(int)>& afterBatch = {}) {
    PagedRead r;
    TKvIclReader reader;
    int added = 0;
    r.started = reader.Start(file, first, r.icons, added);
    r.error = reader.LastError();
    if (!r.started) return r;
    EXPECT_EQ(added, r.icons.Count());
    if (afterBatch && !afterBatch(0)) return r;
    int batches = 0;
    r.finished = reader.ReadRest([&](TKvIconList& batch, int done, int total) {
        for (int i = 0; i < batch.Count(); ++i) EXPECT_FALSE(batch.Items(i).Modified());
        r.icons.TakeLoaded(batch);
        r.lastDone = done;
        r.lastTotal = total;
        return !afterBatch || afterBatch(++batches);
    });
    r.error = reader.LastError();
    return r;
}

void expectSameIcons(const TKvIconList& parts, const TKvIconList& whole, int count) {
    ASSERT_LE(count, parts.Count());
    ASSERT_LE(count, whole.Count());
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(parts.Items(i).SameAs(whole.Items(i))) << i;
        EXPECT_EQ(parts.Items(i).Name(), whole.Items(i).Name()) << i;
    }
}

}  // namespace

TEST(IclPagedRead, TheIconsAreThoseOfAWholeRead) {
    TempDir dir;
    const std::string& file = sharedLibrary();
    bool ok = false;
    const TKvIconList whole = wholeRead(file, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(whole.Count(), kIcons);
    // Nothing first, one, a batch and more, all, more than there are.
    for (int first : {0, 1, kBatch + 2, kIcons, 10 * kIcons}) {
        SCOPED_TRACE(first);
        const PagedRead r = readInPages(file, first);
        ASSERT_TRUE(r.started) << r.error;
        EXPECT_TRUE(r.finished) << r.error;
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.icons.Count(), kIcons);
        expectSameIcons(r.icons, whole, kIcons);
        if (first < kIcons) {
            EXPECT_EQ(std::make_pair(r.lastDone, r.lastTotal), std::make_pair(kIcons, kIcons));
        }
    }
    // Files of other kinds are left to a whole read, with nothing appended.
    writeFile(dir.path() / "few.icl", {'a', 'b', 'c'});
    const PagedRead r = readInPages(dir.file("few.icl"), 5);
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.icons.Count(), 0);
    EXPECT_FALSE(readInPages(dir.file("missing.icl"), 5).started);
}

TEST(IclPagedRead, AFileChangedWhileItIsReadEndsTheRead) {
    struct Case {
        const char* what;
        int afterBatch;  // the change comes after this batch was handed out
        std::function<void(const std::string&)> change;
        const char* error;
    } cases[] = {
        {"cut short before the rest", 0, [](const std::string& f) { ::truncate(f.c_str(), 4096); }, kFileCutShort},
        {"cut short on the way", 1,
         [](const std::string& f) { ::truncate(f.c_str(), std::filesystem::file_size(f) / 2); }, kFileCutShort},
        {"emptied", 1, [](const std::string& f) { ::truncate(f.c_str(), 0); }, kFileCutShort},
        {"grown", 1, [](const std::string& f) { ::truncate(f.c_str(), std::filesystem::file_size(f) + 100); },
         kFileChanged},
        {"rewritten in place", 1,
         [](const std::string& f) {
             const timespec times[2] = {{0, UTIME_OMIT}, {1000000, 0}};
             ::utimensat(AT_FDCWD, f.c_str(), times, 0);
         },
         kFileChanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = writeLibrary(dir);
        bool ok = false;
        const TKvIconList whole = wholeRead(file, ok);
        const PagedRead r = readInPages(file, 5, [&](int batch) {
            if (batch == c.afterBatch) c.change(file);
            return true;
        });
        ASSERT_TRUE(r.started);
        EXPECT_FALSE(r.finished);
        EXPECT_EQ(r.error, c.error);
        // What was handed out before the change is the file's as it was; nothing after it.
        EXPECT_EQ(r.icons.Count(), 5 + kBatch * c.afterBatch);
        expectSameIcons(r.icons, whole, r.icons.Count());
    }
}

TEST(IclPagedRead, AStopKeepsWhatWasHandedOut) {
    const std::string& file = sharedLibrary();
    TKvIclReader reader;
    TKvIconList icons;
    int added = 0;
    ASSERT_TRUE(reader.Start(file, 5, icons, added));
    EXPECT_TRUE(reader.ReadRest([&](TKvIconList& batch, int, int) {
        icons.TakeLoaded(batch);
        return false;
    }));
    EXPECT_FALSE(reader.Finished());
    EXPECT_EQ(reader.GroupsRead(), 5 + kBatch);
    EXPECT_EQ(icons.Count(), 5 + kBatch);
}

// Files that claim far more than they hold end a read in parts as they end a whole read, at
// the latest when the rest is read.
TEST(IclPagedRead, HostileFilesEndAsInAWholeRead) {
    TempDir dir;
    const auto tiny = iconBlock(1, 1, 1);
    const std::pair<const char*, std::vector<std::uint8_t>> files[] = {
        {"overlapping directories", peOverlappingDirectories(6000, PeChainEnd::EmptyGroup)},
        {"a little sharing", iclSharedGroupTable(2, 3, tiny)},
        {"one table for many groups", iclSharedGroupTable(64, 4096, tiny)},
        {"one image named many times", iclSharedGroupTable(2, 65535, tiny)},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        writeFile(dir.path() / "x.icl", bytes);
        bool ok = false;
        const TKvIconList whole = wholeRead(dir.file("x.icl"), ok);
        const PagedRead r = readInPages(dir.file("x.icl"), 1);
        EXPECT_EQ(r.started && r.finished, ok);
        if (ok) {
            EXPECT_EQ(r.icons.Count(), whole.Count());
            expectSameIcons(r.icons, whole, whole.Count());
        } else if (r.started) {
            EXPECT_EQ(r.error, "The file is not icon library");
        }
    }
}
