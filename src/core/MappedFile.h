#pragma once
// A whole file mapped read-only; empty files map to an empty view.
#include <string>

#include "ByteReader.h"

namespace glyphary {

class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    ~MappedFile();

    // False with the platform's text in `error` when the file cannot be opened or mapped.
    bool open(const std::string& path, std::string& error);
    void close();
    ByteView bytes() const { return {data_, size_}; }
    bool isOpen() const { return open_; }

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    bool open_ = false;
};

}  // namespace glyphary
