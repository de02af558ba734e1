/*
 * Two file-system helpers: one checks whether a folder already holds an entry whose name matches
 * ignoring case, and one renames without overwriting. When renameat2 does not support its
 * no-replace flag, the rename falls back to a hard link followed by an unlink.
 */
#include "FileNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "Text.h"

namespace glyphary {

bool existsIgnoringCase(const std::string& folder, const std::string& name, const std::string& except) {
    // An empty folder means the current directory. A folder that cannot be opened counts as
    // holding no match.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    if (!dir) return false;
    while (const dirent* entry = ::readdir(dir.get()))
        if (sameTextIgnoringCase(entry->d_name, name) && entry->d_name != except) return true;
    return false;
}

bool renameWithoutReplacing(const std::string& from, const std::string& to, std::string& error) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // File systems without the flag: a hard link fails on an existing target as well.
    if (errno == EINVAL || errno == ENOSYS) {
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            return true;
        }
    }
    error = std::strerror(errno);
    return false;
}

}  // namespace glyphary
