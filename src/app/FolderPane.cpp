/*
 * Shows the file system's folders as a one-column tree over a QFileSystemModel and turns each
 * change of the tree's current item into a FolderSelected signal carrying that folder's path. The
 * constructor opens the top of the tree and every folder above the home folder, so the home folder
 * is in view at start. ChooseFolder opens the ancestors of any known path and moves the current
 * item there, which reaches FolderSelected through the same currentChanged connection a click
 * uses.
 */
#include "FolderPane.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <QVBoxLayout>

namespace glyphary {

TfrmFolder::TfrmFolder(QWidget* parent) : QWidget(parent) {
    setObjectName("frmFolder");
    model_ = new QFileSystemModel(this);
    // Only folders are listed, and the "." and ".." entries are left out, so each folder appears
    // once under its parent.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setReadOnly(true);
    // The model loads folders lazily below this root path, and the tree starts from it.
    model_->setRootPath(QDir::rootPath());
    treevFolder_ = new QTreeView(this);
    treevFolder_->setObjectName("treevFolder");
    treevFolder_->setModel(model_);
    treevFolder_->setHeaderHidden(true);
    // Every column after the first is hidden, so the tree shows folder names only.
    for (int column = 1; column < model_->columnCount(); ++column) treevFolder_->hideColumn(column);
    treevFolder_->setUniformRowHeights(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(treevFolder_);
    // The top of the file system opened, and the user's own folder in view.
    const QModelIndex root = model_->index(QDir::rootPath());
    treevFolder_->expand(root);
    // The loop starts at the home folder's parent, so its ancestors open while the home folder
    // itself stays closed and is only scrolled to the top.
    for (QModelIndex up = model_->index(QDir::homePath()).parent(); up.isValid(); up = up.parent())
        treevFolder_->expand(up);
    treevFolder_->scrollTo(model_->index(QDir::homePath()), QAbstractItemView::PositionAtTop);
    connect(treevFolder_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                const QString path = model_->filePath(current);
                // An invalid current index, as when the selection is cleared, gives an empty path
                // and is not reported.
                if (!path.isEmpty()) emit FolderSelected(path);
            });
}

void TfrmFolder::ChooseFolder(const QString& path) {
    const QModelIndex index = model_->index(path);
    // A path the model cannot find leaves the tree as it is and emits nothing.
    if (!index.isValid()) return;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) treevFolder_->expand(up);
    treevFolder_->setCurrentIndex(index);
    treevFolder_->scrollTo(index);
}

}  // namespace glyphary
