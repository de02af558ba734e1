#pragma once
// Icon resources of 32- and 64-bit Windows executables: a read-only reader of the PE resource
// directory over a file read into memory or over bytes the caller holds. Every read is bounds-checked and the
// walk never revisits a directory, so a damaged file yields fewer resources or a failure text,
// never a crash, a hang or a large allocation.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ByteReader.h"
#include "FileBytes.h"
#include "IdTable.h"

namespace glyphary {

// A resource is named by a number or by a string.
using TResourceName = std::variant<std::uint32_t, std::string>;

inline constexpr std::uint32_t kResourceTypeIcon = 3;        // one icon image block
inline constexpr std::uint32_t kResourceTypeGroupIcon = 14;  // an icon: a directory of images

// One 8-byte entry of a resource directory, as stored in the file.
struct TResourceEntry {
    std::uint32_t NameField = 0;    // high bit: offset of a string name; else the numeric id
    std::uint32_t TargetField = 0;  // high bit: offset of a subdirectory; else of a data entry

    bool IsNamed() const { return (NameField & 0x80000000u) != 0; }
    std::uint32_t Id() const { return NameField; }
    bool IsDirectory() const { return (TargetField & 0x80000000u) != 0; }
    std::uint32_t TargetOffset() const { return TargetField & 0x7FFFFFFFu; }
};

struct TIconGroupResource {
    TResourceName Name;  // string names converted from UTF-16 to UTF-8
    ByteView Data;       // group directory: 6-byte header, then 14-byte entries
};

// Reader of one open executable. Slices it hands out point into the file's bytes and stay
// valid until CloseExecutable (or the next open).
class TPeResourceReader {
public:
    // The type of the walk before a root entry has given one.
    static constexpr int kTypeTop = -1;

    TPeResourceReader() = default;
    TPeResourceReader(const TPeResourceReader&) = delete;
    TPeResourceReader& operator=(const TPeResourceReader&) = delete;

    // Reads the file, checks the headers and finds the resource directory; false with
    // the failure text in LastError otherwise.
    bool OpenExecutable(const std::string& fileName);
    // The same over bytes that the caller keeps alive while the reader is open.
    bool OpenMemory(ByteView bytes);
    // The same over a file read in parts that the caller keeps open: the headers and directories
    // are read as the walk reaches them. Resource data (groups, images, strings of EntryData
    // slices) is the caller's to read before use. Fails with the file's text when it could not
    // be read.
    bool OpenPaged(TPagedFile& file);
    void CloseExecutable();
    const std::string& LastError() const { return lastError_; }
    // The open file's bytes, for slices that must outlive the reader; empty after OpenMemory.
    const std::shared_ptr<const FileBytes>& File() const { return file_; }
    // The size of the bytes being read.
    std::uint64_t Size() const { return bytes_.size(); }

    // Directory access for callers that walk the tree themselves. A caller that follows
    // directory entries must remember the offsets it has visited: files may contain loops.
    std::vector<TResourceEntry> RootEntries() const;
    // Entries of the directory an entry points to; empty when it points to data.
    std::vector<TResourceEntry> DirectoryEntries(const TResourceEntry& entry) const;
    // The entry's id, or its string name; nothing when the string lies outside the file.
    std::optional<TResourceName> EntryName(const TResourceEntry& entry) const;
    // At the root (type kTypeTop) a numeric id below 17 becomes the type; otherwise the type
    // is inherited unchanged.
    static void EntryType(const TResourceEntry& entry, int& type);

    // The three calls below take the first language of a resource-id entry.
    // True when the first entry below this entry's directory is a directory again.
    bool ChildIsDirectory(const TResourceEntry& entry) const;
    // The size recorded in the first language's data entry; 0 when there is none.
    std::uint32_t EntryDataSize(const TResourceEntry& entry) const;
    // The first language's data; nothing when its address maps to no bytes of the file.
    std::optional<ByteView> EntryData(const TResourceEntry& entry) const;

    // Every icon group with readable data, in directory order.
    const std::vector<TIconGroupResource>& IconGroups() const { return groups_; }
    // The icon image with this id (the first one found, first language).
    std::optional<ByteView> IconImage(std::uint32_t id) const;

private:
    struct Section {
        std::uint32_t VirtualAddress = 0;
        std::uint32_t RawSize = 0;
        std::uint32_t RawOffset = 0;
    };

    bool Parse();
    // Makes [offset, offset + count) readable when reading a file in parts.
    void need(std::uint64_t offset, std::uint64_t count) const {
        if (paged_) paged_->Need(offset, count);
    }
    std::optional<std::uint64_t> RvaToOffset(std::uint32_t rva, std::uint32_t size) const;
    std::vector<TResourceEntry> ReadDirectory(std::uint32_t offset) const;
    std::optional<TResourceEntry> FirstEntry(const TResourceEntry& entry) const;
    // The data a language entry describes.
    std::optional<ByteView> DataOf(const std::optional<TResourceEntry>& first) const;
    // False when the directories claim more entries than the file could hold.
    bool CollectIcons();

    std::shared_ptr<const FileBytes> file_;  // empty when reading bytes the caller keeps
    TPagedFile* paged_ = nullptr;            // a file read page by page, or none
    ByteReader bytes_;
    std::uint64_t root_ = 0;         // file offset of the root directory
    std::vector<Section> sections_;  // sorted by address: one search per lookup, not a pass
    std::vector<TIconGroupResource> groups_;
    TIdTable<ByteView> icons_;
    std::string lastError_;
};

}  // namespace glyphary
