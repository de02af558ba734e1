#pragma once
// The question before icons are pulled out of a folder tree: which folder, and whether its
// subfolders count. The folder box remembers the folders chosen with the browse button.
#include <QDialog>
#include <QString>

#include "acquire/FolderHistory.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QToolButton;

namespace glyphary {

class TConfig;

class TfrmSearchFolder : public QDialog {
    Q_OBJECT
public:
    // Reads the history and the subfolder choice from `config`.
    TfrmSearchFolder(QWidget* parent, TConfig& config);

    QString Folder() const;
    bool IncludeSub() const;
    const TFolderHistory& History() const { return history_; }
    // What the browse button does once the user chose a folder.
    void ChooseFolder(const QString& folder);

    // Confirming writes the settings back; cancelling leaves them as they were.
    void accept() override;

private:
    void ShowHistory();
    void UpdateSearch();

    TConfig& config_;
    TFolderHistory history_;
    QComboBox* combFolder_;
    QToolButton* sbtnBrow_;
    QCheckBox* ckSub_;
    QPushButton* atSearch_;
};

// True with the trimmed folder and the subfolder choice when the user confirmed.
bool AskSearchFolder(QWidget* parent, TConfig& config, QString& folder, bool& includeSub);

}  // namespace glyphary
