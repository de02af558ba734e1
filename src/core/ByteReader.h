#pragma once
// Bounds-checked little-endian access to untrusted bytes. Every parser reads through this:
// offsets and sizes are checked in 64-bit arithmetic before any access, and a failed read
// never touches memory outside the span.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace glyphary {

using ByteView = std::span<const std::uint8_t>;

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(ByteView data) : data_(data) {}

    std::size_t size() const { return data_.size(); }
    ByteView data() const { return data_; }

    bool has(std::uint64_t offset, std::uint64_t count) const {
        return offset <= data_.size() && count <= data_.size() - offset;
    }
    std::optional<std::uint8_t> u8(std::uint64_t offset) const {
        if (!has(offset, 1)) return std::nullopt;
        return data_[offset];
    }
    std::optional<std::uint16_t> u16(std::uint64_t offset) const {
        if (!has(offset, 2)) return std::nullopt;
        return static_cast<std::uint16_t>(data_[offset] | (data_[offset + 1] << 8));
    }
    std::optional<std::uint32_t> u32(std::uint64_t offset) const {
        if (!has(offset, 4)) return std::nullopt;
        return static_cast<std::uint32_t>(data_[offset]) | (static_cast<std::uint32_t>(data_[offset + 1]) << 8) |
               (static_cast<std::uint32_t>(data_[offset + 2]) << 16) |
               (static_cast<std::uint32_t>(data_[offset + 3]) << 24);
    }
    std::optional<std::int32_t> i32(std::uint64_t offset) const {
        auto v = u32(offset);
        if (!v) return std::nullopt;
        return static_cast<std::int32_t>(*v);
    }
    std::optional<std::uint64_t> u64(std::uint64_t offset) const {
        auto lo = u32(offset), hi = u32(offset + 4);
        if (!lo || !hi) return std::nullopt;
        return static_cast<std::uint64_t>(*lo) | (static_cast<std::uint64_t>(*hi) << 32);
    }
    // The bytes [offset, offset+count), or nothing when they are not all inside.
    std::optional<ByteView> slice(std::uint64_t offset, std::uint64_t count) const {
        if (!has(offset, count)) return std::nullopt;
        return data_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
    }

private:
    ByteView data_;
};

// Little-endian writers for building file images in memory.
inline void putU8(std::uint8_t* p, std::uint8_t v) { p[0] = v; }
inline void putU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void putU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace glyphary

namespace glyphary {

// A read position over untrusted bytes, for formats read front to back. A read that would pass
// the end fails and leaves the position at the end.
class ByteCursor {
public:
    explicit ByteCursor(ByteView data) : reader_(data) {}
    std::uint64_t position() const { return pos_; }
    bool atEnd() const { return pos_ >= reader_.size(); }

    std::optional<std::uint8_t> u8() { return advance(reader_.u8(pos_), 1); }
    std::optional<std::uint16_t> u16() { return advance(reader_.u16(pos_), 2); }
    std::optional<std::uint32_t> u32() { return advance(reader_.u32(pos_), 4); }
    std::optional<ByteView> bytes(std::uint64_t count) { return advance(reader_.slice(pos_, count), count); }

private:
    template <typename T>
    std::optional<T> advance(std::optional<T> value, std::uint64_t count) {
        pos_ = value ? pos_ + count : reader_.size();
        return value;
    }

    ByteReader reader_;
    std::uint64_t pos_ = 0;
};

}  // namespace glyphary
