#include "acquire/Favorites.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/EngineText.h"
#include "core/IniFile.h"
#include "core/PathNames.h"
#include "core/Text.h"

namespace glyphary {

namespace {

// A shortcut is a few lines; anything far larger is not one and is not read into memory.
constexpr off_t kMaxShortcutBytes = 64 * 1024;

// Deeper trees than any person keeps end here, so a bind mount of a folder into itself
// cannot make the walk endless.
constexpr int kMaxDepth = 32;

// One name in this folder: no separator, not the folder itself or its parent.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

}  // namespace

TFavorite::TFavorite(std::string rootFolder) : root_(std::move(rootFolder)) {}

TFavorite::TFavorite(TFavorite* parent, std::string name) : name_(std::move(name)), parent_(parent) {}

std::string TFavorite::GetPath() const {
    if (!parent_) return root_;
    std::string path = parent_->GetPath();
    if (path.empty()) return path;
    if (path.back() != '/') path += '/';
    return path + name_;
}

void TFavorite::Load() { LoadLevel(0); }

void TFavorite::LoadLevel(int depth) {
    Clear();
    const std::string path = GetPath();
    if (path.empty() || depth > kMaxDepth) return;
    struct Entry {
        std::string name;
        bool folder;
    };
    std::vector<Entry> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        // Links and special files are skipped, as entries carrying more than the plain
        // attributes are: a link could lead the walk out of the favourites or round in a circle.
        const std::filesystem::file_status status = it->symlink_status(error);
        if (error) break;
        const bool folder = std::filesystem::is_directory(status);
        if (!folder && !std::filesystem::is_regular_file(status)) continue;
        entries.push_back({it->path().filename().string(), folder});
    }
    // The listing order of Linux file systems is no order at all: names are shown sorted.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return lessIgnoringCase(a.name, b.name); });
    for (const Entry& entry : entries) {
        if (entry.folder) {
            if (TFavorite* child = AddFolder(entry.name)) child->LoadLevel(depth + 1);
        } else if (sameTextIgnoringCase(extensionOf(entry.name), "url")) {
            AddItem(entry.name);
        }
    }
}

TFavorite* TFavorite::AddFolder(const std::string& name) {
    for (const auto& folder : folders_)
        if (sameTextIgnoringCase(folder->Name(), name)) {
            lastError_ = EngineText("engine", "文件夹已经存在");
            return nullptr;
        }
    const std::string path = GetPath();
    // A name is one folder inside this one, never a way out of it.
    if (path.empty() || !isPlainName(name)) {
        lastError_ = EngineText("engine", "创建收藏文件夹失败");
        return nullptr;
    }
    const std::string folderPath = path + (path.back() == '/' ? "" : "/") + name;
    struct stat info {};
    if (::lstat(folderPath.c_str(), &info) != 0 ? ::mkdir(folderPath.c_str(), 0777) != 0 : !S_ISDIR(info.st_mode)) {
        lastError_ = EngineText("engine", "创建收藏文件夹失败");
        return nullptr;
    }
    folders_.push_back(std::unique_ptr<TFavorite>(new TFavorite(this, name)));
    return folders_.back().get();
}

bool TFavorite::AddItem(const std::string& fileName) {
    for (const TFavoriteItem& item : items_)
        if (sameTextIgnoringCase(item.Name, fileName)) {
            lastError_ = EngineText("engine", "URL已经存在");
            return false;
        }
    std::string url;
    const std::string path = GetPath();
    if (!path.empty() && isPlainName(fileName)) {
        const std::string file = path + (path.back() == '/' ? "" : "/") + fileName;
        struct stat info {};
        if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxShortcutBytes) {
            const TIniFile shortcut(file);
            url = std::string(trimText(shortcut.ReadString("InternetShortcut", "URL", "")));
        }
    }
    if (url.empty()) {
        lastError_ = EngineText("engine", "URL为空");
        return false;
    }
    items_.push_back({fileName, std::move(url)});
    return true;
}

void TFavorite::Clear() {
    folders_.clear();
    items_.clear();
}

}  // namespace glyphary
