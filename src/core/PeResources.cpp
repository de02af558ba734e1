/*
 * Finds the resource tree of a PE executable and collects its icon images and icon groups. Parse
 * checks the DOS and PE headers and records the section table sorted by virtual address for
 * RvaToOffset. It then finds the tree's root through data directory 2 or a section named .rsrc.
 * CollectIcons walks the tree's type, id and language levels from that root, storing icon images
 * by numeric id in icons_ and named or numbered groups in groups_. Reads go through the
 * bounds-checked ByteReader, each preceded by need() on its range. OpenPaged also fails when the
 * paged file reports a failure.
 */
#include "PeResources.h"

#include <algorithm>
#include <cstring>

#include "EngineText.h"
#include "ReadBudget.h"

namespace glyphary {

namespace {

constexpr std::uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr std::uint16_t kMagicPe32 = 0x010B;
constexpr std::uint16_t kMagicPe32Plus = 0x020B;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::uint64_t kFileHeaderSize = 24;  // signature + COFF file header
constexpr std::uint64_t kSectionHeaderSize = 40;
constexpr std::uint64_t kLongestOptionalHeader = 240;
constexpr std::uint64_t kDirectoryHeaderSize = 16;
constexpr std::uint64_t kDirectoryEntrySize = 8;
// Also what the loader would find in a directory that overlaps itself.
std::string noResources() { return EngineText("engine", "没找到PE文件的资源"); }

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        // One to four bytes by range; for example, U+00E9 gives 0xC3 0xA9.
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16LE code units to UTF-8; unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(ByteView units) {
    std::string out;
    // A trailing odd byte is ignored.
    const std::size_t count = units.size() / 2;
    auto unit = [&](std::size_t i) { return static_cast<std::uint32_t>(units[2 * i] | (units[2 * i + 1] << 8)); };
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < count && unit(i + 1) >= 0xDC00 && unit(i + 1) < 0xE000) {
            // For example, D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u < 0xE000) {
            // A high surrogate without a low one after it, or a lone low surrogate.
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

bool isRsrcName(ByteView name) {
    static constexpr char kRsrc[] = ".rsrc";
    std::size_t length = 0;
    while (length < name.size() && name[length] != 0) ++length;
    if (length != std::strlen(kRsrc)) return false;
    for (std::size_t i = 0; i < length; ++i) {
        auto c = static_cast<char>(name[i]);
        // ASCII case folding, so ".RSRC" matches too.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kRsrc[i]) return false;
    }
    return true;
}

}  // namespace

bool TPeResourceReader::OpenExecutable(const std::string& fileName) {
    CloseExecutable();
    std::string platformError;
    if (!(file_ = FileBytes::Read(fileName, platformError))) {
        lastError_ = FillText(EngineText("engine", "不能打开文件:%1"), {fileName});
        return false;
    }
    bytes_ = ByteReader(file_->bytes());
    if (Parse()) return true;
    CloseExecutable();
    return false;
}

bool TPeResourceReader::OpenMemory(ByteView bytes) {
    CloseExecutable();
    bytes_ = ByteReader(bytes);
    if (Parse()) return true;
    CloseExecutable();
    return false;
}

bool TPeResourceReader::OpenPaged(TPagedFile& file) {
    CloseExecutable();
    paged_ = &file;
    file_ = file.File();
    bytes_ = ByteReader(file.bytes());
    // Parsing must succeed and the paged file must not have failed; the paged file's own error
    // text replaces the parse text.
    if (Parse() && !file.Failed()) return true;
    if (file.Failed()) lastError_ = file.LastError();
    CloseExecutable();
    return false;
}

void TPeResourceReader::CloseExecutable() {
    groups_.clear();
    icons_.Clear();
    sections_.clear();
    root_ = 0;
    bytes_ = ByteReader();
    file_.reset();
    paged_ = nullptr;
}

bool TPeResourceReader::Parse() {
    // The DOS header, including the offset at 60.
    need(0, 64);
    const auto mz = bytes_.u16(0);
    if (!mz || *mz != 0x5A4D) {
        lastError_ = EngineText("engine", "未能识识的文件格式");
        return false;
    }
    const auto peOffset = bytes_.u32(60);
    if (!peOffset || !bytes_.has(*peOffset, kFileHeaderSize) || bytes_.u32(*peOffset) != kPeSignature) {
        lastError_ = EngineText("engine", "非Win32可执行文件");
        return false;
    }
    const std::uint64_t pe = *peOffset;
    need(pe, kFileHeaderSize);
    const std::uint64_t optionalHeader = pe + kFileHeaderSize;
    // The section count is at offset 6 and the optional header's size at offset 20 from the
    // signature; both lie in the 24 bytes checked above.
    const std::uint16_t sectionCount = *bytes_.u16(pe + 6);
    const std::uint16_t optionalHeaderSize = *bytes_.u16(pe + 20);

    // The section table follows the optional header, whose size the header states: 224 bytes
    // for 32-bit images, 240 for 64-bit ones, anything in hand-made files.
    const std::uint64_t sectionTable = optionalHeader + optionalHeaderSize;
    // The data directories are read wherever the header size says the table starts.
    need(optionalHeader, kLongestOptionalHeader);
    need(sectionTable, sectionCount * kSectionHeaderSize);
    std::optional<std::uint64_t> rsrcSection;
    for (std::uint32_t i = 0; i < sectionCount; ++i) {
        const std::uint64_t at = sectionTable + i * kSectionHeaderSize;
        // Reading stops at the first section header that does not fit in the file.
        if (!bytes_.has(at, kSectionHeaderSize)) break;
        // Reads the fields at 12, 16 and 20 of the section header: virtual address, raw size and
        // raw offset.
        const Section s{*bytes_.u32(at + 12), *bytes_.u32(at + 16), *bytes_.u32(at + 20)};
        // The first ".rsrc" section whose raw data can hold a directory header is the one kept.
        if (!rsrcSection && isRsrcName(*bytes_.slice(at, 8)) && bytes_.has(s.RawOffset, kDirectoryHeaderSize))
            rsrcSection = s.RawOffset;
        sections_.push_back(s);
    }
    // Sorted so RvaToOffset can use a binary search; stable_sort keeps sections with equal
    // addresses in table order.
    std::stable_sort(sections_.begin(), sections_.end(),
                     [](const Section& a, const Section& b) { return a.VirtualAddress < b.VirtualAddress; });

    // The loader finds resources through data directory 2, whatever the section is called;
    // a section named ".rsrc" serves when that directory is absent or points nowhere.
    std::optional<std::uint64_t> root;
    const auto magic = bytes_.u16(optionalHeader);
    if (magic == kMagicPe32 || magic == kMagicPe32Plus) {
        // The directory count sits at 92 in 32-bit headers and 108 in 64-bit ones. The directories
        // follow it at 8 bytes each, so directory 2 starts 20 bytes after the count.
        const std::uint64_t countField = optionalHeader + (magic == kMagicPe32 ? 92 : 108);
        const auto directoryCount = bytes_.u32(countField);
        const auto rva = bytes_.u32(countField + 4 + 8 * kResourceDirectoryIndex);
        // The size field is not consulted: files with a size of 0 still carry resources.
        if (directoryCount && *directoryCount > kResourceDirectoryIndex && rva && *rva != 0)
            root = RvaToOffset(*rva, kDirectoryHeaderSize);
    }
    // The .rsrc section, if found, is used only when the directory gave no usable offset.
    if (!root) root = rsrcSection;
    if (!root) {
        lastError_ = noResources();
        return false;
    }
    root_ = *root;
    if (CollectIcons()) return true;
    lastError_ = noResources();
    return false;
}

// File offset of the bytes [rva, rva + size) when one section's raw data holds them all.
std::optional<std::uint64_t> TPeResourceReader::RvaToOffset(std::uint32_t rva, std::uint32_t size) const {
    // Finds the last section starting at or before rva; sections are assumed not to overlap.
    auto after = std::upper_bound(sections_.begin(), sections_.end(), rva,
                                  [](std::uint32_t value, const Section& s) { return value < s.VirtualAddress; });
    // The address lies below every section.
    if (after == sections_.begin()) return std::nullopt;
    const Section& s = *std::prev(after);
    const std::uint64_t delta = rva - s.VirtualAddress;
    // For example, a section at 0x1000 with raw size 0x200 and raw offset 0x400 maps rva 0x1080
    // with size 16 to offset 0x480.
    if (delta + size > s.RawSize) return std::nullopt;
    const std::uint64_t offset = s.RawOffset + delta;
    if (!bytes_.has(offset, size)) return std::nullopt;
    return offset;
}

std::vector<TResourceEntry> TPeResourceReader::ReadDirectory(std::uint32_t offset) const {
    std::vector<TResourceEntry> entries;
    // Entry offsets count from the tree's root.
    const std::uint64_t at = root_ + offset;
    need(at, kDirectoryHeaderSize);
    const auto named = bytes_.u16(at + 12);
    const auto ids = bytes_.u16(at + 14);
    if (!named || !ids) return entries;
    // The counts are only believed as far as the file holds entries.
    const std::uint64_t first = at + kDirectoryHeaderSize;
    // has(first, 0) holds while first is inside the file, and only whole 8-byte entries count.
    const std::uint64_t available = bytes_.has(first, 0) ? (bytes_.size() - first) / kDirectoryEntrySize : 0;
    // A directory that claims 1000 entries with 80 bytes left yields 10.
    const std::uint64_t count = std::min<std::uint64_t>(std::uint64_t{*named} + *ids, available);
    need(first, count * kDirectoryEntrySize);
    entries.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t e = first + i * kDirectoryEntrySize;
        entries.push_back({*bytes_.u32(e), *bytes_.u32(e + 4)});
    }
    return entries;
}

std::vector<TResourceEntry> TPeResourceReader::RootEntries() const { return ReadDirectory(0); }

std::vector<TResourceEntry> TPeResourceReader::DirectoryEntries(const TResourceEntry& entry) const {
    if (!entry.IsDirectory()) return {};
    return ReadDirectory(entry.TargetOffset());
}

std::optional<TResourceName> TPeResourceReader::EntryName(const TResourceEntry& entry) const {
    if (!entry.IsNamed()) return TResourceName{entry.Id()};
    // A name is a count of UTF-16 units followed by the units, at the low 31 bits from the root.
    const std::uint64_t at = root_ + (entry.NameField & 0x7FFFFFFFu);
    need(at, 2);
    const auto length = bytes_.u16(at);
    if (!length) return std::nullopt;
    need(at + 2, std::uint64_t{*length} * 2);
    const auto units = bytes_.slice(at + 2, std::uint64_t{*length} * 2);
    if (!units) return std::nullopt;
    return TResourceName{utf16ToUtf8(*units)};
}

void TPeResourceReader::EntryType(const TResourceEntry& entry, int& type) {
    // Only numeric top-level ids below 17 set the type; anything else leaves kTypeTop, which
    // CollectIcons skips.
    if (!entry.IsNamed() && type == kTypeTop && entry.Id() < 17) type = static_cast<int>(entry.Id());
}

std::optional<TResourceEntry> TPeResourceReader::FirstEntry(const TResourceEntry& entry) const {
    if (!entry.IsDirectory()) return std::nullopt;
    const std::uint64_t at = root_ + entry.TargetOffset();
    // Reads just the first child, so only a resource's first language is used.
    need(at, kDirectoryHeaderSize + kDirectoryEntrySize);
    const auto named = bytes_.u16(at + 12);
    const auto ids = bytes_.u16(at + 14);
    const auto name = bytes_.u32(at + kDirectoryHeaderSize);
    const auto target = bytes_.u32(at + kDirectoryHeaderSize + 4);
    // An empty directory has no first entry.
    if (!named || !ids || *named + *ids == 0 || !name || !target) return std::nullopt;
    return TResourceEntry{*name, *target};
}

bool TPeResourceReader::ChildIsDirectory(const TResourceEntry& entry) const {
    const auto first = FirstEntry(entry);
    return first && first->IsDirectory();
}

std::uint32_t TPeResourceReader::EntryDataSize(const TResourceEntry& entry) const {
    const auto first = FirstEntry(entry);
    if (!first || first->IsDirectory()) return 0;
    // A data entry holds the rva at +0 and the size at +4.
    need(root_ + first->TargetOffset() + 4, 4);
    return bytes_.u32(root_ + first->TargetOffset() + 4).value_or(0);
}

std::optional<ByteView> TPeResourceReader::EntryData(const TResourceEntry& entry) const {
    return DataOf(FirstEntry(entry));
}

std::optional<ByteView> TPeResourceReader::DataOf(const std::optional<TResourceEntry>& first) const {
    if (!first || first->IsDirectory()) return std::nullopt;
    const std::uint64_t dataEntry = root_ + first->TargetOffset();
    need(dataEntry, 8);
    const auto rva = bytes_.u32(dataEntry);
    const auto size = bytes_.u32(dataEntry + 4);
    if (!rva || !size) return std::nullopt;
    const auto offset = RvaToOffset(*rva, *size);
    if (!offset) return std::nullopt;
    return bytes_.slice(*offset, *size);
}

// Three levels: type, resource id, language. Every directory is entered once, whatever level
// names it, and a resource whose language level nests further is skipped, so no loop or deep
// chain is walked. Directories may lie over one another, each listing most of the others'
// entries: the entries visited are held to what the file could hold side by side, and a file
// that needs more is refused.
bool TPeResourceReader::CollectIcons() {
    TReadBudget budget(bytes_.size());
    TIdTable<bool> visited;
    // The root is marked first, so a directory pointing back at it is not walked again.
    visited.Add(0, true);
    // One string may name many entries. Converted names are held to twice the file's size,
    // which files whose entries have names of their own stay well within.
    std::uint64_t nameBudget = 2 * bytes_.size();
    const std::vector<TResourceEntry> types = RootEntries();
    if (!budget.SpendEntries(types.size())) return false;
    for (const TResourceEntry& typeEntry : types) {
        int type = kTypeTop;
        EntryType(typeEntry, type);
        if (type != static_cast<int>(kResourceTypeIcon) && type != static_cast<int>(kResourceTypeGroupIcon)) continue;
        // Add refuses an offset already present, so each directory is entered once.
        if (!typeEntry.IsDirectory() || !visited.Add(typeEntry.TargetOffset(), true)) continue;
        const std::vector<TResourceEntry> ids = DirectoryEntries(typeEntry);
        if (!budget.SpendEntries(ids.size())) return false;
        visited.Reserve(visited.Count() + ids.size());
        if (type == static_cast<int>(kResourceTypeIcon))
            icons_.Reserve(icons_.Count() + ids.size());
        else
            groups_.reserve(groups_.size() + ids.size());
        for (const TResourceEntry& idEntry : ids) {
            if (!idEntry.IsDirectory() || !visited.Add(idEntry.TargetOffset(), true)) continue;
            const auto first = FirstEntry(idEntry);
            if (first && first->IsDirectory()) continue;
            const auto data = DataOf(first);
            if (!data) continue;
            if (type == static_cast<int>(kResourceTypeIcon)) {
                // Named icon images are dropped, since images are looked up by numeric id.
                if (!idEntry.IsNamed()) icons_.Add(idEntry.Id(), *data);
            } else if (auto name = EntryName(idEntry)) {
                if (const auto* text = std::get_if<std::string>(&*name)) {
                    // A group whose name would overrun the budget is skipped while the walk goes
                    // on.
                    if (text->size() > nameBudget) continue;
                    nameBudget -= text->size();
                }
                groups_.push_back({std::move(*name), *data});
            }
        }
    }
    return true;
}

std::optional<ByteView> TPeResourceReader::IconImage(std::uint32_t id) const {
    // Find yields null for an id that was never added.
    const ByteView* found = icons_.Find(id);
    if (!found) return std::nullopt;
    return *found;
}

}  // namespace glyphary
