#pragma once
// The address box's history: each address once (letter case aside), the addresses of the
// settings in alphabetical order, every address visited since at the top.
#include <string>
#include <string_view>
#include <vector>

namespace glyphary {

class TConfig;

class TUrlHistory {
public:
    // What the settings keep: HistURL0 .. HistURL80.
    static constexpr int kMaxSaved = 81;

    // The settings' addresses, blank and repeated ones left out, sorted ignoring case.
    void Load(const TConfig& config);
    // The first 81 entries as they are shown; the keys past them are emptied.
    void Save(TConfig& config) const;
    // A visited address goes to the top, moved there when it is held already.
    void Visit(std::string_view url);
    int IndexOf(std::string_view url) const;
    const std::vector<std::string>& Entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};

}  // namespace glyphary
