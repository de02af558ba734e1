#pragma once
// Icon libraries: written as resource-only 32-bit PE images (one icon-image resource per image,
// one group per icon, a name list), read from any PE file with icon resources and from the
// older 16-bit NE libraries.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "IconList.h"
#include "PeResources.h"
#include "ReadBudget.h"

namespace glyphary {

// The format counts images and icons in 16 bits and sizes and offsets in 32.
inline constexpr std::uint64_t kMaxLibraryItems = 65535;
inline constexpr std::uint64_t kMaxLibraryFileSize = 0xFFFFFFFFu;

// What a library file of some icons would hold.
struct TLibraryExtent {
    std::uint64_t Icons = 0;
    std::uint64_t Images = 0;
    std::uint64_t FileSize = 0;
};
TLibraryExtent MeasureLibrary(const std::vector<const TKvIcon*>& icons);
// Why a library of this extent cannot be written, naming the limit; "" when it can.
std::string LibraryLimitError(const TLibraryExtent& extent);

class TKvIcl {
public:
    // Appends the file's icons (PE form first, then NE); `added` is the number appended.
    bool LoadFromFile(const std::string& fileName, TKvIconList& destination, int& added);
    // The same over bytes in memory; `fileName` names the generated icon names.
    bool LoadFromData(ByteView data, const std::string& fileName, TKvIconList& destination, int& added);
    // Writes every icon of the list, in order; the old file survives a failed save. Icons the
    // format cannot hold are refused before anything is written.
    bool SaveToFile(const std::string& fileName, const TKvIconList& source);
    bool SaveToFile(const std::string& fileName, const std::vector<const TKvIcon*>& icons);
    // The file image SaveToFile writes, stamped with `dayNumber`; the icons must be within
    // the format's limits.
    static std::vector<std::uint8_t> BuildLibrary(const std::vector<const TKvIcon*>& icons, std::uint32_t dayNumber);

    const std::string& LastError() const { return lastError_; }

private:
    bool Load(const ByteView* data, TKvIconList& destination, int& added);
    bool LoadPe(const ByteView* data, TKvIconList& destination, int& added);
    bool LoadNe(const ByteView* data, TKvIconList& destination, int& added);
    bool Refuse(TKvIconList& destination, int first, int& added);
    void NameNewIcons(TKvIconList& destination, int first, const std::vector<std::string>& names);

    std::string fileName_;
    std::string lastError_;
};

// The names of a name list (see ReadNameList) one at a time, for icons made one at a time.
class TNameListCursor {
public:
    TNameListCursor() = default;
    explicit TNameListCursor(ByteView data);
    // The next name; nothing once the list has ended.
    std::optional<std::string> Next();

private:
    ByteView data_;
    std::size_t pos_ = 0;
};

// A library read in parts, so that a large one can be shown before all of it is read: Start
// reads the headers, the directories, the name list and the first icons; ReadRest the others,
// batch by batch, possibly on another thread (one thread at a time). The icons are those
// TKvIcl::LoadFromFile makes of a PE library, in the same order, with the same names, each
// complete when handed out. The file is read into private memory; another program that
// shortens or changes it while it is read ends the read with a failure, never a crash.
class TKvIclReader {
public:
    // Receives a batch of further icons (their modified flags clear) to take out of the list,
    // with the icon groups read so far and in all; false asks the reader to stop.
    using TDeliver = std::function<bool(TKvIconList& batch, int groupsRead, int groupCount)>;

    TKvIclReader() = default;
    TKvIclReader(const TKvIclReader&) = delete;
    TKvIclReader& operator=(const TKvIclReader&) = delete;
    ~TKvIclReader();

    // Appends the first `firstIcons` icons (all of a smaller library) to `destination`. False,
    // with nothing appended, when the file is no PE library or its first part cannot be read or
    // is refused: a whole read gives the proper answer then.
    bool Start(const std::string& fileName, int firstIcons, TKvIconList& destination, int& added);
    bool Finished() const;
    int GroupsRead() const { return static_cast<int>(next_); }
    int GroupCount() const;
    // Reads the remaining icons. False when the read failed (LastError says why: the file was cut
    // short or changed, could not be read, or turned out damaged); a stop asked for is no
    // failure. The batch in which a failure shows is not delivered.
    bool ReadRest(const TDeliver& deliver);
    const std::string& LastError() const { return lastError_; }

private:
    static constexpr std::size_t kBatchGroups = 128;
    static constexpr std::uint64_t kRestReadAhead = 1 << 20;

    // Builds the next group's icon, if it makes one, into `destination`.
    bool readGroup(TKvIconList& destination, int& added);
    void fetch(ByteView view);
    bool fail(std::string text);

    TPagedFile file_;
    TPeResourceReader reader_;  // reads file_
    std::optional<TReadBudget> budget_;
    TNameListCursor names_;
    std::string base_;
    std::size_t next_ = 0;  // the next icon group
    int made_ = 0;          // icons made so far
    int first_ = 0;         // where the first icon went in its list
    std::string lastError_;
};

// Days from 1 January 0001 (day 1) to today, the library's time stamp.
std::uint32_t TodayDayNumber();
// The names of a name list (length-prefixed strings ended by a zero length) after the entry
// "ICL"; a list that breaks off ends silently.
std::vector<std::string> ReadNameList(ByteView data);

}  // namespace glyphary
