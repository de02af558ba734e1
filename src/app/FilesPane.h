#pragma once
// The file pane: the files of one folder that can give icons, with check boxes, a filter by
// kind of file and a history of folders. A scan on a thread of its own fills the list, so a
// folder of any size never holds up the window; ticked files are handed to the owner one by
// one for extraction.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "acquire/FileListSort.h"
#include "acquire/FolderHistory.h"

class QAction;
class QComboBox;
class QMenu;
class QTimer;
class QTableView;

namespace glyphary {

class TConfig;
class TFileListModel;
class TIconIO;

class TfrmFile : public QWidget {
    Q_OBJECT
public:
    // The filters of "所有文件" and "图像文件" come from `io`'s importers.
    TfrmFile(TConfig& config, const TIconIO& io, QWidget* parent = nullptr);
    // Keeps the settings, then stops the scan and waits for it.
    ~TfrmFile() override;

    // Lists `path`, adding it to the history when it is new there.
    void SetFolder(const QString& path);
    // Lists the current folder through these masks (";"-separated, ending in ";").
    void SetFilter(const QString& masks);
    // Empties the list and starts a new scan of the current folder; an old one stops first.
    void Rescan();
    // Called once per ticked file, with its full path, by the extract command.
    void SetOnExtractFile(std::function<void(const QString&)> onExtractFile) {
        onExtractFile_ = std::move(onExtractFile);
    }

    void LoadSettings();
    void SaveSettings();

    QString CurrentFolder() const { return folder_; }
    int FilterIndex() const { return filterIndex_; }
    // A scan is running or its last rows are still being added.
    bool Scanning() const;
    bool FolderBoxHasFocus() const;
    TFileListModel& Model() const { return *model_; }
    QTableView* List() const { return listvFile_; }
    QComboBox* FolderBox() const { return combFolder_; }
    QComboBox* FilterBox() const { return combFilter_; }
    QAction* ExtractAction() const { return atExtract_; }
    QAction* SelectAllAction() const { return atSelectAll_; }
    QAction* InvertSelectAction() const { return atInvertSelect_; }
    QMenu* ListMenu() const { return pmFile_; }
    TFileSort Sorting() const { return sort_; }

    // What the widget's handlers do, callable as a user's action.
    void ChooseFilter(int index);
    void FolderChosen(int index);
    void FolderEntered();
    void ColumnClicked(int column);
    void Extract();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Scan;
    void StartScan();
    void StopScan();
    void TakeResults();
    void FillFolderBox();
    void UpdateActions();

    TConfig& config_;
    const TIconIO& io_;
    QString folder_;
    std::string filter_;
    int filterIndex_ = 0;
    TFileSort sort_;
    TFolderHistory history_;
    std::function<void(const QString&)> onExtractFile_;

    std::unique_ptr<Scan> scan_;
    // Scans told to stop that have not ended yet; their rows are never shown.
    std::vector<std::unique_ptr<Scan>> stopping_;
    QTimer* take_ = nullptr;

    QComboBox* combFolder_ = nullptr;
    QComboBox* combFilter_ = nullptr;
    QTableView* listvFile_ = nullptr;
    TFileListModel* model_ = nullptr;
    QAction *atExtract_ = nullptr, *atSelectAll_ = nullptr, *atInvertSelect_ = nullptr;
    std::vector<QAction*> filterEntries_;
    QMenu* pmFile_ = nullptr;
};

}  // namespace glyphary
