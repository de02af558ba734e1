/*
 * Opens a file read-only and exposes its whole contents as one byte view. Files up to 64 KiB are
 * copied into a heap buffer with read, and larger ones are mapped privately. An empty file leaves
 * a null view that still counts as open. close releases whichever of the two is held, and the
 * destructor and both move operations go through it, so each object owns at most one buffer or
 * mapping.
 */
#include "MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace glyphary {

namespace {
constexpr std::size_t kReadLimit = 64 << 10;
}

// The members are default-initialised first, so the close inside the move assignment has nothing
// to release.
MappedFile::MappedFile(MappedFile&& other) noexcept { *this = std::move(other); }

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        close();
        buffer_ = std::move(other.buffer_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapped_ = std::exchange(other.mapped_, false);
        open_ = std::exchange(other.open_, false);
    }
    return *this;
}

MappedFile::~MappedFile() { close(); }

bool MappedFile::open(const std::string& path, std::string& error) {
    close();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // When fstat fails, st stays zeroed, so the directory test is false and errno is reported;
        // a non-regular file with errno 0 reports EINVAL.
        error = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : std::strerror(errno ? errno : EINVAL);
        ::close(fd);
        return false;
    }
    size_ = static_cast<std::size_t>(st.st_size);
    if (size_ > 0 && size_ <= kReadLimit) {
        buffer_.reset(new std::uint8_t[size_]);
        std::size_t done = 0;
        while (done < size_) {
            ssize_t n = ::read(fd, buffer_.get() + done, size_ - done);
            // A read interrupted by a signal is simply retried.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = std::strerror(errno);
                ::close(fd);
                // Frees the buffer and resets the size, so the object is left closed.
                close();
                return false;
            }
            if (n == 0) break;  // the file shrank while being read: keep what is there
            done += static_cast<std::size_t>(n);
        }
        // The view covers only the bytes actually read.
        size_ = done;
        data_ = buffer_.get();
    } else if (size_ > 0) {
        void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
        if (p == MAP_FAILED) {
            error = std::strerror(errno);
            ::close(fd);
            // Resets the size from st_size, so the object matches a closed one.
            size_ = 0;
            return false;
        }
        data_ = static_cast<const std::uint8_t*>(p);
        mapped_ = true;
    }
    ::close(fd);
    open_ = true;
    return true;
}

void MappedFile::close() {
    if (mapped_) ::munmap(const_cast<std::uint8_t*>(data_), size_);
    buffer_.reset();
    mapped_ = false;
    data_ = nullptr;
    size_ = 0;
    open_ = false;
}

}  // namespace glyphary
