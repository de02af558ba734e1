#pragma once
// The image store of one icon: its images in insertion order, each an owned image block in the
// icon image layout (or PNG), with the format read from the block when it was added.
#include <cstdint>
#include <vector>

#include "ByteReader.h"

namespace glyphary {

struct TIconImageEntry {
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;  // not doubled
    std::uint32_t Depth = 0;   // bits per pixel
    std::vector<std::uint8_t> Data;

    std::uint32_t DataSize() const { return static_cast<std::uint32_t>(Data.size()); }
    ByteView bytes() const { return {Data.data(), Data.size()}; }
};

struct TIconResource {
    std::vector<TIconImageEntry> entries;
    std::uint32_t Count() const { return static_cast<std::uint32_t>(entries.size()); }
};

// The image that best fits the request: exact size and depth at once; else the exact size with
// the highest depth (first of equals); else the image whose area is nearest (first of equals);
// 0 for an empty store.
int findBestImage(const TIconResource& store, int width, int height, int bitCount);

}  // namespace glyphary
