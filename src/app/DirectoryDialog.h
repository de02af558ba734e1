#pragma once
// The folder picker behind every browse button: a tree of the file system, the chosen folder
// shown above it.
#include <QDialog>
#include <QString>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace glyphary {

class TfrmDirectory : public QDialog {
    Q_OBJECT
public:
    // An existing folder `start` is opened in the tree and counts as chosen.
    TfrmDirectory(QWidget* parent, const QString& start);

    // The folder chosen last; empty until one is.
    const QString& SelectedPath() const { return path_; }
    void SelectPath(const QString& path);

    void accept() override;

private:
    void FolderSelected(const QString& path);

    QLabel* lbDirectory_;
    QTreeView* shtreevDirectory_;
    QFileSystemModel* model_;
    QPushButton* atOK_;
    QString path_;
    QString reveal_;  // the folder kept in view while the tree is being read
};

// Asks for a folder, starting from `path` when that is an existing folder. True with the
// chosen folder in `path` when the user confirmed.
bool AskDirectory(QWidget* parent, QString& path);

}  // namespace glyphary
