#pragma once
// Resources of 16-bit Windows (NE) executables and icon libraries: the resource table with its
// alignment shift, icon groups and icon images as slices of the file, and the resident-name
// table. Every read is bounds-checked; a damaged table yields fewer resources or a failure text,
// never a crash, a hang or a large allocation.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ByteReader.h"
#include "FileBytes.h"
#include "PeResources.h"

namespace glyphary {

inline constexpr std::uint16_t kNeTypeIcon = 0x8003;       // one icon image block
inline constexpr std::uint16_t kNeTypeGroupIcon = 0x800E;  // an icon: a directory of images

struct TNeResource {
    std::uint16_t TypeId = 0;  // as stored: high bit set for numeric types
    TResourceName Name;        // numeric id without its high bit, or the name's bytes
    // From offset << shift, (length << shift) bytes, cut at the end of the file (the padding
    // after the last resource is sometimes missing). A group's entries give each image's
    // exact byte count, which may be less than its resource's aligned length.
    ByteView Data;
};

// Reader of one open NE file. Slices point into the file's bytes and stay valid until
// CloseExecutable (or the next open).
class TNeResourceReader {
public:
    TNeResourceReader() = default;
    TNeResourceReader(const TNeResourceReader&) = delete;
    TNeResourceReader& operator=(const TNeResourceReader&) = delete;

    // Reads the file, checks the headers and reads the resource and resident-name
    // tables; false with the failure text in LastError otherwise.
    bool OpenExecutable(const std::string& fileName);
    // The same over bytes that the caller keeps alive while the reader is open.
    bool OpenMemory(ByteView bytes);
    void CloseExecutable();
    const std::string& LastError() const { return lastError_; }
    // The open file's bytes, for slices that must outlive the reader; empty after OpenMemory.
    const std::shared_ptr<const FileBytes>& File() const { return file_; }
    // The size of the bytes being read.
    std::uint64_t Size() const { return bytes_.size(); }

    unsigned AlignShift() const { return shift_; }
    // Every resource whose data starts inside the file, in table order.
    const std::vector<TNeResource>& Resources() const { return resources_; }
    // The icon-group resources, in table order.
    std::vector<TNeResource> IconGroups() const;
    // The first icon-image resource with this numeric id.
    std::optional<ByteView> IconImage(std::uint16_t id) const;
    // The resident names, the module name first, each without the ordinal that follows it.
    const std::vector<std::string>& ResidentNames() const { return residentNames_; }

private:
    bool Parse();
    void ReadResourceTable(std::uint64_t table);
    void ReadResidentNames(std::uint64_t table);

    std::shared_ptr<const FileBytes> file_;  // empty when reading bytes the caller keeps
    ByteReader bytes_;
    unsigned shift_ = 0;
    std::vector<TNeResource> resources_;
    std::unordered_map<std::uint16_t, ByteView> icons_;
    std::vector<std::string> residentNames_;
    std::string lastError_;
};

}  // namespace glyphary
