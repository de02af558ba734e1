#pragma once
// The three jobs that bring icons in by the batch: walking a folder tree (job 0), importing a
// list of files (job 1) and searching library files by keyword, size and depth (job 2). Each
// appends to the caller's icon list and reports through an observer, which may also ask it to
// stop; everything appended before a stop stays. They may run on a worker thread: the observer
// is then called on that thread.
#include <cstdint>
#include <string>
#include <vector>

#include "io/IconIO.h"

namespace glyphary {

class TSearchObserver {
public:
    virtual ~TSearchObserver() = default;
    virtual void ShowPath(const std::string& /*path*/) {}
    virtual void ShowFolderCount(int /*folders*/) {}
    virtual void ShowFileCount(int /*files*/) {}
    virtual void ShowIconCount(int /*icons*/) {}
    // The last icon of the target list is the newest.
    virtual void ShowNewestIcon(const TKvIconList& /*target*/) {}
    // Lets pending work run; true when a stop was requested.
    virtual bool ProcessEvents() { return false; }
};

struct TSearchCounts {
    int Folders = 0;
    int Files = 0;
    int Icons = 0;
    bool Stopped = false;
};

// Job 0: every file below `folder` (plain subfolders too, depth first, when `recursive`)
// through the importer for its extension; image files are counted but never imported. A
// folder met again (a bind mount showing it below itself) is not entered again.
TSearchCounts ScanFolder(TIconIO& io, TKvIconList& target, const std::string& folder, bool recursive,
                         TSearchObserver& observer);
// Job 1: each file through the registry, images included; failures are skipped.
TSearchCounts ImportFileList(TIconIO& io, TKvIconList& target, const std::vector<std::string>& files,
                             TSearchObserver& observer);

// Job 2 flags. Depth: bit 0 any, bits 1..7 the bit counts 1, 4, 8, 15, 16, 24, 32.
// Size: bit 0 any, bits 1..8 the squares 16, 24, 32, 48, 64, 80, 96, 128, bit 9 any other size.
constexpr std::uint8_t kAnyDepth = 1;
constexpr std::uint16_t kAnySize = 1;
constexpr int kDepthBits[] = {1, 4, 8, 15, 16, 24, 32};
constexpr int kSizeBits[] = {16, 24, 32, 48, 64, 80, 96, 128};
constexpr std::uint16_t kOtherSize = 1 << 9;

// Job 2: copies of the icons of each library (read as a library, else as an older-format one)
// whose name holds `keyword` (GBK; ASCII letters in any case) and that have an image of a
// chosen depth and of a chosen size. Libraries that cannot be read are skipped.
TSearchCounts SearchLibraryFiles(TIconIO& io, TKvIconList& target, const std::vector<std::string>& libraries,
                                 const std::string& keyword, std::uint16_t sizeFlags, std::uint8_t depthFlags,
                                 TSearchObserver& observer);
bool IconMatches(const TKvIcon& icon, const std::string& keyword, std::uint16_t sizeFlags, std::uint8_t depthFlags);
// Whether the GBK name holds the keyword, comparing whole characters and ASCII letters without
// case, so a keyword never matches across or inside a double-byte character.
bool NameHoldsKeyword(std::string_view name, std::string_view keyword);

// The line shown when a job ends.
std::string SearchResultLine(bool librarySearch, int icons);

}  // namespace glyphary
