#pragma once
// The ordered, owning collection of icons that readers fill and writers walk.
#include <memory>
#include <string>
#include <vector>

#include "Icon.h"

namespace glyphary {

class TKvIconList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TKvIcon& Items(int index) { return *items_.at(static_cast<std::size_t>(index)); }
    const TKvIcon& Items(int index) const { return *items_.at(static_cast<std::size_t>(index)); }

    void Add(std::unique_ptr<TKvIcon> icon);
    // Moves every icon of `other` to the end, leaving it empty, as icons of what was last read
    // or saved (the rest of a library that is still being read): the modified state is kept.
    void TakeLoaded(TKvIconList& other);
    // Appends a deep copy of every icon of `other`, in order.
    void AddCopies(const TKvIconList& other);
    // Removes the icon at `index`; with free false the icon is handed back to the caller.
    std::unique_ptr<TKvIcon> Delete(int index, bool free = true);
    void Clear();

    bool Modified() const { return modified_; }
    // False also clears every icon's flag (after a successful save).
    void SetModified(bool value);
    bool IsModified() const;

    // Removes every icon equal (same images) to an earlier one; the earliest copy stays in its
    // place and the order of the rest is kept. Always true.
    bool RemoveDuplicates(int& removed);

    const std::string& LastError() const { return lastError_; }
    void SetLastError(std::string text) { lastError_ = std::move(text); }

private:
    std::vector<std::unique_ptr<TKvIcon>> items_;
    bool modified_ = false;
    std::string lastError_;
};

}  // namespace glyphary
