#pragma once
// Numbers below 2^31 (resource ids, directory offsets) mapped to values, for walks over the
// many thousands of entries of a large library. Directories list their entries in increasing
// order, so keys that arrive that way are appended to a sorted array, which costs neither an
// allocation per key nor a cache miss; the few that do not go to a hash table. Looking a key up
// costs a binary search at most.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace glyphary {

template <typename Value>
class TIdTable {
public:
    // Stores `value` for `key` unless the key has one; true when it was new.
    bool Add(std::uint32_t key, const Value& value) {
        // Keys set aside were below the last sorted key when they came, so a key above it is new.
        if (sorted_.empty() || key + 1 > sorted_.back().key) {
            sorted_.push_back({key + 1, value});
            return true;
        }
        if (findSorted(key)) return false;
        return others_.Add(key, value);
    }
    const Value* Find(std::uint32_t key) const {
        if (const Value* found = findSorted(key)) return found;
        return others_.Find(key);
    }
    // Room for `count` keys in increasing order without growing on the way.
    void Reserve(std::size_t count) { sorted_.reserve(count); }
    void Clear() {
        sorted_.clear();
        others_ = {};
    }
    std::size_t Count() const { return sorted_.size() + others_.Count(); }

private:
    struct Slot {
        std::uint32_t key = 0;  // key + 1; 0 marks a free slot
        Value value{};
    };

    // Open addressing in one array kept at most half full.
    class Scattered {
    public:
        bool Add(std::uint32_t key, const Value& value) {
            if (2 * (count_ + 1) > slots_.size()) rehash(2 * (count_ + 1));
            Slot& s = slots_[place(key)];
            if (s.key != 0) return false;
            s = {key + 1, value};
            ++count_;
            return true;
        }
        const Value* Find(std::uint32_t key) const {
            if (slots_.empty()) return nullptr;
            const Slot& s = slots_[place(key)];
            return s.key != 0 ? &s.value : nullptr;
        }
        std::size_t Count() const { return count_; }

    private:
        // The slot holding `key`, or the free one where it belongs.
        std::size_t place(std::uint32_t key) const {
            const std::size_t mask = slots_.size() - 1;
            // The top bits of a Fibonacci product spread offsets that are multiples of one size.
            std::size_t i = static_cast<std::size_t>(static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull >> shift_);
            while (slots_[i].key != 0 && slots_[i].key != key + 1) i = (i + 1) & mask;
            return i;
        }
        void rehash(std::size_t wanted) {
            std::size_t size = 16;
            int shift = 60;
            while (size < wanted) {
                size *= 2;
                --shift;
            }
            std::vector<Slot> old(size);
            old.swap(slots_);
            shift_ = shift;
            for (const Slot& s : old)
                if (s.key != 0) slots_[place(s.key - 1)] = s;
        }

        std::vector<Slot> slots_;  // a power of two in size
        int shift_ = 60;           // 64 - log2(size)
        std::size_t count_ = 0;
    };

    const Value* findSorted(std::uint32_t key) const {
        if (sorted_.empty() || key + 1 < sorted_.front().key || key + 1 > sorted_.back().key) return nullptr;
        // Ids numbered 1, 2, 3, ... are found by their place.
        const std::uint64_t span = std::uint64_t{sorted_.back().key} - sorted_.front().key;
        if (span + 1 == sorted_.size()) return &sorted_[key + 1 - sorted_.front().key].value;
        auto at = std::lower_bound(sorted_.begin(), sorted_.end(), key + 1,
                                   [](const Slot& s, std::uint32_t k) { return s.key < k; });
        return at != sorted_.end() && at->key == key + 1 ? &at->value : nullptr;
    }

    std::vector<Slot> sorted_;  // strictly increasing keys
    Scattered others_;
};

}  // namespace glyphary
