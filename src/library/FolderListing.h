#pragma once
// Listing one folder for the walks that look for icon files and libraries. Entries carry the
// classic attributes as this system maps them: hidden is a name starting with ".", read-only
// is a mode without any write bit, and anything that is neither a plain file nor a folder
// (links, devices, pipes, sockets) is "other" and never entered or read.
#include <string>
#include <vector>

namespace glyphary {

struct TFolderEntry {
    std::string Name;
    bool Directory = false;
    bool Hidden = false;
    bool ReadOnly = false;
    bool Other = false;

    // A folder with no further attribute: the only kind the walks enter.
    bool PlainDirectory() const { return Directory && !Hidden && !ReadOnly && !Other; }
};

// The entries of `folder` without "." and "..", sorted by name ignoring ASCII case (so a walk
// visits them in the same order every time). False when the folder cannot be listed.
bool ListFolder(const std::string& folder, std::vector<TFolderEntry>& entries);
// `folder` with a trailing "/".
std::string withTrailingSlash(std::string folder);

}  // namespace glyphary
