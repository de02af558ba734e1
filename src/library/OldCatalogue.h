#pragma once
// Library lists of older versions (".lst" and "Quarrow.ini"), read into a temporary tree that
// is then merged into the catalogue. Their texts are GBK and their paths use "\": both are
// turned into this system's UTF-8 and "/" as they are read.
#include <memory>
#include <string>
#include <vector>

#include "core/ByteReader.h"
#include "core/IniFile.h"

namespace glyphary {

struct TLibraryItem {
    std::string Name;      // display name
    std::string FileName;  // path as the list had it
    bool Locked = false;
    int IconCount = 0;
};

class TFolder {
public:
    explicit TFolder(std::string name) : Name(std::move(name)) {}

    // Refuses a second child folder of the same name ("此目录已经存在").
    bool AddFolder(std::unique_ptr<TFolder> folder);
    // Refuses a library whose file name occurs anywhere below this folder ("此图标库已经存在").
    bool AddLibrary(TLibraryItem library);
    bool HoldsFile(const std::string& fileName) const;
    bool Empty() const { return Folders.empty() && Libraries.empty(); }

    std::string Name;
    std::string Section;  // of a "Quarrow.ini" list
    bool Expanded = true;
    std::vector<std::unique_ptr<TFolder>> Folders;
    std::vector<TLibraryItem> Libraries;
    std::string LastError;
};

// Nesting deeper than this is taken as damage: reading stops there.
constexpr int kMaxCatalogueDepth = 256;

// Reads the body of an ".lst" list into `root`; stops at the first damage, keeping what was read.
void ReadOldList(ByteView data, TFolder& root);
// Reads the folders and libraries of a "Quarrow.ini" list, from the section "-Libraries" down.
void ReadOldIniList(const TIniFile& ini, TFolder& root);
// Moves the library file to a name made from its display name, beside it. The new path, the
// old one when the move failed, or "" when every candidate name is taken.
std::string RenameToDisplayName(const std::string& path, const std::string& displayName);
// A GBK text of an old Windows list as UTF-8, with "\" turned into "/".
std::string oldListPath(std::string_view gbk);

}  // namespace glyphary
