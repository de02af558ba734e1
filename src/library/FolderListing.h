#pragma once
// Listing one folder for the walks that look for icon files and libraries. Entries carry the
// classic attributes as this system maps them: hidden is a name starting with ".", read-only
// is the immutable flag (an attribute of the folder itself; missing write permission is not,
// or read-only media and shared trees could not be walked at all), and anything that is
// neither a plain file nor a folder (links, devices, pipes, sockets) is "other" and never
// entered or read.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace glyphary {

struct TFolderEntry {
    std::string Name;
    bool Directory = false;
    bool Hidden = false;
    bool ReadOnly = false;  // folders only
    bool Other = false;

    // A folder with no further attribute: the only kind the walks enter.
    bool PlainDirectory() const { return Directory && !Hidden && !ReadOnly && !Other; }
};

// The entries of `folder` without "." and "..", sorted by name ignoring ASCII case (so a walk
// visits them in the same order every time). False when the folder cannot be listed.
bool ListFolder(const std::string& folder, std::vector<TFolderEntry>& entries);
// The folders a walk has entered, known by device and inode: a bind mount can show a folder
// again below itself, and a walk that went in would go round until the path grew too long.
class TEnteredFolders {
public:
    // False when `folder` is one entered before; otherwise it counts as entered from now on.
    // A folder that cannot be looked at is let through: its listing fails as it would have.
    bool Enter(const std::string& folder);

private:
    std::set<std::pair<std::uint64_t, std::uint64_t>> entered_;
};

// `folder` with a trailing "/".
std::string withTrailingSlash(std::string folder);

}  // namespace glyphary
