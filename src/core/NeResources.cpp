/*
 * Parses a 16-bit NE executable held in a ByteReader. Parse checks the DOS and NE headers.
 * ReadResourceTable then fills resources_ and the icons_ map of icon images by id, and
 * ReadResidentNames fills residentNames_. Both Open functions clear the previous state first and
 * clear it again on failure, so a failed open leaves an empty reader. Resources keep views into
 * the bytes, so OpenExecutable holds the file in file_, while OpenMemory relies on the bytes the
 * caller keeps.
 */
#include "NeResources.h"

#include <algorithm>
#include <iterator>
#include <variant>

namespace glyphary {

namespace {

constexpr std::uint64_t kTypeRecordSize = 8;
constexpr std::uint64_t kNameRecordSize = 12;
constexpr unsigned kMaxShift = 15;  // offsets are 16-bit units shifted into a 32-bit file offset
const char* const kNotIconLibraryDos = "This file is not icon library";
const char* const kNotIconLibrary = "The file is not icon library";

// A length byte followed by that many bytes.
std::optional<std::string> lengthPrefixed(const ByteReader& bytes, std::uint64_t at) {
    // Returns nothing when the length byte or any of its text bytes lies past the end.
    const auto length = bytes.u8(at);
    if (!length) return std::nullopt;
    const auto text = bytes.slice(at + 1, *length);
    if (!text) return std::nullopt;
    return std::string(text->begin(), text->end());
}

}  // namespace

bool TNeResourceReader::OpenExecutable(const std::string& fileName) {
    CloseExecutable();
    std::string platformError;
    // The platform's error text is dropped; the message names the file instead.
    if (!(file_ = FileBytes::Read(fileName, platformError))) {
        lastError_ = "Cannot open file: " + fileName;
        return false;
    }
    bytes_ = ByteReader(file_->bytes());
    if (Parse()) return true;
    CloseExecutable();
    return false;
}

bool TNeResourceReader::OpenMemory(ByteView bytes) {
    CloseExecutable();
    bytes_ = ByteReader(bytes);
    if (Parse()) return true;
    CloseExecutable();
    return false;
}

void TNeResourceReader::CloseExecutable() {
    resources_.clear();
    icons_.clear();
    residentNames_.clear();
    shift_ = 0;
    bytes_ = ByteReader();
    file_.reset();
}

bool TNeResourceReader::Parse() {
    const auto mz = bytes_.u16(0);
    if (!mz || *mz != 0x5A4D) {
        lastError_ = kNotIconLibraryDos;
        return false;
    }
    const auto neOffset = bytes_.u32(60);
    // An optional that could not be read compares unequal, so a header running past the end fails
    // here too. The 32-bit field 8 bytes into the NE header must be zero.
    if (!neOffset || bytes_.u16(*neOffset) != 0x454E || bytes_.u32(*neOffset + 8) != 0u) {
        lastError_ = kNotIconLibrary;
        return false;
    }
    const std::uint64_t ne = *neOffset;
    // Both table offsets are relative to the NE header.
    const auto resourceTable = bytes_.u16(ne + 36);
    const auto residentNames = bytes_.u16(ne + 38);
    if (!resourceTable || !residentNames) {
        lastError_ = kNotIconLibrary;
        return false;
    }
    // The resident-name table follows the resource table, so equal offsets mean a file
    // without resources.
    if (*resourceTable != 0 && *resourceTable != *residentNames) {
        const auto shift = bytes_.u16(ne + *resourceTable);
        if (shift && *shift > kMaxShift) {
            lastError_ = kNotIconLibrary;
            return false;
        }
        // An unreadable shift word leaves a shift of 0, and the table reader then stops at its
        // first read that falls short.
        shift_ = shift.value_or(0);
        ReadResourceTable(ne + *resourceTable);
    }
    if (*residentNames != 0) ReadResidentNames(ne + *residentNames);
    return true;
}

// Type records until a type id of 0, each followed by its name records. Every step moves
// forward through the file, and a record that is not all inside it ends the table.
void TNeResourceReader::ReadResourceTable(std::uint64_t table) {
    // The table's first word is the shift, so type records start 2 bytes in.
    std::uint64_t at = table + 2;
    // One string may name many records; names are held to twice the file's size in all.
    std::uint64_t nameBudget = 2 * bytes_.size();
    for (;;) {
        const auto typeId = bytes_.u16(at);
        const auto count = bytes_.u16(at + 2);
        // The table ends at a type id of 0 or at a short read.
        if (!typeId || *typeId == 0 || !count) return;
        at += kTypeRecordSize;
        for (std::uint16_t i = 0; i < *count; ++i, at += kNameRecordSize) {
            if (!bytes_.has(at, kNameRecordSize)) return;
            // For example, a shift of 4 and an offset word of 0x20 give file offset 0x200.
            const std::uint64_t offset = std::uint64_t{*bytes_.u16(at)} << shift_;
            const std::uint64_t length = std::uint64_t{*bytes_.u16(at + 2)} << shift_;
            const std::uint16_t id = *bytes_.u16(at + 6);
            // The name record is still stepped over, so a resource that starts past the end only
            // drops itself.
            if (offset >= bytes_.size()) continue;
            TResourceName name;
            // With the high bit set the id is a number, for example 0x8001 gives 1. Without it,
            // the id is an offset from the table's start to a length-prefixed name.
            if (id & 0x8000) {
                name = std::uint32_t{id & 0x7FFFu};
            } else if (auto text = lengthPrefixed(bytes_, table + id); text && text->size() <= nameBudget) {
                nameBudget -= text->size();
                name = std::move(*text);
            } else {
                continue;
            }
            // For example, offset 1000 with length 512 in a 1200-byte file gives 200 bytes.
            const ByteView data = *bytes_.slice(offset, std::min<std::uint64_t>(length, bytes_.size() - offset));
            if (const auto* number = std::get_if<std::uint32_t>(&name); number && *typeId == kNeTypeIcon)
                icons_.try_emplace(static_cast<std::uint16_t>(*number), data);
            resources_.push_back({*typeId, std::move(name), data});
        }
    }
}

void TNeResourceReader::ReadResidentNames(std::uint64_t table) {
    std::uint64_t at = table;
    while (auto name = lengthPrefixed(bytes_, at)) {
        if (name->empty()) return;
        // The length byte, the name and a 2-byte ordinal; a zero length byte ends the table.
        at += 1 + name->size() + 2;  // step over the ordinal after the name
        residentNames_.push_back(std::move(*name));
    }
}

std::vector<TNeResource> TNeResourceReader::IconGroups() const {
    std::vector<TNeResource> groups;
    std::copy_if(resources_.begin(), resources_.end(), std::back_inserter(groups),
                 [](const TNeResource& r) { return r.TypeId == kNeTypeGroupIcon; });
    return groups;
}

std::optional<ByteView> TNeResourceReader::IconImage(std::uint16_t id) const {
    const auto found = icons_.find(id);
    if (found == icons_.end()) return std::nullopt;
    return found->second;
}

}  // namespace glyphary
