#pragma once
// The program home: the folder that holds the settings, the catalogue files, the favourites
// and the Library folder that imported libraries go to.
#include <string>

namespace glyphary {

class TProgramHome {
public:
    explicit TProgramHome(std::string folder);
    // $GLYPHARY_HOME when set, else $XDG_DATA_HOME/glyphary, else ~/.local/share/glyphary.
    static TProgramHome FromEnvironment();

    const std::string& Folder() const { return folder_; }
    std::string SettingsFile() const { return File("glyphary.ini"); }
    // "glyphary" + extension, for ".l40", ".b40", ".l35", ".b35" and ".lst".
    std::string CatalogueFile(const std::string& extension) const { return File("glyphary" + extension); }
    // The list of the oldest version, not named after the program.
    std::string OldestListFile() const { return File("Quarrow.ini"); }
    std::string FavouritesFile() const { return File("Favorties.icl"); }
    std::string LibraryFolder() const { return File("Library"); }
    // The web browser's favourites: folders of ".url" shortcuts.
    std::string FavoritesFolder() const { return File("Favorites"); }

    // Creates the home folder (and its parents) when missing; false with the reason.
    bool Create(std::string& error) const;

private:
    std::string File(const std::string& name) const { return folder_ + "/" + name; }

    std::string folder_;
};

}  // namespace glyphary
