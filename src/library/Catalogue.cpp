/*
 * Keeps the catalogue tree in memory and edits it. Each node is owned by its parent's children
 * vector, and each library record is owned by the flat items_ list. Every node is also entered in
 * nodes_ under an id that is never reused, so FindNode can tell whether a node still exists. New
 * nodes come through AddLibrary or AddFolderNode, which register them and, once SetSortOrder has
 * run, re-sort the folder that received them; removal goes through RemoveNode, which unregisters
 * depth first. InsertLibraries saves the catalogue itself; the other edits here do not call
 * SaveCatalogue.
 */
#include "Catalogue.h"

#include <algorithm>
#include <filesystem>

#include "core/AtomicFile.h"
#include "core/EngineText.h"
#include "core/FileBytes.h"
#include "core/FileNames.h"
#include "core/IniFile.h"

namespace glyphary {

namespace {

// Compares byte by byte, folding only ASCII a-z to upper case, and returns the first nonzero
// difference or shorter-first. Example: "abc" against "ABd" gives 'C'(67) - 'D'(68) = -1. Bytes
// above 127 are compared unchanged, so UTF-8 names order by byte value.
int compareTextIgnoringCase(std::string_view a, std::string_view b) {
    auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (int d = upper(a[i]) - upper(b[i])) return d;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// "\" and "-" split folder paths in AddLibraryToFolder and FindOrCreateFolderPath, so a folder
// named with either could not be reached through a path.
bool holdsFolderSeparator(std::string_view name) { return name.find_first_of("\\-") != std::string_view::npos; }

// The error_code overload reports failure as false instead of throwing.
bool isFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// A library's caption is derived from its file name on every call, so renaming the file renames
// the node; only folders use caption_.
std::string TCatalogueNode::Caption() const { return item_ ? nameWithoutExtension(item_->FileName) : caption_; }

// Walks up the parent chain from `node`, so a node contains itself and the root contains every
// node.
bool TCatalogueNode::Contains(const TCatalogueNode* node) const {
    for (; node; node = node->parent_)
        if (node == this) return true;
    return false;
}

TLibraryCatalogue::TLibraryCatalogue(TProgramHome home) : home_(std::move(home)) {}

TLibraryCatalogue::~TLibraryCatalogue() = default;

TCatalogueNode* TLibraryCatalogue::Root() { return EnsureRoot(); }

// Created lazily and registered like any other node. ReadFolderRecord may replace kRootCaption
// with the caption stored in the file.
TCatalogueNode* TLibraryCatalogue::EnsureRoot() {
    if (!root_) {
        root_ = std::make_unique<TCatalogueNode>();
        root_->caption_ = kRootCaption;
        Register(root_);
    }
    return root_.get();
}

// Ids start at 1 because of the pre-increment. LoadCatalogue does not reset lastId_, so an id from
// before a reload never matches a new node. The map holds the raw pointer, and it stays valid when
// the caller later moves the unique_ptr into a children vector.
TCatalogueNode* TLibraryCatalogue::Register(std::unique_ptr<TCatalogueNode>& node) {
    node->id_ = ++lastId_;
    nodes_[node->id_] = node.get();
    return node.get();
}

// RemoveNode erases ids from nodes_, so a stale id yields nullptr.
TCatalogueNode* TLibraryCatalogue::FindNode(std::uint64_t id) const {
    auto found = nodes_.find(id);
    return found == nodes_.end() ? nullptr : found->second;
}

// `parent` must be a folder. Duplicate captions are not checked here; callers look for them with
// FindChildFolder first.
TCatalogueNode* TLibraryCatalogue::AddFolderNode(TCatalogueNode* parent, std::string caption) {
    auto node = std::make_unique<TCatalogueNode>();
    node->caption_ = std::move(caption);
    node->parent_ = parent;
    TCatalogueNode* added = Register(node);
    parent->children_.push_back(std::move(node));
    if (sorted_) SortChildren(parent, false);
    return added;
}

// Only folders match; a library whose caption is the same is ignored.
TCatalogueNode* TLibraryCatalogue::FindChildFolder(TCatalogueNode* parent, std::string_view caption) const {
    for (const auto& child : parent->children_)
        if (child->IsFolder() && sameTextIgnoringCase(child->caption_, caption)) return child.get();
    return nullptr;
}

std::string TLibraryCatalogue::ShortenLibraryPath(std::string_view path) const {
    // Only a path that starts with the Library folder is inside it; a path merely containing
    // that text elsewhere must keep its own folder.
    const std::string prefix = home_.LibraryFolder() + "/";
    // The strict size test keeps the Library folder itself from shortening to "". Example: with
    // Library folder "/h/Library", "/h/Library/a.icl" becomes "a.icl".
    if (path.size() > prefix.size() && path.starts_with(prefix)) return std::string(path.substr(prefix.size()));
    return std::string(path);
}

std::string TLibraryCatalogue::ExpandLibraryPath(std::string_view path) const {
    // Empty and absolute paths pass through unchanged. Example: "a.icl" becomes
    // "/h/Library/a.icl".
    if (path.empty() || path.starts_with("/")) return std::string(path);
    return home_.LibraryFolder() + "/" + std::string(path);
}

// Linear scan over the full stored paths, so callers expand relative paths before searching.
TLibListItem* TLibraryCatalogue::FindLibrary(std::string_view path) const {
    for (const auto& item : items_)
        if (sameTextIgnoringCase(item->FileName, path)) return item.get();
    return nullptr;
}

TCatalogueNode* TLibraryCatalogue::AddLibrary(std::string_view path, TCatalogueNode* node, int openCount,
                                              int iconCount) {
    // When `node` is a library, the new library goes next to it in its parent folder.
    TCatalogueNode* target = !node ? EnsureRoot() : node->IsFolder() ? node : node->parent_;
    std::string_view trimmed = trimText(path);
    if (trimmed.empty()) return nullptr;
    std::string full = ExpandLibraryPath(trimmed);
    // A blank or already listed path adds nothing and returns nullptr.
    if (FindLibrary(full)) return nullptr;
    // The record goes to the end of items_, which keeps the flat list in order of addition. The
    // aggregate's field order is FileName, IconCount, OpenCount.
    items_.push_back(std::make_unique<TLibListItem>(TLibListItem{full, iconCount, openCount}));
    auto library = std::make_unique<TCatalogueNode>();
    library->item_ = items_.back().get();
    library->parent_ = target;
    TCatalogueNode* added = Register(library);
    target->children_.push_back(std::move(library));
    if (sorted_) SortChildren(target, false);
    return added;
}

TCatalogueNode* TLibraryCatalogue::AddLibraryToFolder(std::string_view path, std::string_view folderPath) {
    // Checks for a duplicate before any folder is created, so refusing a listed library leaves no
    // empty folders behind.
    if (FindLibrary(ExpandLibraryPath(trimText(path)))) return nullptr;
    TCatalogueNode* folder = EnsureRoot();
    if (!folderPath.empty() && folderPath != "\\" && folderPath != "-") {
        // One leading separator is dropped. Example: "\Photos\Small" is walked as Photos, then
        // Small.
        if (folderPath.front() == '\\' || folderPath.front() == '-') folderPath.remove_prefix(1);
        folder = FindOrCreateFolderPath(folderPath, folder);
    }
    return AddLibrary(path, folder, 0, 0);
}

TCatalogueNode* TLibraryCatalogue::FindOrCreateFolderPath(std::string_view text, TCatalogueNode* start) {
    TCatalogueNode* folder = start;
    int depth = 0;
    // Measures how deep `start` already lies, so the limit applies to the absolute depth. From the
    // root (depth 0), at most kMaxCatalogueDepth levels are created; ReadFolderRecord accepts
    // exactly that depth.
    for (const TCatalogueNode* node = start; node->parent_; node = node->parent_) ++depth;
    // Deeper folders than a catalogue file may hold would be lost at the next start.
    while (!text.empty() && depth++ < kMaxCatalogueDepth) {
        std::size_t separator = text.find_first_of("\\-");
        // A blank name would end the reading of the saved catalogue: doubled separators are skipped.
        std::string_view name = trimText(text.substr(0, separator));
        // The rest of the path continues after the separator. Text beyond the depth limit is
        // dropped, and the deepest folder reached is returned.
        text.remove_prefix(separator == std::string_view::npos ? text.size() : separator + 1);
        if (name.empty()) continue;
        TCatalogueNode* child = FindChildFolder(folder, name);
        folder = child ? child : AddFolderNode(folder, std::string(name));
    }
    return folder;
}

void TLibraryCatalogue::LibraryOpened(TCatalogueNode* selected, std::string_view path, int iconCount) {
    // Counts the open only when the selected node is a library whose stored path equals the
    // trimmed `path`.
    if (!selected || selected->IsFolder() || !sameTextIgnoringCase(selected->item_->FileName, trimText(path))) return;
    ++selected->item_->OpenCount;
    if (selected->item_->IconCount != iconCount) {
        selected->item_->IconCount = iconCount;
        // Only the icon-count order depends on IconCount, so a name-sorted folder needs no
        // re-sort.
        if (sorted_ && sortColumn_ == kByIconCount) SortChildren(selected->parent_, false);
    }
}

std::vector<std::string> TLibraryCatalogue::ListLibraries() const {
    std::vector<std::string> paths;
    // Recursive generic lambda that passes itself. Each folder's children are visited in stored
    // order, and subfolders are descended into where they stand. Without a root the result is
    // empty and no root is created.
    auto walk = [&](auto&& self, const TCatalogueNode& folder) -> void {
        for (const auto& child : folder.children_) {
            if (child->IsFolder())
                self(self, *child);
            else
                paths.push_back(child->item_->FileName);
        }
    };
    if (root_) walk(walk, *root_);
    return paths;
}

std::vector<TCatalogueFolder> TLibraryCatalogue::Folders() {
    std::vector<TCatalogueFolder> folders;
    auto walk = [&](auto&& self, TCatalogueNode* folder, int depth, const std::string& path) -> void {
        // Each folder is listed before its subfolders. Paths join captions with "\", so a child of
        // the root gets "\Name".
        folders.push_back({folder, depth, path});
        for (const auto& child : folder->children_)
            if (child->IsFolder()) self(self, child.get(), depth + 1, path + "\\" + child->caption_);
    };
    walk(walk, EnsureRoot(), 0, "");
    return folders;
}

TCatalogueResult TLibraryCatalogue::InsertLibraries(const std::vector<std::string>& files, TCatalogueNode* selected) {
    int existing = 0, added = 0;
    // Each file counts as existing or added. A path that trims to blank counts as neither.
    for (const std::string& file : files) {
        if (FindLibrary(ExpandLibraryPath(trimText(file))))
            ++existing;
        else if (AddLibrary(file, selected, 0, 0))
            ++added;
    }
    // Ok stays true only when no file was listed already, even if some were added.
    TCatalogueResult result{existing == 0, ""};
    if (files.size() == 1 && existing == 1)
        result.Message = FillText(EngineText("engine", "图标库 [%1] 已经存在于列表中"), {files.front()});
    else if (files.size() > 1 && existing > 0)
        result.Message = FillText(EngineText("engine", "%1 个图标库已经存在于列表中, %2 个图标库已经加入到列表中"),
                                  {std::to_string(existing), std::to_string(added)});
    // Saved even when nothing was added.
    SaveCatalogue();
    return result;
}

TCatalogueResult TLibraryCatalogue::NewFolder(TCatalogueNode* selected, std::string_view name,
                                              TCatalogueNode** created) {
    // The parent is chosen the same way as in AddLibrary.
    TCatalogueNode* parent = !selected ? EnsureRoot() : selected->IsFolder() ? selected : selected->parent_;
    name = trimText(name);
    if (name.empty()) return {false, ""};
    // The separator check keeps the new folder reachable through the paths AddLibraryToFolder
    // accepts.
    if (holdsFolderSeparator(name)) return {false, EngineText("engine", "目录名不能够包含以下字符: - \\ ")};
    if (FindChildFolder(parent, name)) return {false, FillText(EngineText("engine", "目录 [%1] 已经存在."), {name})};
    TCatalogueNode* folder = AddFolderNode(parent, std::string(name));
    if (created) *created = folder;
    return {};
}

TCatalogueResult TLibraryCatalogue::Rename(TCatalogueNode* node, std::string_view name) {
    // The root cannot be renamed; a null node or the root is refused silently.
    if (!node || node == root_.get()) return {false, ""};
    name = trimText(name);
    if (name.empty()) return {false, EngineText("engine", "目录/图标库名称不能为空")};
    if (node->IsFolder()) {
        if (holdsFolderSeparator(name)) return {false, EngineText("engine", "一个目录名不能够包含以下字符: - \\ ")};
        TCatalogueNode* same = FindChildFolder(node->parent_, name);
        // Renaming a folder to a new letter case of its own name is allowed because the match is
        // the node itself.
        if (same && same != node) return {false, FillText(EngineText("engine", "目录名 [%1] 已经存在"), {name})};
        node->caption_ = name;
    } else {
        const std::string oldPath = node->item_->FileName, folder = folderOf(oldPath);
        // ".icl" is always appended to the typed name, and the file stays in its current folder.
        const std::string newName = std::string(name) + ".icl", newPath = folder + newName;
        // A "/" would move the file into another folder; the same name in another letter case
        // counts as existing, as it does for the catalogue.
        if (name.find('/') != std::string_view::npos || existsIgnoringCase(folder, newName))
            return {false, FillText(EngineText("engine", "图标库 [%1] 已经存在或者文件名无效"), {newName})};
        std::string error;
        // The disk rename happens first; the tree changes only after it succeeds, and the caption
        // then follows from the new file name.
        if (!renameWithoutReplacing(oldPath, newPath, error))
            return {false, FillText(EngineText("engine", "图标库重命名失败: %1 重命名为 %2"), {oldPath, newPath})};
        node->item_->FileName = newPath;
    }
    if (sorted_) SortChildren(node->parent_, false);
    return {};
}

std::string TLibraryCatalogue::DeleteQuestion(const std::vector<TCatalogueNode*>& selected) const {
    // A single non-root node is named by its caption. Any other selection, including the root
    // alone or an empty one, gets the count wording.
    if (selected.size() == 1 && selected.front() != root_.get())
        return FillText(selected.front()->IsFolder() ? EngineText("engine", "您确认要将目录 [%1] 从列表中删除吗?")
                                                     : EngineText("engine", "您确认要将图标库 [%1] 从列表中删除吗?"),
                        {selected.front()->Caption()});
    return FillText(EngineText("engine", "您确认要将选中的 %1 项从列表中删除吗?"), {std::to_string(selected.size())});
}

TCatalogueResult TLibraryCatalogue::Delete(const std::vector<TCatalogueNode*>& selected, bool deleteFiles) {
    if (selected.empty()) return {false, ""};
    // Any null node or the root refuses the whole deletion before anything is removed.
    for (const TCatalogueNode* node : selected)
        if (!node || node == root_.get()) return {false, ""};
    // A node inside another selected node goes with it; removing it first would leave the
    // other pointer dangling.
    std::vector<TCatalogueNode*> tops;
    for (TCatalogueNode* node : selected) {
        bool inside = std::any_of(selected.begin(), selected.end(),
                                  [&](const TCatalogueNode* other) { return other != node && other->Contains(node); });
        // Duplicates and nodes inside another selected node are dropped. Example: selecting folder
        // F and library L inside F removes only F, which takes L with it.
        if (!inside && std::find(tops.begin(), tops.end(), node) == tops.end()) tops.push_back(node);
    }
    for (TCatalogueNode* node : tops) RemoveNode(node, deleteFiles);
    return {};
}

void TLibraryCatalogue::RemoveNode(TCatalogueNode* node, bool deleteFiles) {
    while (!node->children_.empty()) RemoveNode(node->children_.back().get(), deleteFiles);
    if (TLibListItem* item = node->item_) {
        // Only a regular file is deleted, and a failed delete is ignored.
        if (deleteFiles && isFile(item->FileName)) {
            std::error_code ec;
            std::filesystem::remove(item->FileName, ec);
        }
        // Erasing the owning unique_ptr destroys the record, so the node's item_ must not be used
        // after this.
        std::erase_if(items_, [&](const auto& owned) { return owned.get() == item; });
    }
    nodes_.erase(node->id_);
    auto& siblings = node->parent_->children_;
    // Destroys the node itself; `node` dangles from here on. It needs a parent, which is why
    // Delete refuses the root.
    std::erase_if(siblings, [&](const auto& owned) { return owned.get() == node; });
}

TCatalogueResult TLibraryCatalogue::Move(const std::vector<TCatalogueNode*>& selected, TCatalogueNode* target) {
    if (!target || !target->IsFolder() || selected.empty()) return {false, ""};
    const TCatalogueNode* first = selected.front();
    // When the first node already lies in `target`, the whole move is refused silently. Later
    // nodes already there are only skipped.
    if (!first || first == root_.get() || first->parent_ == target) return {false, ""};
    for (TCatalogueNode* node : selected) {
        if (!node || node == root_.get()) return {false, ""};
        if (node->parent_ == target) continue;
        // Moving a folder into itself or below itself would make the subtree own its own ancestor.
        // Nodes moved before this failure stay where they went.
        if (node->Contains(target))
            return {false,
                    FillText(EngineText("engine", "不能将目录 [%1] 移动到它自己或它的子目录中"), {node->Caption()})};
        auto& siblings = node->parent_->children_;
        auto owned = std::find_if(siblings.begin(), siblings.end(), [&](const auto& n) { return n.get() == node; });
        // Ownership passes between children vectors; the node keeps its id and its entry in
        // nodes_.
        std::unique_ptr<TCatalogueNode> moving = std::move(*owned);
        siblings.erase(owned);
        moving->parent_ = target;
        target->children_.push_back(std::move(moving));
        if (sorted_) SortChildren(target, false);
    }
    return {};
}

void TLibraryCatalogue::SetSortOrder(SortColumn column, bool descending) {
    // sorted_ is never cleared afterwards, so every later add, rename, move or count change
    // re-sorts the folder it touches.
    sorted_ = true;
    sortColumn_ = column;
    sortDescending_ = descending;
    SortChildren(EnsureRoot(), true);
}

void TLibraryCatalogue::SortChildren(TCatalogueNode* folder, bool recursive) {
    auto compare = [this](const auto& a, const auto& b) {
        int order;
        if (a->IsFolder() != b->IsFolder())
            order = a->IsFolder() ? -1 : 1;
        else if (a->IsFolder())
            order = 0;  // folders keep their order among themselves
        else if (sortColumn_ == kByIconCount)
            order = a->item_->IconCount < b->item_->IconCount ? -1 : a->item_->IconCount > b->item_->IconCount;
        else
            order = compareTextIgnoringCase(a->Caption(), b->Caption());
        // Descending negates every result, including the folder/library split, so libraries then
        // come before folders. Ties keep their existing order through stable_sort.
        return (sortDescending_ ? -order : order) < 0;
    };
    std::stable_sort(folder->children_.begin(), folder->children_.end(), compare);
    if (recursive)
        for (const auto& child : folder->children_)
            if (child->IsFolder()) SortChildren(child.get(), true);
}

}  // namespace glyphary
