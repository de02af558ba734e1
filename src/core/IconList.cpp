/*
 * The list owns its icons through unique_ptr in insertion order and keeps its own modified flag;
 * IsModified combines that flag with each icon's. Add, Delete, Clear and duplicate removal set the
 * list flag, while TakeLoaded moves icons without touching it. RemoveDuplicates hashes each icon's
 * image bytes and confirms matches with SameAs.
 */
#include "IconList.h"

#include <string_view>
#include <unordered_map>

namespace glyphary {

void TKvIconList::Add(std::unique_ptr<TKvIcon> icon) {
    items_.push_back(std::move(icon));
    // Adding marks the list changed; TakeLoaded deliberately does not.
    modified_ = true;
}

void TKvIconList::TakeLoaded(TKvIconList& other) {
    // Moving a list into itself would append to the vector being walked.
    if (&other == this) return;
    for (auto& icon : other.items_) items_.push_back(std::move(icon));
    other.items_.clear();
}

void TKvIconList::AddCopies(const TKvIconList& other) {
    const int n = other.Count();  // adding a list to itself copies it once
    for (int i = 0; i < n; ++i) {
        auto copy = std::make_unique<TKvIcon>();
        copy->Assign(other.Items(i));
        Add(std::move(copy));
    }
}

std::unique_ptr<TKvIcon> TKvIconList::Delete(int index, bool free) {
    // The index is not checked; it must be below Count().
    auto it = items_.begin() + index;
    std::unique_ptr<TKvIcon> icon = std::move(*it);
    items_.erase(it);
    modified_ = true;
    // With free true the icon is destroyed and null is returned.
    if (free) icon.reset();
    return icon;
}

void TKvIconList::Clear() {
    items_.clear();
    modified_ = true;
}

void TKvIconList::SetModified(bool value) {
    modified_ = value;
    // Only false reaches the icons; true leaves their flags as they are.
    if (!value)
        for (auto& icon : items_) icon->SetModified(false);
}

bool TKvIconList::IsModified() const {
    if (modified_) return true;
    for (const auto& icon : items_)
        if (icon->Modified()) return true;
    return false;
}

namespace {

// Equal icons hash equally: the hash covers the image count and every image's bytes in order.
std::size_t contentHash(const TKvIcon& icon) {
    std::size_t h = static_cast<std::size_t>(icon.ImageCount());
    for (int i = 0; i < icon.ImageCount(); ++i) {
        ByteView bytes = icon.ImageData(i);
        std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // The combine step depends on order, so the same images in another order hash differently,
        // matching SameAs, which compares in order.
        h ^= std::hash<std::string_view>{}(view) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    }
    return h;
}

}  // namespace

bool TKvIconList::RemoveDuplicates(int& removed) {
    removed = 0;
    std::unordered_multimap<std::size_t, const TKvIcon*> survivors;
    survivors.reserve(items_.size());
    std::vector<std::unique_ptr<TKvIcon>> kept;
    kept.reserve(items_.size());
    for (auto& icon : items_) {
        const std::size_t h = contentHash(*icon);
        bool duplicate = false;
        auto [first, last] = survivors.equal_range(h);
        // Equal hashes may still differ, so each candidate with that hash is confirmed byte for
        // byte.
        for (auto it = first; it != last && !duplicate; ++it) duplicate = it->second->SameAs(*icon);
        // A duplicate's pointer stays in items_ and is destroyed when items_ is replaced below.
        if (duplicate) {
            ++removed;
            continue;
        }
        // The stored raw pointer stays valid after its unique_ptr moves into kept, since the icon
        // object itself does not move.
        survivors.emplace(h, icon.get());
        kept.push_back(std::move(icon));
    }
    items_ = std::move(kept);
    // The flag is raised only when something was removed.
    if (removed > 0) modified_ = true;
    return true;
}

}  // namespace glyphary
