#pragma once
// The catalogue pane: the tree of catalogue folders and libraries, with opening a library by
// a click, inserting libraries, new folders, renaming, deleting, moving by drag and drop and
// sorting by column.
#include <functional>

#include <QTreeWidget>
#include <QWidget>

#include "library/Catalogue.h"

class QAction;

namespace glyphary {

class TfrmLibs : public QWidget {
    Q_OBJECT
public:
    // `openLibrary` opens a path in the main window and says whether that worked.
    TfrmLibs(TLibraryCatalogue& catalogue, std::function<bool(const std::string&)> openLibrary, QWidget* parent = nullptr);

    void Reload();
    QTreeWidget* Tree() const { return tree_; }
    QAction* DeleteAction() const { return delete_; }
    // A name is being edited in the tree.
    bool IsEditing() const;

private:
    TCatalogueNode* NodeOf(QTreeWidgetItem* item) const;
    std::vector<TCatalogueNode*> SelectedNodes() const;
    void Fill(QTreeWidgetItem* parent, TCatalogueNode& node);
    void Show(const TCatalogueResult& result);
    void OpenClicked(QTreeWidgetItem* item);
    void InsertLibraries();
    void NewFolder();
    void Rename();
    void CommitRename(QTreeWidgetItem* item, int column);
    void Delete();
    void MoveDropped(QTreeWidgetItem* target);
    void UpdateActions();

    TLibraryCatalogue& catalogue_;
    std::function<bool(const std::string&)> openLibrary_;
    QTreeWidget* tree_;
    QAction *insert_, *newFolder_, *rename_, *delete_;
    bool filling_ = false;
};

}  // namespace glyphary
