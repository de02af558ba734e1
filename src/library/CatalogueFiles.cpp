// Reading and writing the catalogue files, and importing the lists of older versions.
#include <filesystem>

#include "Catalogue.h"
#include "core/AtomicFile.h"
#include "core/FileBytes.h"
#include "core/FileNames.h"
#include "core/Gbk.h"

namespace glyphary {

namespace {

// Longer strings are refused rather than read.
constexpr std::size_t kMaxCatalogueString = 2048;

std::optional<std::string> shortString(ByteCursor& cursor) {
    // A u16 length prefix followed by that many bytes. A zero length yields "", not nullopt; a
    // length above 2048 or truncated data yields nullopt.
    auto length = cursor.u16();
    if (!length || *length > kMaxCatalogueString) return std::nullopt;
    auto bytes = cursor.bytes(*length);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void putShortString(std::vector<std::uint8_t>& out, std::string_view text) {
    std::uint8_t length[2];
    // The length is cut to 16 bits. CatalogueData writes no library path longer than 2048 bytes
    // and cuts captions to that length.
    putU16(length, static_cast<std::uint16_t>(text.size()));
    out.insert(out.end(), length, length + 2);
    out.insert(out.end(), text.begin(), text.end());
}

void putInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    std::uint8_t bytes[4];
    // A signed value is stored as its 32-bit pattern, and the reader casts it back.
    putU32(bytes, static_cast<std::uint32_t>(value));
    out.insert(out.end(), bytes, bytes + 4);
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::vector<std::uint8_t> readAll(const std::string& path) {
    std::string error;
    auto bytes = FileBytes::Read(path, error);
    // A failed read gives an empty image, and ReadCatalogueData stops at its first u32.
    if (!bytes) return {};
    return {bytes->bytes().begin(), bytes->bytes().end()};
}

void removeFile(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace

void TLibraryCatalogue::LoadCatalogue() {
    // lastId_ is kept, so ids handed out before the reload never match new nodes.
    root_.reset();
    items_.clear();
    nodes_.clear();
    ReadCatalogueFile(home_.CatalogueFile(".l40"), home_.CatalogueFile(".b40"), false);
    // The ".l35" tree merges into the same root, which keeps the caption read first. `imported` is
    // true when the ".l35" or its backup existed.
    bool imported = ReadCatalogueFile(home_.CatalogueFile(".l35"), home_.CatalogueFile(".b35"), true);
    imported = ImportOldLists() || imported;
    // Guarantees a root even when no catalogue file exists.
    EnsureRoot();
    // The older files go only once what was taken from them is safely in the current file.
    if (imported && SaveCatalogue()) {
        for (const char* extension : {".l35", ".b35", ".lst"}) removeFile(home_.CatalogueFile(extension));
        removeFile(home_.OldestListFile());
    }
}

bool TLibraryCatalogue::ReadCatalogueFile(const std::string& file, const std::string& backup, bool previousVersion) {
    std::string source = file;
    // True when the file or its backup exists, whatever the read gets.
    if (!exists(file)) {
        if (!exists(backup)) return false;
        source = backup;
        // The current catalogue comes back from its backup; the older one is deleted anyway.
        if (!previousVersion) {
            std::vector<std::uint8_t> bytes = readAll(backup);
            std::string error;
            // When the backup cannot be copied back, it is read directly.
            if (writeFileAtomically(file, bytes, error)) source = file;
        }
    }
    std::vector<std::uint8_t> bytes = readAll(source);
    ReadCatalogueData(bytes, previousVersion);
    return true;
}

void TLibraryCatalogue::ReadCatalogueData(ByteView data, bool previousVersion) {
    ByteCursor cursor(data);
    // The count's value is ignored; exactly one root record is read.
    if (!cursor.u32()) return;  // the number of top-level nodes: always one root
    ReadFolderRecord(cursor, nullptr, previousVersion, 0);
}

bool TLibraryCatalogue::ReadFolderRecord(ByteCursor& cursor, TCatalogueNode* parent, bool previousVersion, int depth) {
    // The same bound FindOrCreateFolderPath keeps. Any false return stops every caller up the
    // chain, and what was already added stays.
    if (depth > kMaxCatalogueDepth) return false;
    auto name = shortString(cursor);
    if (!name) return false;
    std::string caption(trimText(*name));
    if (previousVersion) caption = gbkToUtf8(caption);
    if (caption.empty()) return false;

    TCatalogueNode* folder;
    if (!parent) {
        // Every file has one root; a second file's root is merged into the first.
        if (!root_) EnsureRoot()->caption_ = caption;
        folder = root_.get();
    } else {
        // An existing folder of that name, ignoring case, is reused, which merges two files'
        // trees.
        folder = FindChildFolder(parent, caption);
        if (!folder) folder = AddFolderNode(parent, caption);
    }

    auto folderCount = cursor.u32();
    if (!folderCount) return false;
    // A count of 0x80000000 or more turns negative as int32, so the loop reads nothing.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(*folderCount); ++i)
        if (!ReadFolderRecord(cursor, folder, previousVersion, depth + 1)) return false;

    auto libraryCount = cursor.u32();
    if (!libraryCount) return false;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(*libraryCount); ++i) {
        auto path = shortString(cursor);
        if (!path || trimText(*path).empty()) return false;
        std::int32_t iconCount = 0, openCount = 0;
        if (!previousVersion) {
            auto icons = cursor.u32();
            auto opens = cursor.u32();
            if (!icons || !opens) return false;
            iconCount = static_cast<std::int32_t>(*icons);
            openCount = static_cast<std::int32_t>(*opens);
        }
        // AddLibrary expands relative paths and drops duplicates silently; ".l35" paths go through
        // oldListPath first.
        AddLibrary(previousVersion ? oldListPath(*path) : *path, folder, openCount, iconCount);
    }
    return true;
}

std::vector<std::uint8_t> TLibraryCatalogue::CatalogueData() const {
    // A relative path that starts with a blank would lose it when read back (paths are
    // trimmed): such a library keeps its full path.
    auto stored = [this](const std::string& path) {
        std::string shortened = ShortenLibraryPath(path);
        return shortened.empty() || static_cast<unsigned char>(shortened.front()) <= ' ' ? path : shortened;
    };
    std::vector<std::uint8_t> out;
    auto writeFolder = [&](auto&& self, const TCatalogueNode& folder) -> void {
        // A caption is cut to the reader's limit and trimmed again, since the cut can leave a
        // trailing blank.
        putShortString(out, trimText(truncateUtf8(trimText(folder.caption_), kMaxCatalogueString)));
        std::vector<const TCatalogueNode*> folders, libraries;
        for (const auto& child : folder.children_) {
            if (child->IsFolder()) folders.push_back(child.get());
            // A path the reader would refuse would cost every entry after it.
            else if (stored(child->item_->FileName).size() <= kMaxCatalogueString)
                libraries.push_back(child.get());
        }
        // All subfolders are written before all libraries, matching the reader. How folders and
        // libraries are interleaved in the tree is not kept.
        putInt32(out, static_cast<std::int32_t>(folders.size()));
        for (const TCatalogueNode* child : folders) self(self, *child);
        putInt32(out, static_cast<std::int32_t>(libraries.size()));
        for (const TCatalogueNode* child : libraries) {
            putShortString(out, stored(child->item_->FileName));
            putInt32(out, child->item_->IconCount);
            putInt32(out, child->item_->OpenCount);
        }
    };
    // Writes the root count, 1 or 0, before the root record.
    putInt32(out, root_ ? 1 : 0);
    if (root_) writeFolder(writeFolder, *root_);
    return out;
}

bool TLibraryCatalogue::SaveCatalogue() {
    std::string error;
    // The home folder is created before anything is written.
    if (!home_.Create(error)) return false;
    const std::string current = home_.CatalogueFile(".l40");
    bool ok = true;
    // A failed backup does not stop the current file from being written, but it makes the result
    // false.
    if (exists(current)) ok = writeFileAtomically(home_.CatalogueFile(".b40"), readAll(current), error);
    return writeFileAtomically(current, CatalogueData(), error) && ok;
}

bool TLibraryCatalogue::ImportOldLists() {
    TFolder imported(kRootCaption);
    bool found = false;
    // `found` is true whenever an old list file exists, even if it held nothing, so LoadCatalogue
    // removes it after a successful save.
    if (const std::string list = home_.CatalogueFile(".lst"); exists(list)) {
        ReadOldList(readAll(list), imported);
        found = true;
    }
    if (const std::string ini = home_.OldestListFile(); exists(ini)) {
        TFolder second(kRootCaption);
        ReadOldIniList(TIniFile(ini), second);
        // The INI list's top-level folders and libraries are added into the ".lst" tree before the
        // merge.
        for (auto& folder : second.Folders) imported.AddFolder(std::move(folder));
        for (auto& library : second.Libraries) imported.AddLibrary(std::move(library));
        found = true;
    }
    if (!imported.Empty()) MergeOldFolder(imported, EnsureRoot());
    return found;
}

void TLibraryCatalogue::MergeOldFolder(const TFolder& source, TCatalogueNode* target) {
    for (const auto& folder : source.Folders) {
        TCatalogueNode* child = FindChildFolder(target, folder->Name);
        // Folders merge by case-insensitive name, recursively.
        MergeOldFolder(*folder, child ? child : AddFolderNode(target, folder->Name));
    }
    for (const TLibraryItem& library : source.Libraries) {
        const std::string path = ExpandLibraryPath(library.FileName);
        // A library the catalogue lists already keeps its name: renaming it would break that entry.
        if (FindLibrary(path) || !exists(path)) continue;
        // The file is renamed to the entry's display name and listed under the path returned; an
        // empty result adds nothing.
        std::string renamed = RenameToDisplayName(path, library.Name);
        if (!renamed.empty()) AddLibrary(renamed, target, 0, 0);
    }
}

}  // namespace glyphary
