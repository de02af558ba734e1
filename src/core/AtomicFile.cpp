#include "AtomicFile.h"

#include "RegularFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "PathNames.h"

namespace glyphary {

namespace {

bool writeAll(int fd, ByteView bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

int createUniqueFile(std::string& name, unsigned mode) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr std::size_t kRandom = 6;
    if (name.size() < kRandom || name.compare(name.size() - kRandom, kRandom, "XXXXXX") != 0) {
        errno = EINVAL;
        return -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[kRandom];
        // The name only has to be free, not secret: the clock will do when no random bytes come.
        if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
            auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
            for (unsigned char& byte : random) byte = static_cast<unsigned char>((ticks >>= 5) + attempt);
        }
        for (std::size_t i = 0; i < kRandom; ++i)
            name[name.size() - kRandom + i] = kLetters[random[i] % (sizeof kLetters - 1)];
        int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

namespace {

// Writes a new file through `write` beside `path`, then renames it over `path`.
bool replaceFileAtomically(const std::string& path, const std::function<bool(int)>& write, std::string& error,
                           unsigned newFileMode) {
    const std::string folder = folderOf(path);
    // A replacement keeps the old file's permissions, given once the file is written so that it
    // is private until then; a new file gets its mode less the umask from the kernel.
    struct stat st {};
    const bool replacing = ::stat(path.c_str(), &st) == 0;
    std::string name = (folder.empty() ? "./" : folder) + "." + nameOf(path) + ".XXXXXX";
    int fd = createUniqueFile(name, replacing ? 0600 : newFileMode);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The data must be on disk before it replaces an old file; a new file has nothing to lose,
    // and exporting hundreds of icons would otherwise wait for the disk hundreds of times.
    bool ok = write(fd) && (!replacing || (::fchmod(fd, st.st_mode & 07777) == 0 && ::fsync(fd) == 0));
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(name.c_str(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(name.c_str());
        error = std::strerror(savedErrno);
    }
    return ok;
}

}  // namespace

bool writeFileAtomically(const std::string& path, ByteView bytes, std::string& error, unsigned newFileMode) {
    return replaceFileAtomically(
        path, [bytes](int fd) { return writeAll(fd, bytes); }, error, newFileMode);
}

bool copyFileAtomically(const std::string& from, const std::string& to, std::string& error) {
    const int source = OpenRegularFile(from);
    if (source < 0) {
        error = std::strerror(errno);
        return false;
    }
    const bool ok = replaceFileAtomically(
        to,
        [source](int fd) {
            std::uint8_t buffer[1 << 16];
            for (;;) {
                const ssize_t n = ::read(source, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) return n == 0;
                if (!writeAll(fd, ByteView(buffer, static_cast<std::size_t>(n)))) return false;
            }
        },
        error, 0666);
    ::close(source);
    return ok;
}

}  // namespace glyphary
