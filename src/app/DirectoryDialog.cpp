#include "DirectoryDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace glyphary {

TfrmDirectory::TfrmDirectory(QWidget* parent, const QString& start) : QDialog(parent) {
    setWindowTitle(QCoreApplication::translate("glyphary", "打开目录"));
    auto* layout = new QVBoxLayout(this);
    lbDirectory_ = new QLabel(QStringLiteral("Please select directory."), this);
    lbDirectory_->setObjectName("lbDirectory");
    // A long path must not widen the dialog.
    lbDirectory_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(lbDirectory_);

    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setReadOnly(true);
    model_->setRootPath(QDir::rootPath());
    shtreevDirectory_ = new QTreeView(this);
    shtreevDirectory_->setObjectName("shtreevDirectory");
    shtreevDirectory_->setModel(model_);
    shtreevDirectory_->setHeaderHidden(true);
    for (int column = 1; column < model_->columnCount(); ++column) shtreevDirectory_->hideColumn(column);
    layout->addWidget(shtreevDirectory_, 1);
    shtreevDirectory_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A folder counts as chosen when it is selected: the cursor the tree puts on its first row
    // when it takes the focus is not a choice.
    connect(shtreevDirectory_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList chosen = shtreevDirectory_->selectionModel()->selectedRows();
        if (!chosen.isEmpty()) FolderSelected(model_->filePath(chosen.first()));
    });

    // Folders are read in the background: the folder to show is brought into view again as
    // each folder on its way is read.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this] {
        if (!reveal_.isEmpty())
            shtreevDirectory_->scrollTo(model_->index(reveal_), QAbstractItemView::PositionAtCenter);
    });

    auto* buttons = new QDialogButtonBox(this);
    atOK_ = buttons->addButton(QCoreApplication::translate("glyphary", "确认(&O)"), QDialogButtonBox::AcceptRole);
    atOK_->setObjectName("atOK");
    atOK_->setDefault(true);
    atOK_->setEnabled(false);
    buttons->addButton(QCoreApplication::translate("glyphary", "取消(&C)"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(380, 460);

    if (!start.trimmed().isEmpty() && QFileInfo(start).isDir()) {
        SelectPath(start);
    } else {
        // Nothing chosen yet: show the home folder, the usual place to start from.
        reveal_ = QDir::homePath();
        const QModelIndex home = model_->index(reveal_);
        shtreevDirectory_->expand(home);
        shtreevDirectory_->scrollTo(home);
    }
}

void TfrmDirectory::SelectPath(const QString& path) {
    const QModelIndex index = model_->index(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (!index.isValid()) return;
    reveal_ = model_->filePath(index);
    shtreevDirectory_->setCurrentIndex(index);
    shtreevDirectory_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    FolderSelected(model_->filePath(index));
}

void TfrmDirectory::FolderSelected(const QString& path) {
    path_ = path;
    lbDirectory_->setText(path);
    atOK_->setEnabled(!path_.trimmed().isEmpty());
}

void TfrmDirectory::accept() {
    if (!path_.trimmed().isEmpty()) QDialog::accept();
}

bool AskDirectory(QWidget* parent, QString& path) {
    TfrmDirectory dialog(parent, path);
    if (dialog.exec() != QDialog::Accepted) return false;
    path = dialog.SelectedPath();
    return true;
}

}  // namespace glyphary
