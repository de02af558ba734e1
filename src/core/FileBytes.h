#pragma once
// A whole file read into memory, shared by everything made from it (the image blocks of a
// library point into it instead of copying). By default nothing is mapped from the file itself,
// so the bytes never change or vanish when another program rewrites the file while icons made
// from it live on. A short-lived process may map large files instead, so that it reads only
// the pages it looks at.
#include <memory>
#include <string>

#include "ByteReader.h"

namespace glyphary {

class FileBytes {
public:
    // Nothing, with the platform's text in `error`, when the file cannot be read.
    static std::shared_ptr<const FileBytes> Read(const std::string& path, std::string& error);
    // For the whole process: map large files rather than read them.
    static void MapLargeFiles(bool map);

    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    ByteView bytes() const { return {data_, size_}; }

private:
    FileBytes() = default;

    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    bool mapped_ = false;  // a mapping (of the file, or anonymous) rather than the heap
};

}  // namespace glyphary
