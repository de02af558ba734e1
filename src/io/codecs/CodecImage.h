#pragma once
// What the codecs of our own exchange with the image bridge: one or more frames of straight
// RGBA pixels, each with the depth it was stored at and, for animations, where and how long
// it shows.
#include <string>
#include <vector>

#include "core/ByteReader.h"
#include "core/RgbaImage.h"

namespace glyphary::codecs {

struct CodecFrame {
    RgbaImage image;
    int bitCount = 24;  // depth as stored: 1, 4, 8, 16, 24 or 32
    int left = 0, top = 0;
    int delayMs = 0;
    int disposal = 0;
};

struct CodecImage {
    std::vector<CodecFrame> frames;  // the main image first; empty after a failed read
    std::vector<int> playOrder;      // frame numbers in showing order; empty = natural order
};

// The largest width or height any codec decodes; bounds every allocation.
constexpr int kMaxCodecSide = 16384;
// The most pixels one frame may have (width x height), and the most frames per file.
constexpr std::uint64_t kMaxCodecPixels = 64ull << 20;
constexpr std::size_t kMaxCodecFrames = 4096;

}  // namespace glyphary::codecs
