#pragma once
// A whole file, read-only: small files are read into memory (cheaper than mapping them),
// large ones mapped. Empty files give an empty view.
#include <memory>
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
    std::unique_ptr<std::uint8_t[]> buffer_;  // not zero-filled: it is read over at once
    const std::uint8_t* data_ = nullptr;  // into buffer_ or a mapping
    std::size_t size_ = 0;
    bool mapped_ = false;
    bool open_ = false;
};

}  // namespace glyphary
