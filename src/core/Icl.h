#pragma once
// Icon libraries: written as resource-only 32-bit PE images (one icon-image resource per image,
// one group per icon, a name list), read from any PE file with icon resources and from the
// older 16-bit NE libraries.
#include <string>
#include <vector>

#include "IconList.h"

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

// Days from 1 January 0001 (day 1) to today, the library's time stamp.
std::uint32_t TodayDayNumber();
// The names of a name list (length-prefixed strings ended by a zero length) after the entry
// "ICL"; a list that breaks off ends silently.
std::vector<std::string> ReadNameList(ByteView data);

}  // namespace glyphary
