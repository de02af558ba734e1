#pragma once
// A whole file read into memory, shared by everything made from it (the image blocks of a
// library point into it instead of copying). By default nothing is mapped from the file itself,
// so the bytes never change or vanish when another program rewrites the file while icons made
// from it live on. A short-lived process may map large files instead, so that it reads only
// the pages it looks at.
#include <memory>
#include <string>
#include <vector>

#include "ByteReader.h"
#include "EngineText.h"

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
    friend class TPagedFile;
    FileBytes() = default;
    // Zeroed memory for a file of `size` bytes that a TPagedFile fills; nothing when there is
    // not enough.
    static std::shared_ptr<FileBytes> Blank(std::size_t size);

    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    bool mapped_ = false;  // a mapping (of the file, or anonymous) rather than the heap
};

// A file read into private memory part by part, so that a reader can show the first part of a
// large file before the rest has arrived. Memory for the whole file is set aside at once and
// filled where asked, in pages; each page is read whole, once, before anything looks at it, so
// bytes handed out never change afterwards. Nothing is mapped from the file: another program
// that shortens or rewrites it while it is read makes the read fail, never the process crash.
// One thread at a time may use an object; the bytes of pages read may be shared with others.
class TPagedFile {
public:
    static constexpr std::uint64_t kPageSize = 64 << 10;

    TPagedFile() = default;
    TPagedFile(const TPagedFile&) = delete;
    TPagedFile& operator=(const TPagedFile&) = delete;
    ~TPagedFile();

    // Opens the file and sets memory aside for all of it; nothing is read yet. False with the
    // platform's text in LastError.
    bool Open(const std::string& path);
    // Releases the descriptor; the pages read stay with File().
    void Close();
    // Reads the pages of [offset, offset + count) inside the file that are not read yet. Each
    // read goes on over missing pages to at least ReadAhead bytes, to save calls. False once
    // the file turned out shorter than it was or could not be read (and from then on).
    bool Need(std::uint64_t offset, std::uint64_t count) {
        // Most requests are a few bytes of a page read before.
        const std::uint64_t page = offset / kPageSize;
        if (offset < size_ && count != 0 && count <= kPageSize && (offset + count - 1) / kPageSize == page &&
            present_[static_cast<std::size_t>(page)] && lastError_.empty())
            return true;
        return needPages(offset, count);
    }
    // False, and failed from then on, when another program has changed the file since it was
    // opened (size or modification time). The descriptor keeps the contents of a file replaced
    // under its name, so only changes in place matter.
    bool CheckUnchanged();
    void SetReadAhead(std::uint64_t bytes) { readAhead_ = bytes; }

    bool Failed() const { return !lastError_.empty(); }
    const std::string& LastError() const { return lastError_; }
    // The whole file's extent: pages not read yet hold zeros.
    ByteView bytes() const { return file_ ? file_->bytes() : ByteView{}; }
    std::uint64_t Size() const { return size_; }
    std::uint64_t BytesRead() const { return bytesRead_; }
    // The owner of the bytes, for slices that outlive the reading.
    std::shared_ptr<const FileBytes> File() const { return file_; }

private:
    bool needPages(std::uint64_t offset, std::uint64_t count);
    bool readPages(std::uint64_t first, std::uint64_t last);
    bool fail(std::string text);

    std::shared_ptr<FileBytes> file_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::int64_t mtimeSeconds_ = 0, mtimeNanoseconds_ = 0;
    std::vector<bool> present_;  // per page
    std::uint64_t readAhead_ = 0;
    std::uint64_t bytesRead_ = 0;
    std::string lastError_;
};

// The failures of a file read in parts while another program changes it, as written.
inline constexpr const char* kFileCutShort = ENGINE_TEXT_NOOP("engine", "文件在读取过程中被其他程序截短了");
inline constexpr const char* kFileChanged = ENGINE_TEXT_NOOP("engine", "文件在读取过程中被其他程序修改了");

}  // namespace glyphary
