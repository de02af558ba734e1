#pragma once
// Marks a folder immutable (the read-only attribute of folder walks) for the life of the
// object. Needs a file system and rights that allow it; Set reports whether it worked.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

namespace testsupport {

class ImmutableFolder {
public:
    explicit ImmutableFolder(std::string path) : path_(std::move(path)) {}
    ~ImmutableFolder() {
        if (set_) Change(false);
    }
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;

    bool Set() { return set_ = Change(true); }

private:
    bool Change(bool on) {
        int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }

    std::string path_;
    bool set_ = false;
};

}  // namespace testsupport
