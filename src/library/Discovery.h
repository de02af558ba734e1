#pragma once
// Library discovery: walks a folder tree for .icl files and inserts the ones the catalogue
// does not list yet into a chosen catalogue folder.
#include <functional>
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
// The walk alone, touching no catalogue, so that it can run on a worker thread while the
// catalogue stays with its owner: `found` receives each library's path in walk order.
void FindLibraryFiles(const std::string& folder, bool includeSubfolders, TDiscoveryObserver& observer,
                      const std::function<void(const std::string&)>& found);
// Counts one library the walk found: listed already, or added to `targetFolderPath`.
void CountFoundLibrary(TLibraryCatalogue& catalogue, const std::string& path, const std::string& targetFolderPath,
                       TDiscoveryCounts& counts);
// The closing message with the three counts.
std::string DiscoveryMessage(const TDiscoveryCounts& counts);

}  // namespace glyphary
