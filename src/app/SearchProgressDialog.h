#pragma once
// The progress dialog of the three jobs that bring icons in by the batch: a folder tree, a
// list of files, a keyword search across libraries. The job runs on a worker thread into a
// list of its own; the dialog shows the counters, the path and the newest icon as they change,
// and the icons found go to the target list on this thread when the job ends, so that a grid
// painting the target never sees it change under it.
#include <QDialog>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "acquire/SearchJobs.h"

class QLabel;
class QPushButton;
class QTimer;

namespace glyphary {

// The work of one job: appends to `found` and reports through `observer`, on the worker.
using TSearchWork = std::function<TSearchCounts(TKvIconList& found, TSearchObserver& observer)>;

class TfrmSearch : public QDialog {
    Q_OBJECT
public:
    enum Job { kFolderWalk = 0, kFileList = 1, kLibrarySearch = 2 };

    // The job starts when the dialog is first shown, and runs once.
    TfrmSearch(QWidget* parent, Job job, TKvIconList& target, TSearchWork work);
    // Stops a running job and waits for it.
    ~TfrmSearch() override;

    bool Running() const { return running_; }
    bool Finished() const { return finished_; }
    // Icons appended to the target.
    int Added() const { return added_; }

    // Esc and the window's close button: while the job runs they stop it, and the dialog
    // closes when it has ended.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class Observer;

    void Start();
    void ShowProgress();
    void Finish(TSearchCounts counts);
    void CancelClicked();
    void ShowPreview(const RgbaImage& image);

    Job job_;
    TKvIconList& target_;
    TSearchWork work_;
    TKvIconList found_;  // the worker's until it has ended
    std::unique_ptr<Observer> observer_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    bool started_ = false, running_ = false, finished_ = false, closeWhenDone_ = false;
    int added_ = 0;
    std::uint64_t previewShown_ = 0;

    QLabel *lbPath_, *lbDirCount_, *lbFileCount_, *lbRetCount_, *imgIcon_;
    QPushButton* atCancel_;
    QTimer* poll_;
};

// The entries: each shows the dialog modally and returns the number of icons appended to
// `target`. The job reads files through a registry of its own, set up like `io`.
int RunFolderExtraction(QWidget* parent, const TIconIO& io, TKvIconList& target, const QString& folder, bool recursive);
int RunFilesExtraction(QWidget* parent, const TIconIO& io, TKvIconList& target, const QStringList& files);
// `keyword` is GBK.
int RunLibrarySearch(QWidget* parent, const TIconIO& io, TKvIconList& target, const std::vector<std::string>& libraries,
                     const std::string& keyword, std::uint16_t sizeFlags, std::uint8_t depthFlags);

}  // namespace glyphary
