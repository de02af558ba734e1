#pragma once
// The catalogue of known icon libraries: one tree of folders (which exist only here) holding
// libraries (.icl files anywhere on disk), plus a flat list of all libraries in the order they
// were added. It is kept in "glyphary.l40" in the program home, with a backup in ".b40";
// catalogue files of older versions are imported once and removed. Library paths inside the
// home's Library folder are stored relative to it, so the home can move.
//
// Edit operations return the message the user is shown: an empty message with Ok false is a
// silent refusal (what a disabled command would do).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "OldCatalogue.h"
#include "ProgramHome.h"
#include "core/ByteReader.h"
#include "core/EngineText.h"

namespace glyphary {

struct TLibListItem {
    std::string FileName;  // full path of the .icl file
    int IconCount = 0;     // icons when last opened from the catalogue; 0 until then
    int OpenCount = 0;     // times opened from the catalogue
};

class TCatalogueNode {
public:
    bool IsFolder() const { return item_ == nullptr; }
    // Unique within its catalogue for the catalogue's lifetime, never reused: a window can name
    // a node by it and learn later whether the node still exists.
    std::uint64_t Id() const { return id_; }
    // A folder's name; a library's file name without folder and extension.
    std::string Caption() const;
    TLibListItem* Item() const { return item_; }
    TCatalogueNode* Parent() const { return parent_; }
    int Count() const { return static_cast<int>(children_.size()); }
    TCatalogueNode& Children(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
    // Whether `node` is this node or lies below it.
    bool Contains(const TCatalogueNode* node) const;

private:
    friend class TLibraryCatalogue;

    std::uint64_t id_ = 0;
    std::string caption_;           // folders only
    TLibListItem* item_ = nullptr;  // libraries only; owned by the catalogue's flat list
    TCatalogueNode* parent_ = nullptr;
    std::vector<std::unique_ptr<TCatalogueNode>> children_;
};

struct TCatalogueResult {
    bool Ok = true;
    std::string Message;
};

// One catalogue folder with its depth and the path AddLibraryToFolder accepts ("" for the
// root, "\Photos\Small" below it).
struct TCatalogueFolder {
    TCatalogueNode* Node;
    int Depth;
    std::string Path;
};

class TLibraryCatalogue {
public:
    enum SortColumn { kByName = 0, kByIconCount = 1 };
    static constexpr const char* kRootCaption = "Libraries";

    explicit TLibraryCatalogue(TProgramHome home);
    ~TLibraryCatalogue();

    const TProgramHome& Home() const { return home_; }

    // Empties the catalogue and reads it from the home (older catalogue files are imported,
    // saved into the current file and only then deleted). Read errors keep what was read.
    void LoadCatalogue();
    // Copies ".l40" over ".b40", then writes ".l40" atomically. False when a write failed.
    bool SaveCatalogue();
    // Reads one catalogue file image into the tree: ".l40", or with `previousVersion` an ".l35"
    // (no counts; GBK texts and "\" separators of the Windows version that wrote it).
    void ReadCatalogueData(ByteView data, bool previousVersion);
    // The ".l40" image of the tree.
    std::vector<std::uint8_t> CatalogueData() const;

    TCatalogueNode* Root();
    int LibraryCount() const { return static_cast<int>(items_.size()); }
    const TLibListItem& Libraries(int index) const { return *items_.at(static_cast<std::size_t>(index)); }

    // Every library's path in tree order (depth first, parents before children).
    std::vector<std::string> ListLibraries() const;
    // Every folder in tree order.
    std::vector<TCatalogueFolder> Folders();
    // The first library whose path equals `path` ignoring ASCII case, or none.
    TLibListItem* FindLibrary(std::string_view path) const;
    // The node with this id, or none when it was removed.
    TCatalogueNode* FindNode(std::uint64_t id) const;
    // Adds a library to the node's folder (the node itself when a folder, its parent when a
    // library, the root when none); nothing when it is listed already. The new node or none.
    TCatalogueNode* AddLibrary(std::string_view path, TCatalogueNode* node, int openCount, int iconCount);
    // `folderPath` "", "\" or "-" is the root; otherwise its folders are found or created.
    TCatalogueNode* AddLibraryToFolder(std::string_view path, std::string_view folderPath);
    // The text up to the first "\" or "-" names a child folder of `start` (created when
    // missing); the rest continues from there.
    TCatalogueNode* FindOrCreateFolderPath(std::string_view text, TCatalogueNode* start);
    // Counts an open of the library at `selected` when it is the library at `path`.
    void LibraryOpened(TCatalogueNode* selected, std::string_view path, int iconCount);

    // Relative to the Library folder when the path lies inside it.
    std::string ShortenLibraryPath(std::string_view path) const;
    // Paths not starting with "/" are taken relative to the Library folder.
    std::string ExpandLibraryPath(std::string_view path) const;

    // Insert existing libraries at `selected`; saves the catalogue.
    TCatalogueResult InsertLibraries(const std::vector<std::string>& files, TCatalogueNode* selected);
    // A new folder in the folder of `selected`; `created` receives it.
    TCatalogueResult NewFolder(TCatalogueNode* selected, std::string_view name, TCatalogueNode** created = nullptr);
    // Renames a folder, or a library together with its file on disk.
    TCatalogueResult Rename(TCatalogueNode* node, std::string_view name);
    // The question asked before Delete.
    std::string DeleteQuestion(const std::vector<TCatalogueNode*>& selected) const;
    static constexpr const char* kDeleteFilesCheckBox = ENGINE_TEXT_NOOP("engine", "从硬盘中删除");
    // Removes the nodes (and everything below them); with `deleteFiles` their library files too.
    TCatalogueResult Delete(const std::vector<TCatalogueNode*>& selected, bool deleteFiles);
    // Moves the nodes under `target`, in turn; the first failure stops.
    TCatalogueResult Move(const std::vector<TCatalogueNode*>& selected, TCatalogueNode* target);
    // Keeps every folder's children sorted by the column from now on.
    void SetSortOrder(SortColumn column, bool descending);

private:
    TCatalogueNode* EnsureRoot();
    TCatalogueNode* Register(std::unique_ptr<TCatalogueNode>& node);
    TCatalogueNode* AddFolderNode(TCatalogueNode* parent, std::string caption);
    TCatalogueNode* FindChildFolder(TCatalogueNode* parent, std::string_view caption) const;
    void RemoveNode(TCatalogueNode* node, bool deleteFiles);
    void SortChildren(TCatalogueNode* folder, bool recursive);
    bool ReadFolderRecord(ByteCursor& cursor, TCatalogueNode* parent, bool previousVersion, int depth);
    bool ReadCatalogueFile(const std::string& file, const std::string& backup, bool previousVersion);
    bool ImportOldLists();
    void MergeOldFolder(const TFolder& source, TCatalogueNode* target);

    TProgramHome home_;
    std::unique_ptr<TCatalogueNode> root_;
    std::vector<std::unique_ptr<TLibListItem>> items_;
    std::unordered_map<std::uint64_t, TCatalogueNode*> nodes_;
    std::uint64_t lastId_ = 0;
    bool sorted_ = false;
    SortColumn sortColumn_ = kByName;
    bool sortDescending_ = false;
};

}  // namespace glyphary
