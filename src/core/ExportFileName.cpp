/*
 * Builds file names for exported icons inside a folder it creates on demand. The stem is the
 * icon's name filtered to permitted characters or, failing that, a prefix and serial. A single
 * image adds its size and depth, and a numeric suffix is added until the name is free.
 */
#include <sys/stat.h>

#include <cstring>

#include "Icon.h"
#include "IconFormatNames.h"
#include "Text.h"

namespace glyphary {

namespace {

bool exists(const std::string& path) {
    struct stat st {};
    // lstat is used, so a dangling symbolic link still counts as taken.
    return ::lstat(path.c_str(), &st) == 0;
}

// Only printable ASCII survives, and none of the characters file systems and shells refuse.
std::string fileNameCharacters(std::string_view name) {
    std::string out;
    for (unsigned char c : name)
        if (c >= 0x21 && c <= 0x7E && !std::strchr("\\/:*?'\"<>|", c)) out.push_back(static_cast<char>(c));
    return out;
}

}  // namespace

void CreateDirectoryChain(const std::string& path) {
    // Creates every prefix that ends at a '/' or at the end of the path. Starting at index 1 skips
    // an absolute path's root, and mkdir failures are ignored.
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            std::string prefix = path.substr(0, i);
            if (!exists(prefix)) ::mkdir(prefix.c_str(), 0777);
        }
    }
}

std::string MakeExportFileName(const TKvIcon& icon, const std::string& folder, const std::string& prefix,
                               int imageIndex, int serial, const std::string& extension) {
    return MakeExportFileName(icon.Name(), icon, folder, prefix, imageIndex, serial, extension, false);
}

std::string MakeExportFileName(std::string_view name, const TKvIcon& icon, const std::string& folder,
                               const std::string& prefix, int imageIndex, int serial, const std::string& extension,
                               bool replace) {
    std::string base = folder;
    if (base.empty() || base.back() != '/') base += '/';
    if (!exists(folder)) CreateDirectoryChain(folder);
    std::string ext = extension;
    if (ext.empty() || ext.front() != '.') ext.insert(ext.begin(), '.');

    // A blank name, or one with no permitted character left, falls back to prefix plus serial:
    // prefix "icon" with serial 7 gives icon7.
    std::string filtered = trimText(name).empty() ? std::string() : fileNameCharacters(name);
    std::string stem = base + (filtered.empty() ? prefix + std::to_string(serial) : filtered);
    // An index outside the image range means the whole icon. A valid one appends, for example,
    // _32_32_ and the depth's name.
    const bool oneImage = imageIndex >= 0 && imageIndex < icon.ImageCount();
    if (oneImage) {
        ImageFormat f = icon.Format(imageIndex);
        stem += "_" + std::to_string(f.width) + "_" + std::to_string(f.height) + "_" + BitCountName(f.bitCount);
    }
    std::string candidate = stem + ext;
    // An existing file may be reused only for a whole, named icon; otherwise _1, _2 and so on are
    // tried until a name is unused.
    if (replace && !oneImage && !filtered.empty()) return candidate;
    for (int n = 1; exists(candidate); ++n) candidate = stem + "_" + std::to_string(n) + ext;
    return candidate;
}

}  // namespace glyphary
