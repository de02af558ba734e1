#pragma once
// The catalogue pane: the tree of catalogue folders and libraries, with opening a library by
// a click, inserting libraries, new folders, renaming, deleting, moving by drag and drop and
// sorting by column.
#include <array>
#include <functional>

#include <QSet>
#include <QTreeWidget>
#include <QWidget>

#include "library/Catalogue.h"

class QAction;

namespace glyphary {

class TCatalogueNameDelegate;
class TSendToQueue;

class TfrmLibs : public QWidget {
    Q_OBJECT
public:
    // `openLibrary` opens a path in the main window and says whether that worked.
    TfrmLibs(TLibraryCatalogue& catalogue, std::function<bool(const std::string&)> openLibrary,
             QWidget* parent = nullptr);

    // Builds the tree anew from the catalogue. Folders that were expanded stay expanded and
    // selected nodes stay selected; a catalogue seen for the first time shows its root
    // expanded one level.
    void Reload();
    // The main window opened `path` with `iconCount` icons: when the node clicked (else the
    // first selected node) is that library, its open is counted and its count shown, in place.
    void LibraryOpened(const std::string& path, int iconCount);
    QTreeWidget* Tree() const { return tree_; }
    QAction* DeleteAction() const { return delete_; }
    // A name is being edited in the tree.
    bool IsEditing() const;
    // The item showing a node, or none.
    QTreeWidgetItem* ItemOf(const TCatalogueNode* node) const;
    // Where "send to the maker" mails libraries; the command is off while this gives nothing.
    void SetSubmitAddress(std::function<QString()> address) { submitAddress_ = std::move(address); }
    TSendToQueue* SendQueue() const { return sendQueue_; }

private:
    struct ViewState {
        QSet<qulonglong> Expanded, Selected;
        qulonglong Current = 0;
        int Scroll = 0;
    };

    TCatalogueNode* NodeOf(QTreeWidgetItem* item) const;
    std::vector<TCatalogueNode*> SelectedNodes() const;
    QTreeWidgetItem* MakeItem(TCatalogueNode& node) const;
    void ShowCount(QTreeWidgetItem* item, const TCatalogueNode& node) const;
    void Fill(QTreeWidgetItem* parent, TCatalogueNode& node);
    ViewState SaveState() const;
    void RestoreState(const ViewState& state);
    void Reorder(QTreeWidgetItem* parent);
    void Show(const TCatalogueResult& result);
    void OpenClicked(QTreeWidgetItem* item);
    void InsertLibraries();
    void NewFolder();
    void Rename();
    void CommitRename(qulonglong id, const QString& text);
    void Delete();
    void MoveDropped(QTreeWidgetItem* target);
    void SortBy(int column);
    void UpdateActions();
    // The one selected node when it is a library, else none.
    TCatalogueNode* SelectedLibrary() const;
    void SendTo(const QString& kind);

    TLibraryCatalogue& catalogue_;
    std::function<bool(const std::string&)> openLibrary_;
    QTreeWidget* tree_;
    TCatalogueNameDelegate* names_;
    QAction *insert_, *newFolder_, *rename_, *delete_;
    QAction *sendTo_, *sendMail_, *sendDesktop_, *sendDocuments_, *sendRelease_;
    TSendToQueue* sendQueue_;
    std::function<QString()> submitAddress_;
    // The root of the catalogue the tree shows; another one means a newly loaded catalogue.
    qulonglong shownRoot_ = 0;
    // Each column keeps the direction it was last sorted in.
    int sortColumn_ = -1;
    std::array<bool, 2> descending_{};
};

}  // namespace glyphary
