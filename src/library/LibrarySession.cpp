#include "LibrarySession.h"

#include <algorithm>
#include <filesystem>

#include "core/Gbk.h"
#include "core/Icl.h"
#include "core/Ilb.h"
#include "core/PathNames.h"
#include "core/Text.h"

namespace glyphary {

namespace {

// Lists kept across runs hold full paths: a name as typed depends on the folder the program was
// started in, and "lib.icl" and "./lib.icl" would be listed as two libraries.
std::string absolutePath(const std::string& path) {
    if (trimText(path).empty()) return path;
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

std::ptrdiff_t indexOf(const std::vector<std::string>& list, const std::string& path) {
    auto it = std::find_if(list.begin(), list.end(), [&](const std::string& p) { return sameTextIgnoringCase(p, path); });
    return it == list.end() ? -1 : it - list.begin();
}

}  // namespace

TLibrarySession::TLibrarySession(TIconIO& io) : io_(io) {
    document_.SetIconList(&icons_);
    favorites_.SetIconList(&favIcons_);
}

std::string TLibrarySession::Title() const { return trimText(fileName_).empty() ? "未命名" : nameOf(fileName_); }

std::string TLibrarySession::ExportName() const { return trimText(fileName_).empty() ? "未命名" : nameWithoutExtension(fileName_); }

bool TLibrarySession::IsModified() const {
    return icons_.IsModified() || (document_.GetCount() > 0 && trimText(fileName_).empty());
}

bool TLibrarySession::IsOpen(const std::string& fileName) const {
    return !trimText(fileName).empty() && sameTextIgnoringCase(absolutePath(std::string(trimText(fileName))), fileName_);
}

void TLibrarySession::Clear() {
    fileName_.clear();
    document_.SelectAll();
    document_.DeleteSelected();
    document_.ClearDeleted();
    icons_.SetModified(false);
}

bool TLibrarySession::Open(const std::string& fileName, int& count, std::string& error) {
    document_.SelectAll();
    document_.DeleteSelected();
    document_.ClearDeleted();
    fileName_.clear();
    convertOnLeave_ = false;
    count = 0;
    bool ok = io_.ImportFile(icons_, fileName, count);
    if (!ok) {
        TKvIlb older;
        ok = older.LoadFromFile(fileName, icons_, count);
        convertOnLeave_ = ok;
    }
    if (!ok) {
        Forget(fileName);
        error = "打开文件[" + nameOf(fileName) + "]失败";
        icons_.SetModified(false);
        return false;
    }
    if (sameTextIgnoringCase(extensionOf(fileName), "icl")) fileName_ = absolutePath(fileName);
    if (!fileName_.empty()) {
        AddRecent(fileName_);
        AddHistory(fileName_);
    }
    if (count > 0) document_.AddItems(icons_.Count() - count, icons_.Count() - 1);
    icons_.SetModified(false);
    return true;
}

bool TLibrarySession::SaveTo(const std::string& fileName, std::string& error) {
    TKvIcl library;
    if (!library.SaveToFile(fileName, icons_)) {
        error = library.LastError();
        return false;
    }
    icons_.SetModified(false);
    document_.ClearDeleted();
    fileName_ = absolutePath(fileName);
    convertOnLeave_ = false;
    AddRecent(fileName_);
    AddHistory(fileName_);
    return true;
}

void TLibrarySession::SetRecentFiles(const std::vector<std::string>& files) {
    recent_.clear();
    for (const std::string& f : files)
        if (!trimText(f).empty()) AddRecent(f);
}

void TLibrarySession::AddRecent(const std::string& fileName) {
    const std::string full = absolutePath(fileName);
    if (indexOf(recent_, full) >= 0) return;
    if (recent_.size() > 3) recent_.erase(recent_.begin());
    recent_.push_back(full);
}

void TLibrarySession::AddHistory(const std::string& fileName) {
    const std::string full = absolutePath(fileName);
    if (indexOf(history_, full) < 0) history_.push_back(full);
}

void TLibrarySession::Forget(const std::string& name) {
    const std::string fileName = absolutePath(name);
    if (auto i = indexOf(recent_, fileName); i >= 0) recent_.erase(recent_.begin() + i);
    if (auto i = indexOf(history_, fileName); i >= 0) history_.erase(history_.begin() + i);
}

std::string TLibrarySession::PreviousTarget() const {
    const auto k = trimText(fileName_).empty() ? -1 : indexOf(history_, fileName_);
    if (k > 0) return history_[static_cast<std::size_t>(k - 1)];
    if (trimText(fileName_).empty() && !history_.empty()) return history_.back();
    return {};
}

std::string TLibrarySession::NextTarget() const {
    const auto k = trimText(fileName_).empty() ? -1 : indexOf(history_, fileName_);
    if (k >= 0 && k + 1 < static_cast<std::ptrdiff_t>(history_.size())) return history_[static_cast<std::size_t>(k + 1)];
    return {};
}

int TLibrarySession::AppendCopies(const TKvIconList& source, const std::vector<int>& positions, TGyIconList2& target) {
    TKvIconList& list = *target.IconList();
    const int before = list.Count();
    for (int p : positions) {
        auto copy = std::make_unique<TKvIcon>();
        copy->Assign(source.Items(p));
        list.Add(std::move(copy));
    }
    if (list.Count() > before) target.AddItems(before, list.Count() - 1);
    return list.Count() - before;
}

void TLibrarySession::CopySelection() {
    if (document_.GetSelectedCount() == 0) return;
    clipboard_.Clear();
    for (int p : document_.GetSelectedIndices()) {
        auto copy = std::make_unique<TKvIcon>();
        copy->Assign(icons_.Items(p));
        clipboard_.Add(std::move(copy));
    }
}

void TLibrarySession::CutSelection() {
    if (document_.GetSelectedCount() == 0) return;
    CopySelection();
    document_.DeleteSelected();
}

int TLibrarySession::Paste() {
    std::vector<int> all(static_cast<std::size_t>(clipboard_.Count()));
    for (int i = 0; i < clipboard_.Count(); ++i) all[static_cast<std::size_t>(i)] = i;
    return AppendCopies(clipboard_, all, document_);
}

int TLibrarySession::AddSelectionToFavorites() { return AppendCopies(icons_, document_.GetSelectedIndices(), favorites_); }

int TLibrarySession::CopyFavoritesToLibrary() { return AppendCopies(favIcons_, favorites_.GetSelectedIndices(), document_); }

void TLibrarySession::LoadFavorites(const std::string& fileName) {
    int count = 0;
    if (io_.ImportFile(favIcons_, fileName, count) && count > 0)
        favorites_.AddItems(favIcons_.Count() - count, favIcons_.Count() - 1);
    favIcons_.SetModified(false);
}

bool TLibrarySession::SaveFavorites(const std::string& fileName, std::string& error) {
    if (!favIcons_.IsModified()) return true;
    TKvIcl library;
    if (!library.SaveToFile(fileName, favIcons_)) {
        error = library.LastError();
        return false;
    }
    favIcons_.SetModified(false);
    return true;
}

}  // namespace glyphary
