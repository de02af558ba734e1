#include "FileBytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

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
    if (mapped_) ::munmap(data_, capacity_);
    else std::free(data_);
}

std::shared_ptr<const FileBytes> FileBytes::Read(const std::string& path, std::string& error) {
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        error = std::strerror(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        return nullptr;
    }
    std::shared_ptr<FileBytes> result(new FileBytes);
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

}  // namespace glyphary
