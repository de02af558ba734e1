/*
 * Asks for the file name under which to save a library, using Qt's non-native save dialog extended
 * with a checkbox and a list of catalogue folders. The file dialog subclass asks for confirmation
 * before overwriting an existing file. On acceptance the choice records the file, whether to add
 * it to the catalogue and the catalogue path of the selected folder.
 */
#include "LibrarySaveDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>

#include "library/Catalogue.h"

namespace glyphary {

namespace {

// Asks before an existing file is overwritten; anything but Yes keeps the dialog open.
class SaveFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    // An existing file must be confirmed with Yes; No and Cancel return without accepting, so the
    // user can pick another name.
    void accept() override {
        const QStringList files = selectedFiles();
        const QString name = files.isEmpty() ? QString() : files.first().trimmed();
        if (!name.isEmpty() && QFileInfo::exists(name) &&
            QMessageBox::question(this, windowTitle(),
                                  QCoreApplication::translate("glyphary", "%1 已经存在, \n您确认要覆盖它吗?").arg(name),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) != QMessageBox::Yes)
            return;
        QFileDialog::accept();
    }
};

}  // namespace

bool AskLibrarySaveFile(QWidget* parent, TLibraryCatalogue& catalogue, const QString& startFolder,
                        TLibrarySaveChoice& choice) {
    SaveFileDialog dialog(parent, QCoreApplication::translate("glyphary", "保存图标库"), startFolder,
                          QCoreApplication::translate("glyphary", "图标库 (*.icl)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);   // the catalogue choice lives inside it
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // asked in the dialog's own words
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets .icl added.
    dialog.setDefaultSuffix(QStringLiteral("icl"));
    dialog.setMinimumSize(498, 302);

    auto* add = new QCheckBox(QCoreApplication::translate("glyphary", "加入库列表"), &dialog);
    auto* folders = new QComboBox(&dialog);
    folders->setMaxVisibleItems(8);
    QStringList paths;
    for (const TCatalogueFolder& f : catalogue.Folders()) {
        // The item data is an index into paths rather than the path itself; for example, the third
        // folder carries 2, and is mapped back through paths when the dialog is accepted.
        folders->addItem(QString(f.Depth * 4, QLatin1Char(' ')) + QString::fromStdString(f.Node->Caption()),
                         paths.size());
        paths << QString::fromStdString(f.Path);
    }
    // With no catalogue folders, the box is unchecked and disabled.
    add->setChecked(!paths.isEmpty());
    add->setEnabled(!paths.isEmpty());
    folders->setEnabled(add->isChecked());
    QObject::connect(add, &QCheckBox::toggled, folders, &QWidget::setEnabled);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        auto* row = new QHBoxLayout;
        row->addWidget(add);
        row->addWidget(folders, 1);
        // The new row goes below the grid's last row and spans all of its columns.
        grid->addLayout(row, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    choice.FileName = dialog.selectedFiles().first();
    choice.AddToCatalogue = add->isChecked();
    // paths.value gives an empty string for an out-of-range index; FolderPath is filled even when
    // AddToCatalogue is false.
    choice.FolderPath = folders->currentIndex() >= 0 ? paths.value(folders->currentData().toInt()) : QString();
    return true;
}

}  // namespace glyphary
