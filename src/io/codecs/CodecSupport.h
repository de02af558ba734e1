#pragma once
// What every codec of our own shares: the bridge's error texts, big-endian access for the
// formats born on big-endian machines, and the size check that comes before any allocation.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/EngineText.h"
#include "io/codecs/CodecImage.h"

namespace glyphary::codecs {

inline constexpr const char* kDamagedData = ENGINE_TEXT_NOOP("engine", "图像数据已经被破坏.");
inline constexpr const char* kNotAnImage = ENGINE_TEXT_NOOP("engine", "这个文件不是图像文件.");
inline constexpr const char* kUnsupportedFormat = ENGINE_TEXT_NOOP("engine", "不支持这种文件格式.");

// Sets `error` to the text translated and gives false, so that a failing read is one line.
inline bool fail(std::string& error, const char* text) {
    error = EngineText("engine", text);
    return false;
}

std::optional<std::uint16_t> beU16(const ByteReader& r, std::uint64_t offset);
std::optional<std::uint32_t> beU32(const ByteReader& r, std::uint64_t offset);
std::optional<std::uint16_t> beU16(ByteCursor& c);

void appendBe16(std::vector<std::uint8_t>& out, std::uint16_t v);
void appendBe32(std::vector<std::uint8_t>& out, std::uint32_t v);
void appendLe16(std::vector<std::uint8_t>& out, std::uint16_t v);
void appendLe32(std::vector<std::uint8_t>& out, std::uint32_t v);

// True when a width x height frame is within the codec limits (both sides at least 1).
bool frameSizeAllowed(std::int64_t width, std::int64_t height);

// A transparent black frame of the given size; the size must have passed frameSizeAllowed.
CodecFrame makeFrame(int width, int height, int bitCount);

}  // namespace glyphary::codecs
