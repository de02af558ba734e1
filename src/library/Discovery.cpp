/*
 * Walks a folder tree depth first and hands the path of every .icl file to a callback.
 * DiscoverLibraries supplies a callback that sorts each find into already listed or newly added,
 * and adds the new ones to the catalogue. A Walk object carries the state of one walk: the folders
 * entered so far and a stop flag. The observer is shown each folder entered and the counts after
 * each find, and it is asked about a stop before every entry.
 */
#include "Discovery.h"

#include "FolderListing.h"
#include "core/EngineText.h"
#include "core/IniFile.h"
#include "io/IconIO.h"

namespace glyphary {

namespace {

struct Walk {
    bool includeSubfolders;
    TDiscoveryObserver& observer;
    const std::function<void(const std::string&)>& found;
    TEnteredFolders entered;
    bool stopped = false;

    void Folder(const std::string& path) {
        if (stopped) return;
        const std::string folder = withTrailingSlash(path);
        // The check comes before ShowFolder, so a folder reached a second time is neither shown
        // nor listed.
        if (!entered.Enter(folder)) return;
        observer.ShowFolder(folder);
        std::vector<TFolderEntry> entries;
        if (!ListFolder(folder, entries)) return;
        for (const TFolderEntry& entry : entries) {
            // Once set, the stop flag is latched, so every recursion level above returns without
            // reading further entries.
            if ((stopped = stopped || observer.StopRequested())) return;
            if (entry.Other) continue;
            if (entry.PlainDirectory() && includeSubfolders) {
                Folder(folder + entry.Name);
                continue;
            }
            // The extension match ignores case, so "Old.ICL" counts too.
            if (sameTextIgnoringCase(extensionOf(entry.Name), "icl")) found(folder + entry.Name);
        }
    }
};

}  // namespace

void FindLibraryFiles(const std::string& folder, bool includeSubfolders, TDiscoveryObserver& observer,
                      const std::function<void(const std::string&)>& found) {
    Walk walk{includeSubfolders, observer, found, {}};
    // Blanks around the given folder are trimmed before the walk starts.
    walk.Folder(std::string(trimText(folder)));
}

void CountFoundLibrary(TLibraryCatalogue& catalogue, const std::string& path, const std::string& targetFolderPath,
                       TDiscoveryCounts& counts) {
    ++counts.Found;
    // Every find goes into exactly one of Already or Added, so Found always equals their sum.
    if (catalogue.FindLibrary(path)) {
        ++counts.Already;
    } else {
        ++counts.Added;
        catalogue.AddLibraryToFolder(path, targetFolderPath);
    }
}

TDiscoveryCounts DiscoverLibraries(TLibraryCatalogue& catalogue, const std::string& folder, bool includeSubfolders,
                                   const std::string& targetFolderPath, TDiscoveryObserver& observer) {
    TDiscoveryCounts counts;
    FindLibraryFiles(folder, includeSubfolders, observer, [&](const std::string& path) {
        CountFoundLibrary(catalogue, path, targetFolderPath, counts);
        // The observer sees the counts after each library, not only once at the end.
        observer.ShowCounts(counts);
    });
    return counts;
}

std::string DiscoveryMessage(const TDiscoveryCounts& counts) {
    return FillText(EngineText("engine", "搜索到了%1个图标库, %2个图标库已经在列表中, 插入了%3个图标库到列表中"),
                    {std::to_string(counts.Found), std::to_string(counts.Already), std::to_string(counts.Added)});
}

}  // namespace glyphary
