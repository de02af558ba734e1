#pragma once
// Published library packages (.spl): a title, a collector's name, a description and one entry
// per library (category, name, collector, icon count, file name, size), followed by one
// compressed stream holding the libraries one after the other. Read only. Texts are GBK bytes
// as the package holds them.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ByteReader.h"

namespace glyphary {

struct TPublishLibraryItem {
    std::string Category;  // folder path with "\" separators, optionally starting with one
    std::string Name;
    std::string Collector;
    std::string FileName;  // only its last component is meaningful
    std::int32_t IconCount = 0;
    std::int32_t Size = 0;  // bytes of the library in the decompressed stream
};

class TPublishIconLibrary {
public:
    static constexpr int kVersion = 35;

    explicit TPublishIconLibrary(std::string fileName) : fileName_(std::move(fileName)) {}

    // Empties the entries, reads and checks the header; `headerSize` is where the compressed
    // stream starts. False with LastError set.
    bool ReadHeader(std::uint64_t& headerSize);
    // The same over the package's bytes in memory.
    bool ReadHeaderFromData(ByteView data, std::uint64_t& headerSize);

    int Count() const { return static_cast<int>(items_.size()); }
    const TPublishLibraryItem& Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    // The sum of the entries' sizes: the length of the decompressed stream.
    std::int64_t TotalSize() const;

    const std::string& FileName() const { return fileName_; }
    const std::string& Title() const { return title_; }
    int Version() const { return version_; }
    const std::string& Collector() const { return collector_; }
    const std::string& Description() const { return description_; }
    const std::string& LastError() const { return lastError_; }

private:
    template <typename Reader>
    bool Parse(Reader& read, std::uint64_t& headerSize);

    std::string fileName_;
    std::string title_;
    int version_ = 0;
    std::string collector_;
    std::string description_;
    std::vector<TPublishLibraryItem> items_;
    std::string lastError_;
};

}  // namespace glyphary
