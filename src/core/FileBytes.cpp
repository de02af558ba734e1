/*
 * Owns file contents in one of three forms: a private read-only mapping of the file when
 * MapLargeFiles is on, or otherwise a populated anonymous mapping or a heap block filled by read.
 * TPagedFile instead takes zeroed anonymous memory from Blank and fills 64 KiB pages on demand
 * with pread, flagging each page once read and reading ahead over missing ones. It keeps the first
 * error, after which every call fails.
 */
#include "FileBytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "EngineText.h"
#include "RegularFile.h"

namespace glyphary {

namespace {

// Above this, the buffer is an anonymous mapping populated in one step: a big library would
// otherwise take one page fault per 4 KiB as it is read.
constexpr std::size_t kMapThreshold = 256 << 10;

std::atomic<bool> mapLargeFiles{false};

struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

void FileBytes::MapLargeFiles(bool map) { mapLargeFiles = map; }

FileBytes::~FileBytes() {
    if (mapped_)
        ::munmap(data_, capacity_);
    else
        std::free(data_);
}

std::shared_ptr<const FileBytes> FileBytes::Read(const std::string& path, std::string& error) {
    struct stat st {};
    FileDescriptor file{OpenRegularFile(path, &st)};
    if (file.fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    std::shared_ptr<FileBytes> result(new FileBytes);
    // Large files go through read into anonymous memory unless mapping was asked for. An empty
    // file gets no buffer, and its bytes() view is empty.
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    if (size >= kMapThreshold && mapLargeFiles) {
        void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.fd, 0);
        if (p == MAP_FAILED) {
            error = std::strerror(errno);
            return nullptr;
        }
        result->data_ = static_cast<std::uint8_t*>(p);
        result->size_ = result->capacity_ = size;
        result->mapped_ = true;
        return result;
    }
    if (size >= kMapThreshold) {
        void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (p == MAP_FAILED) {
            error = std::strerror(errno);
            return nullptr;
        }
        result->data_ = static_cast<std::uint8_t*>(p);
        result->mapped_ = true;
    } else if (size > 0) {
        result->data_ = static_cast<std::uint8_t*>(std::malloc(size));
        if (!result->data_) {
            error = std::strerror(ENOMEM);
            return nullptr;
        }
    }
    // capacity_ is the allocation's size; it stays as allocated even when fewer bytes arrive.
    result->capacity_ = size;
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::read(file.fd, result->data_ + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            return nullptr;
        }
        if (n == 0) break;  // the file shrank while being read: keep what is there
        done += static_cast<std::size_t>(n);
    }
    result->size_ = done;
    return result;
}

std::shared_ptr<FileBytes> FileBytes::Blank(std::size_t size) {
    std::shared_ptr<FileBytes> result(new FileBytes);
    if (size == 0) return result;
    // An anonymous mapping costs nothing until written: pages never read stay unallocated.
    void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // Failure yields nullptr, which Open reports as out of memory.
    if (p == MAP_FAILED) return nullptr;
    result->data_ = static_cast<std::uint8_t*>(p);
    result->size_ = result->capacity_ = size;
    result->mapped_ = true;
    return result;
}

TPagedFile::~TPagedFile() { Close(); }

void TPagedFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool TPagedFile::fail(std::string text) {
    // Keeps only the first error and closes the descriptor, so Failed stays true and later page
    // reads stop.
    if (lastError_.empty()) lastError_ = std::move(text);
    Close();
    return false;
}

bool TPagedFile::Open(const std::string& path) {
    Close();
    file_.reset();
    present_.clear();
    lastError_.clear();
    // Reopening resets every piece of state, so a failure from an earlier file does not carry
    // over.
    size_ = bytesRead_ = 0;
    struct stat st {};
    fd_ = OpenRegularFile(path, &st);
    if (fd_ < 0) return fail(std::strerror(errno));
    size_ = static_cast<std::uint64_t>(st.st_size);
    mtimeSeconds_ = st.st_mtim.tv_sec;
    mtimeNanoseconds_ = st.st_mtim.tv_nsec;
    // A size that does not fit size_t cannot be set aside and is reported as out of memory, like a
    // failed Blank.
    if (size_ > std::numeric_limits<std::size_t>::max() || !(file_ = FileBytes::Blank(static_cast<std::size_t>(size_))))
        return fail(std::strerror(ENOMEM));
    // One flag per page, rounded up: a file of 100000 bytes has 2 pages.
    present_.assign(static_cast<std::size_t>((size_ + kPageSize - 1) / kPageSize), false);
    return true;
}

bool TPagedFile::needPages(std::uint64_t offset, std::uint64_t count) {
    if (Failed() || !file_) return false;
    // What lies outside the file is not read here: the readers' bounds checks refuse it.
    if (offset >= size_ || count == 0) return true;
    // The request is clipped to the file, so a count running past the end reads only up to size_.
    const std::uint64_t end = offset + std::min(count, size_ - offset);
    for (std::uint64_t page = offset / kPageSize; page * kPageSize < end; ++page) {
        if (present_[static_cast<std::size_t>(page)]) continue;
        // A missing page starts a run that extends over following missing pages up to readAhead_
        // or the request's end, whichever is larger. With 256 KiB read-ahead, a 10-byte request at
        // offset 0 of a 1 MiB file reads pages 0 to 3 in one call.
        const std::uint64_t want = std::max(end, std::min(size_, page * kPageSize + readAhead_));
        std::uint64_t last = page;
        while ((last + 1) * kPageSize < want && !present_[static_cast<std::size_t>(last + 1)]) ++last;
        if (!readPages(page, last)) return false;
        page = last;
    }
    return true;
}

bool TPagedFile::readPages(std::uint64_t first, std::uint64_t last) {
    if (fd_ < 0) return fail(std::strerror(EBADF));
    const std::uint64_t start = first * kPageSize;
    // The last page of the file may be partial, so the length stops at the file size.
    const std::uint64_t length = std::min(size_, (last + 1) * kPageSize) - start;
#ifdef MADV_POPULATE_WRITE
    // Memory set up in one step rather than one fault per 4 KiB inside the read; kernels
    // without it fault as before.
    ::madvise(file_->data_ + start, static_cast<std::size_t>(length), MADV_POPULATE_WRITE);
#endif
    std::uint64_t done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd_, file_->data_ + start + done, static_cast<std::size_t>(length - done),
                                  static_cast<off_t>(start + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::strerror(errno));
        // A read of 0 bytes before the length is reached means the file has become shorter than
        // when it was opened.
        if (n == 0) return fail(EngineText("engine", kFileCutShort));
        done += static_cast<std::uint64_t>(n);
    }
    // Pages are flagged only after the whole run is read, so a failed read never leaves a partly
    // filled page flagged.
    for (std::uint64_t page = first; page <= last; ++page) present_[static_cast<std::size_t>(page)] = true;
    bytesRead_ += length;
    return true;
}

bool TPagedFile::CheckUnchanged() {
    if (Failed()) return false;
    if (fd_ < 0) return true;  // closed after the last page: nothing more comes from the file
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return fail(std::strerror(errno));
    // A smaller size is reported as truncation. Any other difference in size, or in modification
    // time down to the nanosecond, is reported as a change.
    if (static_cast<std::uint64_t>(st.st_size) < size_) return fail(EngineText("engine", kFileCutShort));
    if (static_cast<std::uint64_t>(st.st_size) != size_ || st.st_mtim.tv_sec != mtimeSeconds_ ||
        st.st_mtim.tv_nsec != mtimeNanoseconds_)
        return fail(EngineText("engine", kFileChanged));
    return true;
}

}  // namespace glyphary
