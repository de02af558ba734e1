/*
 * Keeps the address history in one vector. Load fills it from the ImportWeb settings and sorts it,
 * Visit moves an address to the front or puts it there, and Save writes back at most 81 entries.
 * The list itself may grow past 81 while the program runs.
 */
#include "acquire/UrlHistory.h"

#include <algorithm>
#include <cctype>

#include "core/Text.h"
#include "library/Config.h"

namespace glyphary {

namespace {

constexpr const char* kSection = "ImportWeb";

std::string key(int n) { return "HistURL" + std::to_string(n); }

}  // namespace

void TUrlHistory::Load(const TConfig& config) {
    entries_.clear();
    // A count edited beyond the keys that exist reads no further than they go.
    const int count = std::clamp(config.ReadInteger(kSection, "HistURLCount"), 0, kMaxSaved);
    for (int n = 0; n < count; ++n) {
        const std::string url(trimText(config.ReadString(kSection, key(n))));
        // Blanks are skipped, and of a repeated address in any letter case the first spelling is
        // kept.
        if (!url.empty() && IndexOf(url) < 0) entries_.push_back(url);
    }
    std::stable_sort(entries_.begin(), entries_.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
    });
}

void TUrlHistory::Save(TConfig& config) const {
    const int count = std::min<int>(static_cast<int>(entries_.size()), kMaxSaved);
    config.WriteInteger(kSection, "HistURLCount", count);
    // All 81 keys are written, so a key left over from a longer list is emptied.
    for (int n = 0; n < kMaxSaved; ++n) config.WriteString(kSection, key(n), n < count ? entries_[n] : "");
}

void TUrlHistory::Visit(std::string_view url) {
    const std::string text(trimText(url));
    if (text.empty()) return;
    const int at = IndexOf(text);
    // The spelling held before is dropped and the new one is put in front.
    if (at >= 0) entries_.erase(entries_.begin() + at);
    entries_.insert(entries_.begin(), text);
}

int TUrlHistory::IndexOf(std::string_view url) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (sameTextIgnoringCase(entries_[i], url)) return static_cast<int>(i);
    return -1;
}

}  // namespace glyphary
