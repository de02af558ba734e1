/*
 * Splits "/"-separated paths into folder, name and extension purely as text. It also compares
 * folder paths, and asks the file system through stat only when two paths differ in letter case
 * alone.
 */
#include "PathNames.h"

#include <sys/stat.h>

#include "Text.h"

namespace glyphary {

namespace {

bool folderIdentity(std::string_view path, struct stat& st) {
    return ::stat(std::string(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string folderOf(std::string_view path) {
    std::size_t slash = path.rfind('/');
    // "a/b.c" gives "a/"; "b.c" gives "".
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string nameOf(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string nameWithoutExtension(std::string_view path) {
    std::string name = nameOf(path);
    std::size_t dot = name.rfind('.');
    // ".profile" stays whole; "x.tar.gz" gives "x.tar".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string extensionOf(std::string_view path) {
    std::string name = nameOf(path);
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot + 1);
}

bool SameFolderPath(std::string_view a, std::string_view b) {
    if (a == b) return true;
    if (!sameTextIgnoringCase(a, b)) return false;
    struct stat first {
    }, second{};
    // When either path is not an existing folder, the match ignoring case stands; when both are,
    // the device and inode decide.
    if (!folderIdentity(a, first) || !folderIdentity(b, second)) return true;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace glyphary
