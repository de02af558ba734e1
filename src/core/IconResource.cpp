/*
 * Implements the copy-on-write image block (a view plus a shared owner) and the best-fit image
 * search over a resource's entries.
 */
#include "IconResource.h"

#include <cstdlib>
#include <cstring>

namespace glyphary {

TImageBlock::TImageBlock(std::vector<std::uint8_t> bytes) {
    auto owned = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
    // The view is taken before the move; moving the shared_ptr leaves the vector's buffer in
    // place.
    view_ = ByteView(owned->data(), owned->size());
    owner_ = std::move(owned);
    exclusive_ = true;
}

std::uint8_t* TImageBlock::mutableBytes() {
    // Copies when the block is a slice of a shared buffer or when another block also holds its own
    // vector; afterwards the bytes belong to this block alone.
    if (!exclusive_ || owner_.use_count() != 1)
        *this = TImageBlock(std::vector<std::uint8_t>(view_.begin(), view_.end()));
    return const_cast<std::uint8_t*>(view_.data());
}

bool TImageBlock::operator==(const TImageBlock& other) const {
    // Identical pointers, as with slices of one buffer, skip the byte comparison.
    return view_.size() == other.view_.size() &&
           (view_.data() == other.view_.data() || std::memcmp(view_.data(), other.view_.data(), view_.size()) == 0);
}

int findBestImage(const TIconResource& store, int width, int height, int bitCount) {
    int best = 0, nearest = 0;
    std::uint32_t bestDepth = 0;
    // A difference of 99999 or more never counts as nearest: asking for 16x16 (area 256) when the
    // only image is 512x512 (area 262144) leaves nearest at 0.
    std::int64_t smallestDifference = 99999;
    const std::int64_t target = static_cast<std::int64_t>(width) * height;
    for (std::size_t i = 0; i < store.entries.size(); ++i) {
        const TIconImageEntry& e = store.entries[i];
        // The strict > keeps the first of equal depths; an exact depth match returns at once.
        if (static_cast<int>(e.Width) == width && static_cast<int>(e.Height) == height && e.Depth > bestDepth) {
            best = static_cast<int>(i);
            bestDepth = e.Depth;
            if (static_cast<int>(e.Depth) == bitCount) return best;
        }
        std::int64_t difference = std::llabs(static_cast<std::int64_t>(e.Width) * e.Height - target);
        if (difference < smallestDifference) {
            nearest = static_cast<int>(i);
            smallestDifference = difference;
        }
    }
    // bestDepth 0 means no exact-size image with a depth above 0 was seen.
    return bestDepth == 0 ? nearest : best;
}

}  // namespace glyphary
