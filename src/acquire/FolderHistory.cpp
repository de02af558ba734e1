#include "FolderHistory.h"

#include <algorithm>

#include "core/Text.h"
#include "library/Config.h"

namespace glyphary {

namespace {

std::string key(int number) { return "HistFolder" + std::to_string(number); }

}  // namespace

bool TFolderHistory::Holds(std::string_view folder) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [folder](const std::string& entry) { return sameTextIgnoringCase(entry, folder); });
}

bool TFolderHistory::Insert(const std::string& folder) {
    if (Holds(folder)) return false;
    if (static_cast<int>(entries_.size()) >= kLimit) entries_.resize(kLimit - 1);
    entries_.insert(entries_.begin(), folder);
    return true;
}

void TFolderHistory::Load(const TConfig& config, std::string_view section) {
    entries_.clear();
    for (int i = 1; i <= kLimit; ++i) {
        const std::string value(trimText(config.ReadString(section, key(i))));
        if (!value.empty() && !Holds(value)) entries_.push_back(value);
    }
}

void TFolderHistory::Save(TConfig& config, std::string_view section) const {
    int written = 0;
    for (const std::string& entry : entries_) {
        const std::string_view value = trimText(entry);
        if (value.empty()) continue;
        config.WriteString(section, key(++written), value);
        if (written == kLimit) break;
    }
}

}  // namespace glyphary
