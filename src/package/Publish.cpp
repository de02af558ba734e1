/*
 * Reads the header of a published library package, either from an open file or from bytes in
 * memory, through one template parser that takes a reader functor. The parser reads 12 fixed bytes
 * of little-endian 16-bit words: title length, version, collector length, description length,
 * entry count and a word that must be zero. It then reads the three texts, and for each entry 16
 * bytes followed by four texts. Both entry points empty the entry list first and again on failure,
 * and set lastError_ when they return false.
 */
#include "Publish.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "core/EngineText.h"
#include "core/RegularFile.h"

namespace glyphary {

namespace {

std::string notAPackage() { return EngineText("engine", "此文件不是晶墨发行库, 或者需要更高版本软件支持"); }
// Texts are refused beyond this length.
constexpr std::uint16_t kMaxText = 2048;

// Little-endian: the bytes 0x34 0x12 give 0x1234.
std::uint16_t word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Reads the header front to back, from a file or from memory.
class FileReader {
public:
    explicit FileReader(std::FILE* file) : file_(file) {}
    // A short read, such as one at end of file, counts as failure, so a truncated header never
    // parses.
    bool operator()(std::uint8_t* out, std::size_t count) { return std::fread(out, 1, count, file_) == count; }

private:
    std::FILE* file_;
};

class MemoryReader {
public:
    explicit MemoryReader(ByteView data) : cursor_(data) {}
    bool operator()(std::uint8_t* out, std::size_t count) {
        auto bytes = cursor_.bytes(count);
        // The count test keeps a zero-length text from copying; it still succeeds as long as the
        // cursor allows the read.
        if (bytes && count) std::memcpy(out, bytes->data(), count);
        return bytes.has_value();
    }

private:
    ByteCursor cursor_;
};

template <typename Reader>
bool readText(Reader& read, std::uint16_t length, std::string& text) {
    // The bound caps each allocation at 2048 bytes, although a 16-bit length word could ask for up
    // to 65535.
    if (length > kMaxText) return false;
    text.resize(length);
    return read(reinterpret_cast<std::uint8_t*>(text.data()), length);
}

}  // namespace

template <typename Reader>
bool TPublishIconLibrary::Parse(Reader& read, std::uint64_t& headerSize) {
    std::uint8_t fixed[16];
    // Only 12 of the 16 bytes are needed here; the same buffer is reused for each entry's 16 fixed
    // bytes.
    if (!read(fixed, 12)) return false;
    const std::uint16_t titleLength = word(fixed), collectorLength = word(fixed + 4),
                        descriptionLength = word(fixed + 6), count = word(fixed + 8);
    version_ = word(fixed + 2);
    if (version_ != kVersion || word(fixed + 10) != 0) return false;
    if (!readText(read, titleLength, title_) || !readText(read, collectorLength, collector_) ||
        !readText(read, descriptionLength, description_))
        return false;
    // Counts the bytes consumed so far. For example, texts of 5, 3 and 0 bytes give 20; one entry
    // whose texts are 2, 4, 0 and 8 bytes then adds 30, giving 50.
    headerSize = 12u + titleLength + collectorLength + descriptionLength;
    for (int i = 0; i < count; ++i) {
        if (!read(fixed, 16)) return false;
        TPublishLibraryItem item;
        // Bytes 8..11 and 12..15 of the entry hold 32-bit values, which are cast to signed.
        item.IconCount = static_cast<std::int32_t>(ByteReader({fixed, 16}).u32(8).value());
        item.Size = static_cast<std::int32_t>(ByteReader({fixed, 16}).u32(12).value());
        // A negative size would move the following libraries' data backwards.
        if (item.Size < 0) return false;
        if (!readText(read, word(fixed), item.Category) || !readText(read, word(fixed + 2), item.Name) ||
            !readText(read, word(fixed + 4), item.Collector) || !readText(read, word(fixed + 6), item.FileName))
            return false;
        headerSize += 16u + word(fixed) + word(fixed + 2) + word(fixed + 4) + word(fixed + 6);
        items_.push_back(std::move(item));
    }
    return true;
}

bool TPublishIconLibrary::ReadHeader(std::uint64_t& headerSize) {
    // Cleared first so that entries from an earlier read never mix with this one.
    items_.clear();
    if (fileName_.empty()) {
        lastError_ = EngineText("engine", "文件名没有指定");
        return false;
    }
    const int fd = OpenRegularFile(fileName_);
    // On success fdopen takes over fd, and fclose then closes it on every return. When fdopen
    // fails, fd stays open, which is why it is closed by hand below.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(fd < 0 ? nullptr : ::fdopen(fd, "rb"), std::fclose);
    if (!file) {
        if (fd >= 0) ::close(fd);
        lastError_ = "Cannot open file: " + fileName_;
        return false;
    }
    FileReader reader(file.get());
    if (Parse(reader, headerSize)) return true;
    // Drops the entries Parse pushed before it failed.
    items_.clear();
    lastError_ = notAPackage();
    return false;
}

bool TPublishIconLibrary::ReadHeaderFromData(ByteView data, std::uint64_t& headerSize) {
    items_.clear();
    MemoryReader reader(data);
    if (Parse(reader, headerSize)) return true;
    items_.clear();
    lastError_ = notAPackage();
    return false;
}

// Parse rejects negative sizes, so the sum only grows.
std::int64_t TPublishIconLibrary::TotalSize() const {
    std::int64_t total = 0;
    for (const TPublishLibraryItem& item : items_) total += item.Size;
    return total;
}

}  // namespace glyphary
