#include "IconResource.h"

#include <cstdlib>

namespace glyphary {

int findBestImage(const TIconResource& store, int width, int height, int bitCount) {
    int best = 0, nearest = 0;
    std::uint32_t bestDepth = 0;
    std::int64_t smallestDifference = 99999;
    const std::int64_t target = static_cast<std::int64_t>(width) * height;
    for (std::size_t i = 0; i < store.entries.size(); ++i) {
        const TIconImageEntry& e = store.entries[i];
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
    return bestDepth == 0 ? nearest : best;
}

}  // namespace glyphary
