#pragma once
// The main window: the open library and the favourites in their grids, the catalogue pane,
// the commands, and the open, save and close sequences with their questions.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <QMainWindow>

#include "library/Catalogue.h"
#include "library/Config.h"
#include "library/LibrarySession.h"
#include "library/ProgramHome.h"
#include "library/ShellEdit.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolButton;

namespace glyphary {

class TKvImageListView2;

class TfrmLibs;
class TfrmFile;
class TfrmFolder;
class TfrmIconProp;
class TfrmIconSearchOpt;
class TCommandSet;
class TBitmap;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    TfrmMain(TConfig& config, const TProgramHome& home, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Opens a file into the library, or asks for one when the name is empty. False only when a
    // file could not be read (a cancelled question is not a failure).
    bool OpenDocument(const QString& fileName);
    // Saves after asking when `ask`; false when the caller must not go on.
    bool SaveDocument(bool ask);
    // The command line of this start; names handed over by later starts.
    void OpenStartFiles(const QStringList& names);
    void OpenHandedOver(const QStringList& names);

    TLibrarySession& Session() { return session_; }
    TIconIO& IconIO() { return io_; }
    TKvImageListView2* MainGrid() const { return iconView_; }
    TKvImageListView2* FavoritesGrid() const { return favView_; }
    // The folder tab's panes; nullptr until the tab was first shown.
    TfrmFolder* FolderPane() const { return folderPane_; }
    TfrmFile* FilesPane() const { return filesPane_; }
    // The external editor the commands use.
    TIconShellEdit& ShellEdit() { return shellEdit_; }
    QTabWidget* NavigationTabs() const { return pctrlNav_; }
    // The built-in editor and the pane that holds it.
    TfrmIconProp* EditorPane() const { return iconProp_; }
    QWidget* PreviewPane() const { return panePreview_; }
    // The search tab's pane; nullptr until the tab was first shown.
    TfrmIconSearchOpt* SearchPane() const { return searchPane_; }
    // The command with this action name (atFile_Open, ...); nullptr when there is none.
    QAction* Command(const char* name) const;
    // Appends an icon of every standard size drawn from a picture file; false (after saying
    // why) when the picture cannot be read.
    bool MakeIconOfStandardSizes(const QString& fileName);
    // Brings every command's state up to date, as the idle update does.
    void UpdateCommands();
    // The popup menu of a grid, made ready for a right click at `point` (grid coordinates):
    // the icon under the pointer is selected first when at most one is, and the entries that
    // belong there are shown.
    QMenu* PreparePopup(TKvImageListView2* grid, const QPoint& point);
    // What the search pane asks for: a new library holding the icons of every catalogued
    // library that match (GBK keyword, size and depth flags as the library search takes them).
    void StartSearch(const std::string& keyword, std::uint16_t sizeFlags, std::uint8_t depthFlags);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Loads the catalogue and runs a package import named at the start, once: at the first
    // activation, or once the window is shown when no activation comes.
    void FirstActivation();
    void CreateLayout();
    void CreateCommands();
    void AddFileCommands(TCommandSet& set);
    void AddIconCommands(TCommandSet& set);
    void AddToolCommands(TCommandSet& set);
    void AddAddInCommands(TCommandSet& set);
    void AddViewCommands(TCommandSet& set);
    void AddFavoriteCommands(TCommandSet& set);
    void AddHelpCommands(TCommandSet& set);
    void AddSaveAsCommands(TCommandSet& set, TKvImageListView2* grid, const std::array<const char*, 4>& names);
    void CreateMenus();
    // The open library's name as the window shows it.
    QString LibraryTitle() const;
    // View > Language: the setting, read at the next start.
    void AddLanguageMenu(QMenu* view);
    void RouteSharedKeys();
    void LoadSettings();
    void SaveSettings();
    void IdleUpdate();
    void RefreshView(bool rebuildFormats, bool scrollToTop, TKvImageListView2* grid = nullptr);
    void FillFormatsCombo();
    void ApplyChosenFormat();
    void SelectionChanged();
    // The editor shows the one icon selected in the main grid, or nothing; `imagesChanged` when
    // that icon's images were altered elsewhere, so that the editor lists and draws them again.
    void FollowSelection(bool imagesChanged = false);
    // The editor pane, and the navigation pane around it, shown (the editor command).
    void ShowEditor();
    void SetViewMode(int mode);
    void NewOrClose();
    void SaveAs();
    void ImportFiles(const QStringList& files, TKvImageListView2* grid);
    // One new icon from a picture, through the image-to-icon dialog when `askUser`.
    void AddIconFromImage(const QString& fileName, const TBitmap& bitmap, bool askUser);
    // Appends a new icon to the library and shows it.
    void AppendNewIcon(std::unique_ptr<TKvIcon> icon);
    void CaptureScreen();
    void ExtractFromFolders();
    // The browser window, whose pictures become icons of the library.
    void ExtractFromWebPages();
    // Registers the icons appended to the grid's list since it held `before`, and shows them.
    void ShowAppended(TKvImageListView2* grid, int before);
    void DeleteIcons(TKvImageListView2* grid);
    void RemoveDuplicates(TKvImageListView2* grid);
    void RenameFirstVisible(TKvImageListView2* grid);
    void MakeTransparent();
    void SaveSelectedAs(TKvImageListView2* grid, const QString& extension);
    void ShowProperties();
    // Edits the first selected icon of the library in the program `command` starts.
    void EditWithProgram(const std::string& command);
    TGyIconList2& DocumentOf(TKvImageListView2* grid);
    // Exactly one icon selected and its cell in view.
    bool OneVisible(TKvImageListView2* grid);
    int FavoritesTab() const;
    int FolderTab() const;
    // The folder tree and the file list, made the first time the folder tab is shown.
    void CreateFolderPane();
    // The editor pane under the tabs, with the editor showing no icon.
    void CreatePreviewPane();
    void ShowFolderTab(bool visible);
    int SearchTab() const;
    // The search options, made the first time the search tab is shown.
    void CreateSearchPane();
    void ShowSearchTab(bool visible);
    // Runs the search the search pane asked for, once its click has been handled.
    void WMStartSearch();
    // Finds libraries on disk and inserts the new ones into the catalogue.
    void SearchLibraries();
    QString OpenFilter() const;
    // The icons that fill the grid's first screen: what an open reads before it shows the
    // library.
    int FirstScreenIcons();
    // Takes the icons the session's worker has read since the last tick and shows how far it
    // got; at the end, shows the whole library, or why its reading stopped.
    void ContinueRead();
    // Waits for the rest of the library before something that needs all of it.
    void FinishRead();

    TConfig& config_;
    TProgramHome home_;
    TIconIO io_;
    TLibrarySession session_;
    TLibraryCatalogue catalogue_;
    TIconShellEdit shellEdit_;
    bool catalogueLoaded_ = false;
    bool activated_ = false;
    QString importAtStart_;

    TKvImageListView2* iconView_ = nullptr;
    TKvImageListView2* favView_ = nullptr;
    TfrmLibs* libsPane_ = nullptr;
    QWidget* paneLeft_ = nullptr;
    QTabWidget* pctrlNav_ = nullptr;
    QWidget* favTab_ = nullptr;
    QWidget* tabFolder_ = nullptr;
    QWidget* paneFiles_ = nullptr;
    TfrmFolder* folderPane_ = nullptr;
    TfrmFile* filesPane_ = nullptr;
    QSplitter* spPreview_ = nullptr;
    QWidget* panePreview_ = nullptr;
    TfrmIconProp* iconProp_ = nullptr;
    QWidget* tabSearch_ = nullptr;
    TfrmIconSearchOpt* searchPane_ = nullptr;
    QLabel* paneLibTitle_ = nullptr;
    QComboBox* combFormats_ = nullptr;
    QToolButton *sbtnPrev_ = nullptr, *sbtnNext_ = nullptr, *sbtnCloseFile_ = nullptr;
    QToolButton* tbtnEdit_ = nullptr;
    QLabel *statusIcons_ = nullptr, *statusModified_ = nullptr;
    QTimer* idle_ = nullptr;
    QTimer* readTimer_ = nullptr;
    QProgressBar* readProgress_ = nullptr;
    QMenu *pmIcon_ = nullptr, *pmFav_ = nullptr, *pmNav_ = nullptr;
    std::vector<std::unique_ptr<TCommandSet>> commandSets_;
};

}  // namespace glyphary
