#pragma once
// Library discovery: walks a folder tree on disk for .icl files and inserts the ones the
// catalogue does not know yet into a chosen catalogue folder. The walk runs on a worker that
// only lists folders; the libraries it finds are counted and inserted on this thread, so the
// catalogue is never touched from two threads and the window stays responsive.
#include <QDialog>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "library/Discovery.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;

namespace glyphary {

class TConfig;

// The walk the worker runs: hands each library it finds to `found`, in walk order.
using TLibraryWalk = std::function<void(const std::string& folder, bool includeSubfolders, TDiscoveryObserver& observer,
                                        const std::function<void(const std::string&)>& found)>;

class TfrmSearchICL : public QDialog {
    Q_OBJECT
public:
    TfrmSearchICL(QWidget* parent, TConfig& config, TLibraryCatalogue& catalogue, TLibraryWalk walk = FindLibraryFiles);
    // Stops a running walk and waits for it; keeps the sub-folder choice.
    ~TfrmSearchICL() override;

    bool Running() const { return running_; }
    // The counts of the last walk.
    const TDiscoveryCounts& Counts() const { return counts_; }
    // Libraries inserted by every walk of this dialog.
    int TotalAdded() const { return totalAdded_; }
    // The catalogue folder path of each folder list entry.
    const QStringList& FolderPaths() const { return folderPaths_; }
    // What the browse button does once the user chose a folder.
    void ChooseFolder(const QString& folder);

    // Esc and the window's close button: while a walk runs they stop it, and the dialog closes
    // once it has ended.
    void reject() override;

signals:
    // A walk inserted libraries into the catalogue.
    void LibrariesAdded();

private:
    class Observer;

    void FillFolders();
    void UpdateSearch();
    void ShowRunning(bool running);
    void atSearchExecute();
    void CancelClicked();
    // Counts the libraries the worker found since the last call and shows where it is.
    void TakeFound();
    void Finish();

    TConfig& config_;
    TLibraryCatalogue& catalogue_;
    TLibraryWalk walk_;
    QStringList folderPaths_;
    TDiscoveryCounts counts_;
    int totalAdded_ = 0;
    std::string target_;
    bool running_ = false, closeWhenDone_ = false;
    std::atomic<bool> stop_{false};
    std::unique_ptr<Observer> observer_;
    std::thread worker_;

    QLineEdit* editFolder_;
    QToolButton* sbtnBrow_;
    QLabel* lbAddTo_;
    QComboBox* combFolder_;
    QCheckBox* ckSub_;
    QPushButton* atSearch_;
    QPushButton* atCancel_;
    QWidget* progress_;
    QLabel *lbPath_, *lbCount_, *lbAlready_, *lbAdd_;
    QTimer* poll_;
};

// Shows the dialog modally; `added` runs each time a walk inserted libraries. The number of
// libraries inserted.
int RunLibraryDiscovery(QWidget* parent, TConfig& config, TLibraryCatalogue& catalogue,
                        const std::function<void()>& added = {});

}  // namespace glyphary
