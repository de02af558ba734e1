#pragma once
// The folder box's history: at most ten folders, newest first, each held once.
#include <string>
#include <string_view>
#include <vector>

#include "core/PathNames.h"

namespace glyphary {

class TConfig;

class TFolderHistory {
public:
    static constexpr int kMaxEntries = 10;

    // A folder not held yet goes to the top, the oldest leaving beyond ten; one already held
    // keeps its place.
    void Add(const std::string& folder);
    // Reading the settings: a value that is not blank and not held yet goes to the bottom.
    void Append(const std::string& folder);
    bool Holds(std::string_view folder) const;
    const std::vector<std::string>& Entries() const { return entries_; }
    // What the settings keep: the entries trimmed, blank ones left out, at most ten.
    std::vector<std::string> ForSaving() const;
    // The numbered keys HistFolder1..HistFolder10 (or `prefix` 1..10) of a settings section:
    // read in order, each value trimmed; written from 1 on, keys past the last one written keep
    // theirs.
    void Load(const TConfig& config, std::string_view section, std::string_view prefix = "HistFolder");
    void Save(TConfig& config, std::string_view section, std::string_view prefix = "HistFolder") const;

private:
    std::vector<std::string> entries_;
};

}  // namespace glyphary
