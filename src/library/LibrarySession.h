#pragma once
// The open library as the main window works on it, without any window: the icons and their
// document, the favourites, the private icon clipboard, the recent files and the run's history,
// and the open, save, new and clipboard sequences. The window adds the questions and dialogs.
#include <memory>
#include <string>
#include <vector>

#include "IconDocument.h"
#include "io/IconIO.h"

namespace glyphary {

// How the reading of a library's remaining icons stands (see TLibrarySession::PollRead).
struct TLibraryReadState {
    int Added = 0;      // icons this call moved into the library
    int Done = 0;       // icon groups of the file read so far
    int Total = 0;      // icon groups in the file
    bool Ended = true;  // nothing more comes: all read, failed or stopped
    std::string Error;  // why the read failed, for the user; "" when it did not
};

class TLibrarySession {
public:
    explicit TLibrarySession(TIconIO& io);
    TLibrarySession(const TLibrarySession&) = delete;
    TLibrarySession& operator=(const TLibrarySession&) = delete;
    ~TLibrarySession();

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
    // Writes the library to `fileName` (its name from then on), after the rest of it has been
    // read; a read that fails on the way fails the save with its text.
    bool SaveTo(const std::string& fileName, std::string& error);
    // Empties the library; it becomes untitled.
    void Clear();
    // Save as forgets the name for a moment, so that saving asks for one. The name of a file
    // whose read failed is not taken back: only part of it is here.
    void SetFileName(std::string fileName);

    // Libraries of more than `icons` icons are shown before all of them are read: Open reads
    // that many and returns, a worker reads the rest (see IsReading). 0, the default, reads every
    // icon before Open returns.
    void SetFirstScreen(int icons) { firstScreen_ = icons; }
    // True while icons of the open library are still being read. Every icon in the list is
    // complete, but the list is not: what needs every icon of the library (saving, finding
    // duplicates, properties, sorting, galleries, searches) waits (WaitForRead) or is not offered
    // until the read ends. Saving and appending to the library wait by themselves.
    bool IsReading() const { return read_ != nullptr; }
    // Moves the icons read since the last call into the library and tells how the read stands.
    // The first call starts the worker: the window paints the first icons before the rest of the
    // library competes with it for the machine. When a read fails (the file was cut short or
    // changed by another program, or is damaged) the icons read so far stay, as an untitled
    // library, so that saving never writes part of a library over its file.
    TLibraryReadState PollRead();
    // Reads the rest of the library now. False, with the text in `error`, when the read fails.
    bool WaitForRead(std::string& error);
    // Stops the read, dropping what was not taken yet; the icons in the library stay. Opening
    // and clearing stop a read themselves.
    void CancelRead();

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
    struct Read;

    void AddHistory(const std::string& fileName);
    void Forget(const std::string& fileName);
    // Waits for the read and ends it; a failure is kept for the next PollRead.
    void FinishRead();
    void TakeArrived(Read& read, TLibraryReadState& state);
    int AppendCopies(const TKvIconList& source, const std::vector<int>& positions, TGyIconList2& target);

    TIconIO& io_;
    TKvIconList icons_, favIcons_, clipboard_;
    TGyIconList2 document_, favorites_;
    std::string fileName_;
    bool convertOnLeave_ = false;
    std::vector<std::string> recent_, history_;
    int firstScreen_ = 0;
    std::unique_ptr<Read> read_;
    std::string readError_;   // a failed read's text, until reported
    std::string partlyRead_;  // the file a failed read came from
};

}  // namespace glyphary
