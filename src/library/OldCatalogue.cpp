/*
 * Reads the two list formats of older versions into a TFolder tree, and renames library files
 * after their display names. ReadOldList walks a binary ".lst" body with a ByteCursor, and
 * readListBody recurses once per folder. ReadOldIniList walks "Quarrow.ini" sections; each child
 * folder's section is its parent's section, then "-", then the child's name. Both readers turn GBK
 * texts and "\" paths into UTF-8 and "/". Both add through AddFolder and AddLibrary, which drop
 * duplicates and set LastError, and both stop at kMaxCatalogueDepth.
 */
#include "OldCatalogue.h"

#include <algorithm>
#include <set>

#include "core/EngineText.h"
#include "core/FileNames.h"
#include "core/Gbk.h"

namespace glyphary {

bool TFolder::AddFolder(std::unique_ptr<TFolder> folder) {
    // Names are compared without case, so "Icons" and "icons" count as one folder; a refused
    // folder is destroyed with its unique_ptr when the call returns.
    for (const auto& existing : Folders)
        if (sameTextIgnoringCase(existing->Name, folder->Name)) {
            LastError = EngineText("engine", "此目录已经存在");
            return false;
        }
    Folders.push_back(std::move(folder));
    return true;
}

bool TFolder::HoldsFile(const std::string& fileName) const {
    for (const TLibraryItem& library : Libraries)
        if (sameTextIgnoringCase(library.FileName, fileName)) return true;
    // Searches the whole subtree, so a file anywhere below this folder counts, while a file held
    // only by a parent or sibling folder does not.
    return std::any_of(Folders.begin(), Folders.end(), [&](const auto& f) { return f->HoldsFile(fileName); });
}

bool TFolder::AddLibrary(TLibraryItem library) {
    if (HoldsFile(library.FileName)) {
        LastError = EngineText("engine", "此图标库已经存在");
        return false;
    }
    Libraries.push_back(std::move(library));
    return true;
}

std::string oldListPath(std::string_view gbk) {
    std::string path = gbkToUtf8(gbk);
    // Example: "C:\Icons\a.icl" becomes "C:/Icons/a.icl".
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

namespace {

// A one-byte length followed by that many bytes, so a string holds at most 255 bytes; nullopt when
// the data ends first. The bytes are returned as stored, and the caller converts them from GBK.
std::optional<std::string> tinyString(ByteCursor& cursor) {
    auto length = cursor.u8();
    if (!length) return std::nullopt;
    auto bytes = cursor.bytes(*length);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// One folder body of an ".lst" list; false at the first damage.
bool readListBody(ByteCursor& cursor, TFolder& folder, int depth) {
    if (depth > kMaxCatalogueDepth) return false;
    auto libraryCount = cursor.u32();
    auto expanded = cursor.u8();
    // Each folder is laid out as a 32-bit library count, an expanded flag byte, the library
    // entries, a 32-bit folder count, then each child's name and body in turn.
    if (!libraryCount || !expanded) return false;
    folder.Expanded = *expanded != 0;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(*libraryCount); ++i) {
        auto name = tinyString(cursor);
        auto file = tinyString(cursor);
        auto icons = cursor.u32();
        auto locked = cursor.u8();
        // Every field of an entry is read before any is checked, so a blank entry is skipped whole
        // and the cursor still stands at the next entry.
        if (!name || !file || !icons || !locked) return false;
        if (trimText(*name).empty() || trimText(*file).empty()) continue;
        // A duplicate file is refused by AddLibrary, and the read goes on with the next entry.
        folder.AddLibrary(
            {gbkToUtf8(trimText(*name)), oldListPath(trimText(*file)), *locked != 0, static_cast<int>(*icons)});
    }
    auto folderCount = cursor.u32();
    if (!folderCount) return false;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(*folderCount); ++i) {
        auto name = tinyString(cursor);
        if (!name) return false;
        auto child = std::make_unique<TFolder>(gbkToUtf8(trimText(*name)));
        if (!readListBody(cursor, *child, depth + 1)) return false;
        // A folder with a blank name is read completely so that the rest stays in step.
        if (!child->Name.empty()) folder.AddFolder(std::move(child));
    }
    return true;
}

void readIniFolder(const TIniFile& ini, TFolder& folder, std::set<std::string>& visited, int depth) {
    // The visited set keeps a section from being read twice: a folder "a-b" under the root and a
    // folder "b" under "a" both map to "-Libraries-a-b".
    if (depth > kMaxCatalogueDepth || !visited.insert(folder.Section).second) return;
    const std::string& section = folder.Section;
    // Counts are bounded by the keys the section holds, so a huge count costs nothing.
    const int keys = ini.KeyCount(section);
    folder.Expanded = ini.ReadBool(section, "IsExpand", true);
    const int libraries = std::min(ini.ReadInteger(section, "LibraryCount", 0), keys);
    for (int n = 0; n < libraries; ++n) {
        const std::string number = std::to_string(n);
        std::string name = ini.ReadString(section, "LibraryName" + number, "");
        std::string file = ini.ReadString(section, "LibraryFileName" + number, "");
        // Entries with a blank name or file are skipped; a missing LibraryLocked or
        // LibraryIconCount reads as false or 0.
        if (trimText(name).empty() || trimText(file).empty()) continue;
        folder.AddLibrary({gbkToUtf8(trimText(name)), oldListPath(trimText(file)),
                           ini.ReadBool(section, "LibraryLocked" + number, false),
                           ini.ReadInteger(section, "LibraryIconCount" + number, 0)});
    }
    const int folders = std::min(ini.ReadInteger(section, "FolderCount", 0), keys);
    for (int n = 0; n < folders; ++n) {
        std::string name = ini.ReadString(section, "FolderName" + std::to_string(n), "");
        if (trimText(name).empty()) continue;
        auto child = std::make_unique<TFolder>(std::string(trimText(name)));
        // The child's section is built from the name as the file stores it, before GBK conversion,
        // so the section name matches the file's own bytes.
        child->Section = section + "-" + child->Name;
        TFolder* added = child.get();
        // A duplicate folder name is refused, and its section is then not read at all.
        if (!folder.AddFolder(std::move(child))) continue;
        readIniFolder(ini, *added, visited, depth + 1);
        // Only Name becomes UTF-8, for display; Section keeps the stored form.
        added->Name = gbkToUtf8(added->Name);
    }
}

// The display name without the characters a file name cannot or should not hold.
std::string fileNameFromDisplayName(std::string_view displayName) {
    std::string name;
    for (char c : displayName) {
        unsigned char u = static_cast<unsigned char>(c);
        // u <= ' ' drops the space as well as every control character, so "My Icons: 2" becomes
        // "MyIcons2".
        if (u <= ' ' || u == 127 || std::string_view("\"'*/:<>?\\|").find(c) != std::string_view::npos) continue;
        name += c;
    }
    return std::string(trimText(name));
}

}  // namespace

void ReadOldList(ByteView data, TFolder& root) {
    ByteCursor cursor(data);
    readListBody(cursor, root, 0);
}

void ReadOldIniList(const TIniFile& ini, TFolder& root) {
    std::set<std::string> visited;
    // The root's section is "-" plus its name, so a root named "Libraries" starts at the section
    // "-Libraries".
    root.Section = "-" + root.Name;
    readIniFolder(ini, root, visited, 0);
}

std::string RenameToDisplayName(const std::string& path, const std::string& displayName) {
    const std::string folder = folderOf(path);
    std::string name = fileNameFromDisplayName(displayName);
    // When the display name has nothing left, the file's current name without extension is used.
    if (name.empty()) name = nameWithoutExtension(path);
    // Candidates run "NAME.icl", "NAME (1).icl" and so on up to "NAME (1999).icl".
    for (int n = 0; n < 2000; ++n) {
        std::string candidate = folder + name + (n == 0 ? "" : " (" + std::to_string(n) + ")") + ".icl";
        // The library already has this name, so nothing moves: "/lib/Red.icl" with the display
        // name "Red" stays as it is.
        if (candidate == path) return path;
        // A name already taken in the folder, compared without case, is passed over; the library's
        // own current name is passed to the check as well.
        if (existsIgnoringCase(folder, nameOf(candidate), nameOf(path))) continue;
        // A failed move keeps the library under its old name rather than losing it.
        std::string error;
        return renameWithoutReplacing(path, candidate, error) ? candidate : path;
    }
    return "";
}

}  // namespace glyphary
