#pragma once
// Library discovery: walks a folder tree for .icl files and inserts the ones the catalogue
// does not list yet into a chosen catalogue folder.
#include <string>

#include "Catalogue.h"

namespace glyphary {

struct TDiscoveryCounts {
    int Found = 0;    // .icl entries met
    int Already = 0;  // of those, listed already
    int Added = 0;    // of those, inserted
};

class TDiscoveryObserver {
public:
    virtual ~TDiscoveryObserver() = default;
    virtual void ShowFolder(const std::string& /*folder*/) {}
    virtual void ShowCounts(const TDiscoveryCounts& /*counts*/) {}
    // Lets pending work run; true when a stop was requested.
    virtual bool StopRequested() { return false; }
};

// Walks `folder` (and, with `includeSubfolders`, every plain subfolder, depth first) and adds
// new libraries to the catalogue folder `targetFolderPath` (as AddLibraryToFolder takes it).
// A folder met again (a bind mount showing it below itself) is not entered again.
TDiscoveryCounts DiscoverLibraries(TLibraryCatalogue& catalogue, const std::string& folder, bool includeSubfolders,
                                   const std::string& targetFolderPath, TDiscoveryObserver& observer);
// The closing message with the three counts.
std::string DiscoveryMessage(const TDiscoveryCounts& counts);

}  // namespace glyphary
