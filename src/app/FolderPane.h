#pragma once
// The folder pane: a tree of the file system's folders. Choosing one reports its path.
#include <QWidget>

class QFileSystemModel;
class QTreeView;

namespace glyphary {

class TfrmFolder : public QWidget {
    Q_OBJECT
public:
    explicit TfrmFolder(QWidget* parent = nullptr);

    QTreeView* Tree() const { return treevFolder_; }
    // Makes the folder the chosen one, as a click on it does.
    void ChooseFolder(const QString& path);

signals:
    void FolderSelected(const QString& path);

private:
    QFileSystemModel* model_;
    QTreeView* treevFolder_;
};

}  // namespace glyphary
