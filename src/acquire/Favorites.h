#pragma once
// The favourites: a folder tree of ".url" shortcut files, each an ini file whose
// [InternetShortcut] section holds the address under URL.
#include <memory>
#include <string>
#include <vector>

namespace glyphary {

struct TFavoriteItem {
    std::string Name;  // the shortcut's file name, extension included
    std::string URL;
};

class TFavorite {
public:
    // The root, over the favourites folder (which need not exist).
    explicit TFavorite(std::string rootFolder);
    TFavorite(const TFavorite&) = delete;
    TFavorite& operator=(const TFavorite&) = delete;

    // The root's folder, or the parent's path and this folder's name; empty when the parent's is.
    std::string GetPath() const;
    // Reads the folder again: sub-folders (loaded at once) and ".url" files in any letter case,
    // in name order. Entries that cannot be added are left out; a missing folder gives nothing.
    void Load();
    // A child folder of this name, created on disk when missing; nullptr with LastError
    // ("文件夹已经存在", "创建收藏文件夹失败") otherwise.
    TFavorite* AddFolder(const std::string& name);
    // The shortcut file of this name in this folder; false with LastError ("URL已经存在",
    // "URL为空") otherwise.
    bool AddItem(const std::string& fileName);
    void Clear();

    const std::string& Name() const { return name_; }
    TFavorite* Parent() const { return parent_; }
    const std::string& LastError() const { return lastError_; }
    const std::vector<std::unique_ptr<TFavorite>>& Folders() const { return folders_; }
    const std::vector<TFavoriteItem>& Items() const { return items_; }

private:
    TFavorite(TFavorite* parent, std::string name);
    void LoadLevel(int depth);

    std::string root_;  // the root's folder; empty for a child
    std::string name_;
    TFavorite* parent_ = nullptr;
    std::string lastError_;
    std::vector<std::unique_ptr<TFavorite>> folders_;
    std::vector<TFavoriteItem> items_;
};

}  // namespace glyphary
