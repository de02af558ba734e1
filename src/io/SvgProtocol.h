#pragma once
// What the SVG drawing process (glyphary-svg) and its caller agree on: limits, the size request
// on its command line and the images it writes back.
#include <charconv>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace glyphary::svgproto {

// Documents beyond this (after decompression) are refused unread.
inline constexpr std::size_t kMaxDocumentBytes = 32u << 20;
// Every image drawn is at most this wide and high.
inline constexpr int kMaxSide = 1024;
inline constexpr int kMaxImages = 64;
inline constexpr int kCpuSeconds = 10;
inline constexpr unsigned long kMemoryBytes = 2048ul << 20;
inline constexpr int kExitDamaged = 2;

// "natural:MAX" or "WxH[,WxH...]", every side 1..kMaxSide, at most kMaxImages sizes.
inline bool parseSizeRequest(std::string_view text, std::vector<std::pair<int, int>>& sizes, int& naturalLimit) {
    sizes.clear();
    naturalLimit = 0;
    auto number = [](std::string_view t, int& value) {
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
        return ec == std::errc() && end == t.data() + t.size() && value >= 1 && value <= kMaxSide;
    };
    if (text.starts_with("natural:")) return number(text.substr(8), naturalLimit);
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        const std::size_t x = item.find('x');
        int w = 0, h = 0;
        if (x == std::string_view::npos || !number(item.substr(0, x), w) || !number(item.substr(x + 1), h))
            return false;
        sizes.emplace_back(w, h);
        if (static_cast<int>(sizes.size()) > kMaxImages) return false;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return !sizes.empty();
}

}  // namespace glyphary::svgproto
