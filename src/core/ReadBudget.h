#pragma once
// The work one reader may do for one input: entries visited and bytes handed out, in
// proportion to the input's size whatever its counts and offsets claim. A well-formed file
// stays far inside it, since its entries and blocks do not overlap; a file whose directories
// lie over one another or whose entries all name one block runs out and is refused.
#include <cstdint>

namespace glyphary {

class TReadBudget {
public:
    explicit TReadBudget(std::uint64_t inputSize)
        : entries_(inputSize / kSmallestEntry + kSlackEntries), bytes_(kBytesPerInputByte * inputSize + kSlackBytes) {}

    // False, and nothing left from then on, when the budget cannot cover `count` more.
    bool SpendEntries(std::uint64_t count) { return spend(entries_, count); }
    bool SpendBytes(std::uint64_t count) { return spend(bytes_, count); }

private:
    static constexpr std::uint64_t kSmallestEntry = 8;  // a resource directory entry
    static constexpr std::uint64_t kSlackEntries = 64;
    // Blocks may be shared now and then (two icons naming one image), never wholesale.
    static constexpr std::uint64_t kBytesPerInputByte = 4;
    static constexpr std::uint64_t kSlackBytes = 1 << 20;

    static bool spend(std::uint64_t& left, std::uint64_t count) {
        if (count > left) {
            left = 0;
            return false;
        }
        left -= count;
        return true;
    }

    std::uint64_t entries_;
    std::uint64_t bytes_;
};

}  // namespace glyphary
