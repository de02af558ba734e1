#pragma once
// The image store of one icon: its images in insertion order, each an image block in the icon
// image layout (or PNG), with the format read from the block when it was added.
#include <cstdint>
#include <memory>
#include <vector>

#include "ByteReader.h"

namespace glyphary {

// The bytes of one image block. A block either owns its bytes or is a slice of a buffer it
// shares (the file a library was read from, or another icon's block after a copy); it takes a
// private copy the first time it is changed.
class TImageBlock {
public:
    TImageBlock() = default;
    explicit TImageBlock(std::vector<std::uint8_t> bytes);
    // `owner` keeps the bytes of `slice` alive.
    TImageBlock(std::shared_ptr<const void> owner, ByteView slice) : owner_(std::move(owner)), view_(slice) {}

    ByteView bytes() const { return view_; }
    std::size_t size() const { return view_.size(); }
    // Writable bytes of this block alone.
    std::uint8_t* mutableBytes();
    bool operator==(const TImageBlock& other) const;

private:
    std::shared_ptr<const void> owner_;
    ByteView view_;
    bool exclusive_ = false;  // owner_ is a vector made for this block alone
};

struct TIconImageEntry {
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;  // not doubled
    std::uint32_t Depth = 0;   // bits per pixel
    TImageBlock Data;

    std::uint32_t DataSize() const { return static_cast<std::uint32_t>(Data.size()); }
    ByteView bytes() const { return Data.bytes(); }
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
