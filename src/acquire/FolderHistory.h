#pragma once
// A folder box's history: at most ten folders, newest first, each once (letter case ignored),
// kept in the numbered keys HistFolder1..HistFolder10 of a settings section.
#include <string>
#include <string_view>
#include <vector>

namespace glyphary {

class TConfig;

class TFolderHistory {
public:
    static constexpr int kLimit = 10;

    const std::vector<std::string>& Entries() const { return entries_; }
    // Puts `folder` at the top, dropping the oldest entry when the history is full. A folder
    // already held keeps its place (false).
    bool Insert(const std::string& folder);
    bool Holds(std::string_view folder) const;

    // Reads the keys in order; each value trimmed, skipped when empty or already held.
    void Load(const TConfig& config, std::string_view section);
    // Writes the non-empty entries trimmed, from HistFolder1 on. Keys past the last one written
    // keep what they held.
    void Save(TConfig& config, std::string_view section) const;

private:
    std::vector<std::string> entries_;
};

}  // namespace glyphary
