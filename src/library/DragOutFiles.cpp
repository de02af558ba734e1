#include "DragOutFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "core/Gbk.h"
#include "core/Text.h"

namespace glyphary {

namespace {

// Room for a clash number and ".ico" within the 255 bytes a file name may have.
constexpr std::size_t kMaxStemBytes = 240;

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The icon's name as a file name: Chinese and other text kept, but never a folder separator or
// a control character, so no name can lead out of the drag's folder.
std::string stemOf(const TKvIcon& icon, int position) {
    std::string stem = gbkToUtf8(trimText(icon.Name()));
    for (char& c : stem)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20) c = '_';
    stem = truncateUtf8(stem, kMaxStemBytes);
    if (!stem.empty()) return stem;
    char number[16];
    std::snprintf(number, sizeof number, "%03d", position + 1);
    return number;
}

}  // namespace

TDragOutFiles::TDragOutFiles(std::vector<Item> items, std::string folder)
    : items_(std::move(items)), folder_(std::move(folder)) {
    if (items_.size() > kMaxFiles) items_.resize(kMaxFiles);
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

TDragOutFiles::~TDragOutFiles() { DeleteTempFiles(); }

const std::vector<std::string>& TDragOutFiles::GenerateTempFiles() {
    if (generated_) return files_;
    generated_ = true;
    for (const Item& item : items_) {
        const std::string stem = folder_ + stemOf(*item.icon, item.position);
        std::string path = stem + ".ico";
        for (int n = 1; exists(path) || std::find(files_.begin(), files_.end(), path) != files_.end(); ++n)
            path = stem + std::to_string(n) + ".ico";
        files_.push_back(std::move(path));
    }
    return files_;
}

bool TDragOutFiles::CopyTempFiles() {
    if (written_) return true;
    written_ = true;
    GenerateTempFiles();
    bool ok = true;
    for (std::size_t i = 0; i < files_.size(); ++i)
        if (!items_[i].icon->SaveToIcoFile(files_[i], false, 0, 0)) ok = false;
    return ok;
}

void TDragOutFiles::DeleteTempFiles() {
    // Names never written may since belong to someone else's file.
    if (!written_) return;
    for (const std::string& file : files_) ::unlink(file.c_str());
}

}  // namespace glyphary
