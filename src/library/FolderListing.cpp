/*
 * Lists one directory into entries sorted case-insensitively by name. Each entry is classified
 * from the entry itself without following links, and directories are also checked for the
 * immutable flag. TEnteredFolders keeps a set of device and inode pairs so that a walk can refuse
 * a folder it has already entered.
 */
#include "FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace glyphary {

namespace {

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
    auto mismatch =
        std::mismatch(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return upper(x) == upper(y); });
    // When one name is a prefix of the other, the shorter one sorts first. Names equal apart from
    // case fall back to byte order, so "Abc" sorts before "abc".
    if (mismatch.first == a.end() || mismatch.second == b.end())
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    // Letters compare as uppercase, so '_' (95) sorts after every letter. For example, "ab" comes
    // before "a_", since 'B' is 66.
    return upper(*mismatch.first) < upper(*mismatch.second);
}

bool immutable(int folder, const char* name) {
    // O_NOFOLLOW means a link is never opened. Any open failure reads as not immutable.
    int fd = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    const bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL);
    ::close(fd);
    return set;
}

}  // namespace

std::string withTrailingSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

bool TEnteredFolders::Enter(const std::string& folder) {
    struct stat st {};
    // stat follows links. A path that cannot be stat'ed is let through, and its listing fails
    // later as it would have.
    if (::stat(folder.c_str(), &st) != 0) return true;
    // emplace reports false when the device and inode pair is already in the set.
    return entered_.emplace(st.st_dev, st.st_ino).second;
}

bool ListFolder(const std::string& folder, std::vector<TFolderEntry>& entries) {
    entries.clear();
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return false;
    while (const dirent* found = ::readdir(dir.get())) {
        std::string name = found->d_name;
        if (name == "." || name == "..") continue;
        TFolderEntry entry{name};
        struct stat st {};
        // An entry that cannot be stat'ed, for example one removed since readdir returned it, is
        // dropped. Because links are not followed, a link counts as Other.
        if (::fstatat(::dirfd(dir.get()), found->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        entry.Directory = S_ISDIR(st.st_mode);
        entry.Other = !entry.Directory && !S_ISREG(st.st_mode);
        entry.Hidden = name.front() == '.';
        // The ioctl is made only for directories, so plain files always have ReadOnly false.
        entry.ReadOnly = entry.Directory && immutable(::dirfd(dir.get()), found->d_name);
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(),
              [](const TFolderEntry& a, const TFolderEntry& b) { return lessIgnoringCase(a.Name, b.Name); });
    return true;
}

}  // namespace glyphary
