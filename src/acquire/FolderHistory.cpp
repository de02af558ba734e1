/*
 * Keeps the folder list in entries_ and moves it to and from numbered keys of a settings section.
 * Both Add and Append skip folders that SameFolderPath matches to one already held.
 */
#include "acquire/FolderHistory.h"

#include <algorithm>

#include "core/Text.h"
#include "library/Config.h"

namespace glyphary {

bool TFolderHistory::Holds(std::string_view folder) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const std::string& e) { return SameFolderPath(e, folder); });
}

void TFolderHistory::Add(const std::string& folder) {
    if (Holds(folder)) return;
    // Cutting to nine before inserting keeps the list at ten: with ten entries the last goes, then
    // the new one is first.
    if (static_cast<int>(entries_.size()) >= kMaxEntries) entries_.resize(kMaxEntries - 1);
    entries_.insert(entries_.begin(), folder);
}

void TFolderHistory::Append(const std::string& folder) {
    // Unlike Add, a full list makes no room: the value is dropped.
    if (trimText(folder).empty() || Holds(folder) || static_cast<int>(entries_.size()) >= kMaxEntries) return;
    entries_.push_back(folder);
}

std::vector<std::string> TFolderHistory::ForSaving() const {
    std::vector<std::string> kept;
    for (const std::string& entry : entries_) {
        const std::string_view trimmed = trimText(entry);
        if (trimmed.empty()) continue;
        kept.emplace_back(trimmed);
        // Only kept entries count toward the cap, so blank ones do not use up the ten.
        if (static_cast<int>(kept.size()) == kMaxEntries) break;
    }
    return kept;
}

void TFolderHistory::Load(const TConfig& config, std::string_view section, std::string_view prefix) {
    entries_.clear();
    // A blank or repeated value is skipped, so the ones after it move up.
    for (int i = 1; i <= kMaxEntries; ++i)
        Append(std::string(trimText(config.ReadString(section, std::string(prefix) + std::to_string(i)))));
}

void TFolderHistory::Save(TConfig& config, std::string_view section, std::string_view prefix) const {
    int number = 0;
    // Numbers follow the kept entries, so the written keys have no gaps even when blanks were
    // dropped.
    for (const std::string& entry : ForSaving())
        config.WriteString(section, std::string(prefix) + std::to_string(++number), entry);
}

}  // namespace glyphary
