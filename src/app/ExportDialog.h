#pragma once
// The export dialog ("图标导出"): writes all, the selected or the unselected icons of a library
// to files of one format (icon files, one icon library, image files), at their own sizes or one
// chosen size, into a folder it remembers. One export per opening.
#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "library/BatchExport.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace glyphary {

class TConfig;
class TGyIconList2;
class TIconExport;
class TIconIO;

struct TExportDialogHooks {
    // The browse button with an icon library chosen: the file to write, empty when cancelled.
    // By default a save dialog.
    std::function<QString(QWidget* parent, const QString& start)> ChooseLibraryFile;
    // The browse button otherwise: true with the folder chosen. By default the folder picker.
    std::function<bool(QWidget* parent, QString& folder)> ChooseFolder;
    // The format settings button: the exporter's settings dialog. By default ConfigureExporter.
    std::function<void(QWidget* parent, TIconExport& exporter)> Configure;
};

class TfrmExport : public QDialog {
    Q_OBJECT
public:
    // `name` becomes part of the caption and the prefix of exported file names.
    TfrmExport(QWidget* parent, TIconIO& io, TConfig& config, TGyIconList2& document, const QString& name,
               TExportDialogHooks hooks = {});
    // Keeps the folder, the history and the format, also after a cancel.
    ~TfrmExport() override;

    // The selected exporter; nullptr when there is none.
    TIconExport* SelectedExporter() const;
    int SelectedFormat() const;
    void SelectFormat(int index);
    const TExportSettings& Settings() const { return settings_; }
    // The update handler: captions and enabled states that follow the choices.
    void UpdateActions();
    // One export of the scope at the size chosen; shows its result and ends the dialog.
    void atOKExecute();

private:
    void CreateControls();
    void LoadSettings();
    void FillScopes();
    void treevFileFmtClick();
    void sbtnNewClick();
    void atFmtSettingExecute();
    // The export itself and the message it ends with: the count done, or why it failed.
    bool ExportIcons(TExportScope scope, bool single, int width, int height, QString& message);

    TConfig& config_;
    TGyIconList2& document_;
    QString name_;
    TExportDialogHooks hooks_;
    QString startFolder_;
    QString libraryFile_;
    QString replaceConfirmed_;  // the library file the save dialog asked about
    TExportSettings settings_;
    std::vector<TIconExport*> formats_;
    bool lastWasLibrary_ = false;

    QGroupBox* rgroupFormats_;
    QButtonGroup* formatButtons_;
    QRadioButton *rbtnAll_, *rbtnSelect_, *rbtnUnselect_;
    QGroupBox* groupbTarget_;
    QLineEdit* editTargetFolder_;
    QToolButton* sbtnBrowseFolder_;
    QListWidget* listbHist_;
    QGroupBox* groupbTargetSize_;
    QButtonGroup* sizeButtons_;
    QRadioButton *rbtnOrigin_, *rbtnCustom_;
    QSpinBox *editWidth_, *editHeight_;
    QLabel* lbCustom_;
    QPushButton *atOK_, *atCancel_, *atFmtSetting_;
};

// Runs the export dialog for the document's icons; nothing opens when it holds none.
void ShowExportDialog(QWidget* parent, TIconIO& io, TConfig& config, TGyIconList2& document, const QString& name);

}  // namespace glyphary
