#pragma once
// The HTML generator's questions: image format and size, page title, columns and rows, the
// output folder with its history, which icons, and whether to look at the result. Confirming
// writes the gallery under the progress dialog; the settings are kept when the dialog goes.
#include <QDialog>
#include <QString>
#include <string>

#include "acquire/FolderHistory.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace glyphary {

class TConfig;
class TGyIconList2;
struct TISeeImageIO;

class TfrmHTML : public QDialog {
    Q_OBJECT
public:
    // `libraryPath` is the open library's file, or "未命名"; `programFolder` is the folder offered
    // when the history is empty.
    TfrmHTML(QWidget* parent, TConfig& config, const QString& programFolder, const TGyIconList2& document,
             const QString& libraryPath);
    // Writes the settings back, whatever the outcome.
    ~TfrmHTML() override;

    // What the browse button does once the user chose a folder.
    void ChooseFolder(const QString& folder);
    const TFolderHistory& History() const { return history_; }
    // The first page of the gallery written, when it was written completely.
    const QString& FirstPage() const { return firstPage_; }

    // Checks the input and writes the gallery; a refusal leaves the dialog open.
    void accept() override;

private:
    void ShowHistory();
    void UpdateOK();
    int Range() const;

    TConfig& config_;
    const TGyIconList2& document_;
    QString libraryPath_;
    std::vector<const TISeeImageIO*> formats_;
    std::string format_;  // the extension remembered
    TFolderHistory history_;
    QString firstPage_;

    QComboBox* combFormat_;
    QSpinBox *editWidth_, *editHeight_, *editCol_, *editRow_;
    QLineEdit* editTitle_;
    QComboBox* combFolder_;
    QPushButton* btnBrow_;
    QCheckBox* ckView_;
    QRadioButton *rbtnAll_, *rbtnSelect_, *rbtnUnselect_;
    QPushButton* atOK_;
};

void ShowHTMLGenerator(QWidget* parent, TConfig& config, const QString& programFolder, const TGyIconList2& document,
                       const QString& libraryPath);

}  // namespace glyphary
