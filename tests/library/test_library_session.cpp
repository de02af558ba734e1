/*
 * Exercises TLibrarySession, which opens icon libraries into a document, keeps recent-file and
 * history lists keyed by full path, copies and pastes icons through a clipboard, keeps favorites
 * and saves. SessionFixture writes .icl libraries of numbered icons into a fresh temporary folder
 * and provides the TIconIO every session in a test shares. Large libraries are opened with only a
 * first screen of icons, and a worker reads the rest. pollToTheEnd drives that read the way a
 * window timer would. The later tests check that editing, saving, pasting, opening another file or
 * clearing works while a read is still running, and how a file truncated mid-read is handled.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <filesystem>

#include "core/Icl.h"
#include "library/LibrarySession.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

struct SessionFixture : ::testing::Test {
    testsupport::TempDir dir;
    TIconIO io;
    // io is initialized with an empty string before any session in the test is built on it.
    SessionFixture() { io.Initialize(""); }

    // A library file of `n` icons named NAME1..NAMEn.
    std::string library(const std::string& name, int n) {
        // Each icon comes from makeIcon seeded with i, so the icons differ. Names are 1-based, so
        // library("A", 3) writes A1, A2 and A3 into A.icl.
        TKvIconList list;
        for (int i = 0; i < n; ++i) {
            auto icon = std::make_unique<TKvIcon>(testsupport::makeIcon({{16, 16, 4}}, i));
            icon->SetName(name + std::to_string(i + 1));
            list.Add(std::move(icon));
        }
        TKvIcl icl;
        // EXPECT is used because gtest's ASSERT cannot appear in a function that returns a value.
        // The path is returned even if the save failed, and the caller's Open then reports the
        // failure.
        EXPECT_TRUE(icl.SaveToFile(dir.file(name + ".icl"), list));
        return dir.file(name + ".icl");
    }
};

// Polls the read as the window's timer does until it ends.
TLibraryReadState pollToTheEnd(TLibrarySession& session) {
    TLibraryReadState state;
    // Each poll sleeps at least 1 ms, so 20000 polls bound the wait. If the read never ends, the
    // last state comes back with Ended false, and the caller's check then fails.
    for (int polls = 0; polls < 20000; ++polls) {
        state = session.PollRead();
        // Breaking before the sleep returns the very state that reported the end, so callers see
        // its Done, Total and Error.
        if (state.Ended) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return state;
}

}  // namespace

// Covers three cases: a library opened by name, an .ico file opened into an untitled document, and
// a file too short to be a library.
TEST_F(SessionFixture, OpeningLibrariesAndOtherFiles) {
    TLibrarySession session(io);
    int count = 0;
    std::string error;
    const std::string a = library("A", 3);
    ASSERT_TRUE(session.Open(a, count, error));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(session.Document().GetCount(), 3);
    EXPECT_EQ(session.Title(), "A.icl");
    EXPECT_FALSE(session.IsModified());
    // The file was written as A.icl but is queried as a.ICL, so IsOpen compares paths without
    // regard to letter case.
    EXPECT_TRUE(session.IsOpen(dir.file("a.ICL")));  // letter case does not matter

    // The .ico file is imported rather than opened as a library, so the document gets no file name
    // and Title falls back to the untitled text.
    testsupport::writeFile(dir.path() / "b.ico", testsupport::icoFile({testsupport::iconBlock(32, 32, 8)}));
    ASSERT_TRUE(session.Open(dir.file("b.ico"), count, error));
    EXPECT_EQ(session.Title(), "未命名");
    EXPECT_TRUE(session.IsModified()) << "an untitled library with icons counts as modified";

    testsupport::writeFile(dir.path() / "bad.icl", {1, 2, 3});
    // The failed open empties the document. The recent list still holds only A, because neither
    // b.ico nor bad.icl was added.
    EXPECT_FALSE(session.Open(dir.file("bad.icl"), count, error));
    EXPECT_EQ(error, "打开文件[bad.icl]失败");
    EXPECT_EQ(session.Document().GetCount(), 0);
    EXPECT_EQ(session.RecentFiles(), std::vector<std::string>{a});
}

// Five libraries are opened in turn, but the recent list keeps only the last four, so A, the
// oldest, is dropped.
TEST_F(SessionFixture, RecentFilesAndHistory) {
    TLibrarySession session(io);
    int count = 0;
    std::string error;
    std::vector<std::string> paths;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        paths.push_back(library(name, 1));
        ASSERT_TRUE(session.Open(paths.back(), count, error));
    }
    EXPECT_EQ(session.RecentFiles(), (std::vector<std::string>{paths[1], paths[2], paths[3], paths[4]}));
    // Re-opening C leaves it at index 1 instead of moving it to the end. The previous and next
    // targets are then its neighbours B and D.
    ASSERT_TRUE(session.Open(paths[2], count, error));  // re-opening C does not move it
    EXPECT_EQ(session.RecentFiles()[1], paths[2]);
    EXPECT_EQ(session.PreviousTarget(), paths[1]);
    EXPECT_EQ(session.NextTarget(), paths[3]);
    // After Clear nothing is open, so Previous points to E, the last library opened in this run,
    // and Next is empty.
    session.Clear();
    EXPECT_EQ(session.PreviousTarget(), paths[4]) << "untitled: the last library of the run";
    EXPECT_EQ(session.NextTarget(), "");
}

// Runs a test step with the current folder set, as a start from another folder would.
struct InFolder {
    // The member initializer runs before the constructor body changes the folder, so the
    // destructor restores the right folder even when an ASSERT ends the step early.
    std::filesystem::path before = std::filesystem::current_path();
    explicit InFolder(const std::filesystem::path& folder) { std::filesystem::current_path(folder); }
    ~InFolder() { std::filesystem::current_path(before); }
};

TEST_F(SessionFixture, RecentFilesAndHistoryHoldEachLibraryOnceByItsFullPath) {
    std::filesystem::create_directories(dir.path() / "libs" / "sub");
    TKvIconList one;
    one.Add(std::make_unique<TKvIcon>(testsupport::makeIcon({{16, 16, 4}}, 0)));
    TKvIcl icl;
    // Both libraries hold one icon. libs/sub stays empty, so it can serve both as a detour inside
    // paths and as a different working folder.
    for (const char* name : {"libs/user32.icl", "libs/other.icl"}) ASSERT_TRUE(icl.SaveToFile(dir.file(name), one));

    TLibrarySession session(io);
    int count = 0;
    std::string error;
    std::string full, other;
    {
        InFolder here(dir.path());
        // full and other are the absolute, normalized paths that every spelling must collapse to.
        full = (std::filesystem::current_path() / "libs" / "user32.icl").string();
        other = (std::filesystem::current_path() / "libs" / "other.icl").string();
        // Every spelling names the one file; the first opened is the one listed.
        for (const char* spelling :
             {"libs/user32.icl", "./libs/user32.icl", "libs/sub/../user32.icl", "libs//user32.icl"}) {
            // Clear runs between the opens, so the lists would grow if any spelling were stored as
            // a separate entry. They must stay at one entry each.
            session.Clear();
            ASSERT_TRUE(session.Open(spelling, count, error)) << spelling;
            EXPECT_EQ(session.FileName(), full) << spelling;
            EXPECT_EQ(session.RecentFiles(), std::vector<std::string>{full}) << spelling;
            EXPECT_EQ(session.History(), std::vector<std::string>{full}) << spelling;
        }
        // IsOpen accepts a relative spelling and matches it against the stored full path.
        EXPECT_TRUE(session.IsOpen("libs/user32.icl"));
        // Saving under another name makes other.icl the current file and appends it after full in
        // both lists.
        ASSERT_TRUE(session.SaveTo("libs/other.icl", error)) << error;
        EXPECT_EQ(session.RecentFiles(), (std::vector<std::string>{full, other}));
        EXPECT_EQ(session.History(), (std::vector<std::string>{full, other}));
    }
    // Started elsewhere, the recent entry still opens the library.
    InFolder elsewhere(dir.path() / "libs" / "sub");
    // From libs/sub the relative spellings no longer resolve, so only a stored absolute path can
    // reopen the library. full is first in the history, so there is no previous target and the
    // next target is other.
    ASSERT_TRUE(session.Open(session.RecentFiles()[0], count, error)) << error;
    EXPECT_EQ(session.PreviousTarget(), "");
    EXPECT_EQ(session.NextTarget(), other);

    // Settings written by a start in another folder, or by hand, list a file twice.
    TLibrarySession read(io);
    // Relative entries resolve against libs/sub, so ../user32.icl and ./../user32.icl both name
    // full. The duplicates and the empty entry are dropped, and the first occurrence keeps its
    // place.
    read.SetRecentFiles({"../user32.icl", full, "", "./../user32.icl", "../other.icl"});
    EXPECT_EQ(read.RecentFiles(), (std::vector<std::string>{full, other}));
}

TEST_F(SessionFixture, SaveClipboardAndFavorites) {
    TLibrarySession session(io);
    int count = 0;
    std::string error;
    ASSERT_TRUE(session.Open(library("A", 3), count, error));
    session.Document().SetSelected(0, true);
    session.Document().SetSelected(2, true);
    // Rows 0 and 2, which hold A1 and A3, are selected and copied.
    session.CopySelection();
    // Each paste appends the two copied icons and leaves the clipboard intact: 3 + 2 + 2 = 7
    // icons, and index 6 is the second copy of A3.
    EXPECT_EQ(session.Paste(), 2);
    EXPECT_EQ(session.Paste(), 2) << "the clipboard keeps its icons";
    EXPECT_EQ(session.Icons().Count(), 7);
    EXPECT_EQ(session.Icons().Items(6).Name(), "A3");
    EXPECT_TRUE(session.IsModified());

    // The call returns how many selected icons went into favorites. A second session then loads
    // the saved favorites file, showing the favorites are stored apart from the document.
    EXPECT_EQ(session.AddSelectionToFavorites(), 2);
    ASSERT_TRUE(session.SaveFavorites(dir.file("Favorties.icl"), error));
    TLibrarySession again(io);
    again.LoadFavorites(dir.file("Favorties.icl"));
    EXPECT_EQ(again.Favorites().GetCount(), 2);

    // A successful save under a new name clears the modified flag and renames the document. A save
    // into a folder that does not exist fails with a message, and the name stays saved.icl.
    ASSERT_TRUE(session.SaveTo(dir.file("saved.icl"), error)) << error;
    EXPECT_FALSE(session.IsModified());
    EXPECT_EQ(session.FileName(), dir.file("saved.icl"));
    EXPECT_FALSE(session.SaveTo(dir.file("missing/x.icl"), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(session.FileName(), dir.file("saved.icl")) << "a failed save keeps the document";
}

TEST_F(SessionFixture, ASaveTheFormatCannotHoldKeepsTheLibraryOpenAndModified) {
    TLibrarySession session(io);
    int count = 0;
    std::string error;
    const std::string a = library("A", 1);
    ASSERT_TRUE(session.Open(a, count, error));
    const auto tiny = testsupport::iconBlock(1, 1, 1);
    // The single icon already has one image, and 65535 one-pixel images are added on top. The
    // error mentions 65535 images, so this count is more than the icl format can hold, and SaveTo
    // must refuse.
    for (int i = 0; i < 65535; ++i) session.Icons().Items(0).AddImage(tiny);
    ASSERT_TRUE(session.IsModified());

    // The refusal comes before anything is written: the session stays modified under its name, and
    // the file on disk still has one image in its icon.
    EXPECT_FALSE(session.SaveTo(a, error));
    EXPECT_NE(error.find("65535个图像"), std::string::npos) << error;
    EXPECT_TRUE(session.IsModified());
    EXPECT_EQ(session.FileName(), a);
    TKvIconList onDisk;
    TKvIcl icl;
    ASSERT_TRUE(icl.LoadFromFile(a, onDisk, count));
    EXPECT_EQ(onDisk.Items(0).ImageCount(), 1);
}

// The window opens libraries with the first screen's icons and reads the rest on a worker.
TEST_F(SessionFixture, LargeLibrariesAreShownBeforeAllIsRead) {
    TLibrarySession session(io);
    session.SetFirstScreen(10);
    int count = 0;
    std::string error;
    ASSERT_TRUE(session.Open(library("A", 300), count, error));
    EXPECT_EQ(count, 10);
    EXPECT_TRUE(session.IsReading());
    EXPECT_EQ(session.Document().GetCount(), 10);
    EXPECT_EQ(session.Title(), "A.icl");

    const TLibraryReadState state = pollToTheEnd(session);
    EXPECT_TRUE(state.Ended);
    EXPECT_EQ(state.Error, "");
    EXPECT_EQ(std::make_pair(state.Done, state.Total), std::make_pair(300, 300));
    EXPECT_FALSE(session.IsReading());
    EXPECT_EQ(session.Document().GetCount(), 300);
    EXPECT_EQ(session.Icons().Items(299).Name(), "A300");
    EXPECT_FALSE(session.IsModified()) << "icons arriving are no change";

    ASSERT_TRUE(session.Open(library("B", 5), count, error));
    EXPECT_FALSE(session.IsReading()) << "a library the first screen holds is read at once";
    EXPECT_EQ(count, 5);
}

TEST_F(SessionFixture, EditingSavingAndAppendingWhileTheRestIsRead) {
    TLibrarySession session(io);
    session.SetFirstScreen(10);
    int count = 0;
    std::string error;
    ASSERT_TRUE(session.Open(library("A", 300), count, error));
    session.Document().SetSelected(0, true);
    // A1 is cut while the rest of A is still being read, which already marks the session modified.
    session.CutSelection();
    EXPECT_TRUE(session.IsReading());
    EXPECT_TRUE(session.IsModified());
    // Paste first waits for all of A, so the pasted A1 lands after A300. A's 299 remaining icons
    // plus A1 make 300, with A300 at index 298 and A1 at 299.
    EXPECT_EQ(session.Paste(), 1) << "pasting waits for the library's own icons";
    EXPECT_FALSE(session.IsReading());
    ASSERT_EQ(session.Icons().Count(), 300);
    EXPECT_EQ(session.Icons().Items(298).Name(), "A300");
    EXPECT_EQ(session.Icons().Items(299).Name(), "A1");

    ASSERT_TRUE(session.Open(library("C", 300), count, error));
    ASSERT_TRUE(session.IsReading());
    // SaveTo during the running read of C waits for it to finish, so the file holds all 300 icons,
    // not just the first ten.
    ASSERT_TRUE(session.SaveTo(dir.file("saved.icl"), error)) << error;
    TKvIconList saved;
    TKvIcl icl;
    ASSERT_TRUE(icl.LoadFromFile(dir.file("saved.icl"), saved, count));
    EXPECT_EQ(saved.Count(), 300) << "a save writes the whole library";
}

TEST_F(SessionFixture, OpeningAnotherOrClearingStopsTheRead) {
    TLibrarySession session(io);
    session.SetFirstScreen(10);
    int count = 0;
    std::string error;
    const std::string a = library("A", 300);
    ASSERT_TRUE(session.Open(a, count, error));
    // The first poll lets the worker start, so opening B stops a read that is under way.
    session.PollRead();  // the worker runs
    ASSERT_TRUE(session.Open(library("B", 3), count, error));
    EXPECT_FALSE(session.IsReading());
    EXPECT_EQ(session.Document().GetCount(), 3);
    EXPECT_EQ(session.Icons().Items(2).Name(), "B3");
    // Polling afterwards must still reach an end and must add nothing of A to B's three icons.
    EXPECT_TRUE(pollToTheEnd(session).Ended);
    EXPECT_EQ(session.Document().GetCount(), 3) << "nothing of A arrives later";

    ASSERT_TRUE(session.Open(a, count, error));
    session.PollRead();
    session.Clear();
    EXPECT_FALSE(session.IsReading());
    EXPECT_EQ(session.Document().GetCount(), 0);
    ASSERT_TRUE(session.Open(a, count, error));
    // The test ends with this read still running, so the session's destructor has to deal with a
    // live worker.
    session.PollRead();  // and the session goes while the worker runs
}

// A file cut short by another program while it is read: the icons read stay, untitled, and
// nothing is written over the file without a new name.
TEST_F(SessionFixture, AReadCutShortLeavesWhatWasReadUntitled) {
    // Both calls that finish a read, SaveTo and WaitForRead, are run against a library truncated
    // to half its size after the first screen was read.
    for (const bool saving : {false, true}) {
        SCOPED_TRACE(saving ? "while saving" : "while waiting");
        TLibrarySession session(io);
        session.SetFirstScreen(10);
        int count = 0;
        std::string error;
        const std::string a = library("A", 300);
        ASSERT_TRUE(session.Open(a, count, error));
        const auto half = std::filesystem::file_size(a) / 2;
        // truncate cuts the file on disk while the worker still has most of the icons left to
        // read.
        ASSERT_EQ(::truncate(a.c_str(), static_cast<off_t>(half)), 0);

        // Either call fails with a message that names A.icl and contains the cut-short text. The
        // session then stops reading, drops its file name, counts as modified and keeps only the
        // ten icons it had.
        EXPECT_FALSE(saving ? session.SaveTo(a, error) : session.WaitForRead(error));
        EXPECT_NE(error.find("图标库[A.icl]没有读完"), std::string::npos) << error;
        EXPECT_NE(error.find(kFileCutShort), std::string::npos) << error;
        EXPECT_FALSE(session.IsReading());
        EXPECT_EQ(session.Title(), "未命名");
        EXPECT_TRUE(session.IsModified());
        EXPECT_EQ(session.Document().GetCount(), 10);
        // In the saving case the failed read is found before anything is written, so the file
        // keeps its truncated size.
        EXPECT_EQ(std::filesystem::file_size(a), half) << "the file was not written over";
        // The error was already returned through SaveTo or WaitForRead, so a later poll reports an
        // empty error instead of repeating it.
        EXPECT_EQ(pollToTheEnd(session).Error, "") << "the failure is told once";
        session.SetFileName(a);  // what save as does when its question is cancelled
        EXPECT_EQ(session.Title(), "未命名") << "the part read never gets the file's name back";
    }
}
