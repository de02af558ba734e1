#pragma once
// The open library as the main window works on it, without any window: the icons and their
// document, the favourites, the private icon clipboard, the recent files and the run's history,
// and the open, save, new and clipboard sequences. The window adds the questions and dialogs.
#include <string>
#include <vector>

#include "IconDocument.h"
#include "io/IconIO.h"

namespace glyphary {

class TLibrarySession {
public:
    explicit TLibrarySession(TIconIO& io);
    TLibrarySession(const TLibrarySession&) = delete;
    TLibrarySession& operator=(const TLibrarySession&) = delete;

    TKvIconList& Icons() { return icons_; }
    TGyIconList2& Document() { return document_; }
    TKvIconList& FavIcons() { return favIcons_; }
    TGyIconList2& Favorites() { return favorites_; }
    const TKvIconList& Clipboard() const { return clipboard_; }

    const std::string& FileName() const { return fileName_; }
    // The library's file name without folder, or "未命名".
    std::string Title() const;
    // The name exports of this library use: the file name without folder and extension.
    std::string ExportName() const;
    bool ConvertOnLeave() const { return convertOnLeave_; }
    // Changes of the list or its icons, or icons shown while the library has no file.
    bool IsModified() const;
    bool IsOpen(const std::string& fileName) const;

    // Empties the document and reads the file into it; `count` icons were read. A file no
    // importer reads is tried as an older-format library (rewritten when it is left). Only .icl
    // files give the library its name; anything else forms an untitled library. On failure the
    // document stays empty and untitled and the name leaves the recent list and history.
    bool Open(const std::string& fileName, int& count, std::string& error);
    // Writes the library to `fileName` (its name from then on).
    bool SaveTo(const std::string& fileName, std::string& error);
    // Empties the library; it becomes untitled.
    void Clear();
    // Save as forgets the name for a moment, so that saving asks for one.
    void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }

    // At most four full paths, oldest first; an existing entry is not moved. Names are made
    // full against the current folder.
    const std::vector<std::string>& RecentFiles() const { return recent_; }
    void SetRecentFiles(const std::vector<std::string>& files);
    void AddRecent(const std::string& fileName);
    // Libraries opened or saved in this run, first seen first.
    const std::vector<std::string>& History() const { return history_; }
    // The library Prev and Next go to; empty when there is none.
    std::string PreviousTarget() const;
    std::string NextTarget() const;

    void CopySelection();
    void CutSelection();
    int Paste();
    int AddSelectionToFavorites();
    int CopyFavoritesToLibrary();

    // Loads the favourites file (a file that cannot be read leaves them empty) and writes it
    // back when they changed.
    void LoadFavorites(const std::string& fileName);
    bool SaveFavorites(const std::string& fileName, std::string& error);

private:
    void AddHistory(const std::string& fileName);
    void Forget(const std::string& fileName);
    int AppendCopies(const TKvIconList& source, const std::vector<int>& positions, TGyIconList2& target);

    TIconIO& io_;
    TKvIconList icons_, favIcons_, clipboard_;
    TGyIconList2 document_, favorites_;
    std::string fileName_;
    bool convertOnLeave_ = false;
    std::vector<std::string> recent_, history_;
};

}  // namespace glyphary
