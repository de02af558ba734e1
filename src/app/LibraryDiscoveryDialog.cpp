/*
 * Runs a dialog that walks a chosen folder tree on a worker thread and files the libraries it
 * finds into a chosen catalogue folder. atSearchExecute starts the worker, which hands each found
 * path to the Observer under its mutex and checks stop_ through StopRequested. While the walk
 * runs, a timer on the dialog's thread calls TakeFound every kPollMs to drain the Observer and
 * count each path against the catalogue, so the worker only ever sees the observer and never the
 * catalogue. When the walk returns, Finish is queued onto the dialog's thread; it joins the
 * worker, takes what is left, restores the idle controls and reports the counts.
 */
#include "LibraryDiscoveryDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

#include "DirectoryDialog.h"
#include "library/Config.h"

namespace glyphary {

namespace {

// The config section that holds the IncludeSub choice, read in the constructor and written in the
// destructor.
constexpr const char* kSection = "SearchICL";
QString kStop() { return QCoreApplication::translate("glyphary", "停止(&S)"); }
QString kExit() { return QCoreApplication::translate("glyphary", "退出(&C)"); }
QString kCountCaption() { return QCoreApplication::translate("glyphary", "搜索图标库:"); }
QString kAlreadyCaption() { return QCoreApplication::translate("glyphary", "已存在于列表:"); }
QString kAddCaption() { return QCoreApplication::translate("glyphary", "插入列表:"); }
// Often enough to look live, rarely enough that a tree of many folders does not flood the
// window with repaints.
constexpr int kPollMs = 40;

}  // namespace

// The worker's side: where the walk is, the libraries it found that this thread has not yet
// taken, and whether it is to stop.
class TfrmSearchICL::Observer : public TDiscoveryObserver {
public:
    // Holds a reference to the dialog's own stop_ flag, which the dialog that owns this observer
    // keeps.
    explicit Observer(const std::atomic<bool>& stop) : stop_(stop) {}

    void ShowFolder(const std::string& folder) override {
        std::lock_guard lock(mutex_);
        folder_ = folder;
    }
    // Relaxed order is enough here because the flag carries no other data; the found paths travel
    // through the mutex instead.
    bool StopRequested() override { return stop_.load(std::memory_order_relaxed); }
    // Called on the worker thread for each library the walk reports; the paths pile up until the
    // next Take.
    void Found(const std::string& path) {
        std::lock_guard lock(mutex_);
        found_.push_back(path);
    }
    // A new walk starts with nothing found and nowhere yet.
    void Reset() {
        std::lock_guard lock(mutex_);
        folder_.clear();
        found_.clear();
    }
    // The libraries found since the last call, in walk order, and the folder the walk is in.
    std::vector<std::string> Take(std::string& folder) {
        std::lock_guard lock(mutex_);
        folder = folder_;
        // std::exchange returns the whole batch and empties found_ under the same lock, so no path
        // is taken twice or lost between two polls.
        return std::exchange(found_, {});
    }

private:
    const std::atomic<bool>& stop_;
    std::mutex mutex_;
    std::string folder_;
    std::vector<std::string> found_;
};

// The walk defaults to FindLibraryFiles; whatever walk is given runs only on the worker thread.
TfrmSearchICL::TfrmSearchICL(QWidget* parent, TConfig& config, TLibraryCatalogue& catalogue, TLibraryWalk walk)
    : QDialog(parent),
      config_(config),
      catalogue_(catalogue),
      walk_(std::move(walk)),
      observer_(std::make_unique<Observer>(stop_)) {
    setWindowTitle(QCoreApplication::translate("glyphary", "从本机硬盘中搜索图标库"));
    auto* layout = new QVBoxLayout(this);
    // Running shows the counters and idle hides them: the dialog keeps the size of what it shows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QCoreApplication::translate("glyphary", "文件夹 "), this), 0, 0);
    auto* folderRow = new QHBoxLayout;
    editFolder_ = new QLineEdit(this);
    editFolder_->setObjectName("editFolder");
    editFolder_->setMinimumWidth(320);
    sbtnBrow_ = new QToolButton(this);
    sbtnBrow_->setObjectName("sbtnBrow");
    sbtnBrow_->setText(QStringLiteral("..."));
    sbtnBrow_->setToolTip(QCoreApplication::translate("glyphary", "浏览"));
    folderRow->addWidget(editFolder_, 1);
    folderRow->addWidget(sbtnBrow_);
    fields->addLayout(folderRow, 0, 1);
    lbAddTo_ = new QLabel(QCoreApplication::translate("glyphary", "插入到:"), this);
    lbAddTo_->setObjectName("lbAddTo");
    fields->addWidget(lbAddTo_, 1, 0);
    combFolder_ = new QComboBox(this);
    combFolder_->setObjectName("combFolder");
    lbAddTo_->setBuddy(combFolder_);
    fields->addWidget(combFolder_, 1, 1);
    layout->addLayout(fields);
    ckSub_ = new QCheckBox(QCoreApplication::translate("glyphary", "包括子目录"), this);
    ckSub_->setObjectName("ckSub");
    layout->addWidget(ckSub_);

    progress_ = new QWidget(this);
    auto* progressLayout = new QVBoxLayout(progress_);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    // Each counter label is parented to progress_, so hiding progress_ while idle hides all of
    // them at once.
    auto label = [this, progressLayout](const char* name) {
        auto* l = new QLabel(progress_);
        l->setObjectName(name);
        progressLayout->addWidget(l);
        return l;
    };
    lbPath_ = label("lbPath");
    // Long paths are cut in the middle to fit: the dialog keeps its width.
    lbPath_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lbCount_ = label("lbCount");
    lbAlready_ = label("lbAlready");
    lbAdd_ = label("lbAdd");
    layout->addWidget(progress_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    atSearch_ = new QPushButton(QCoreApplication::translate("glyphary", "搜索(&S)"), this);
    atSearch_->setObjectName("atSearch");
    atSearch_->setDefault(true);
    atCancel_ = new QPushButton(kExit(), this);
    atCancel_->setObjectName("atCancel");
    atCancel_->setAutoDefault(false);
    buttons->addWidget(atSearch_);
    buttons->addWidget(atCancel_);
    layout->addLayout(buttons);

    // The timer is only started by a search and is stopped in Finish, so it polls only while a
    // walk runs.
    poll_ = new QTimer(this);
    poll_->setInterval(kPollMs);
    connect(poll_, &QTimer::timeout, this, &TfrmSearchICL::TakeFound);
    // Any change to the folder text or the target folder re-checks whether searching is allowed.
    connect(editFolder_, &QLineEdit::textChanged, this, &TfrmSearchICL::UpdateSearch);
    connect(combFolder_, &QComboBox::currentIndexChanged, this, &TfrmSearchICL::UpdateSearch);
    connect(sbtnBrow_, &QToolButton::clicked, this, [this] {
        // Browsing starts from the typed folder; ChooseFolder sets the text, which updates the
        // search button through textChanged.
        QString folder = editFolder_->text().trimmed();
        if (AskDirectory(this, folder)) ChooseFolder(folder);
    });
    connect(atSearch_, &QPushButton::clicked, this, &TfrmSearchICL::atSearchExecute);
    connect(atCancel_, &QPushButton::clicked, this, &TfrmSearchICL::CancelClicked);

    FillFolders();
    ckSub_->setChecked(config_.ReadBool(kSection, "IncludeSub"));
    // Starts idle, so the counters are hidden and search stays disabled until a folder is typed.
    ShowRunning(false);
}

// stop_ is set first so that a running walk sees StopRequested and returns, letting the join
// finish.
TfrmSearchICL::~TfrmSearchICL() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
    config_.WriteBool(kSection, "IncludeSub", ckSub_->isChecked());
}

// Each entry is indented four spaces per depth and carries its catalogue path as data; for
// example, a folder at depth 2 shows eight spaces before its caption. folderPaths_ keeps the same
// paths in the same order.
void TfrmSearchICL::FillFolders() {
    combFolder_->clear();
    folderPaths_.clear();
    for (const TCatalogueFolder& folder : catalogue_.Folders()) {
        const QString path = QString::fromStdString(folder.Path);
        combFolder_->addItem(
            QString(folder.Depth * 4, QLatin1Char(' ')) + QString::fromStdString(folder.Node->Caption()), path);
        folderPaths_.append(path);
    }
    // Selects the first folder, or none when the catalogue has no folders, which keeps search
    // disabled.
    combFolder_->setCurrentIndex(combFolder_->count() > 0 ? 0 : -1);
}

void TfrmSearchICL::ChooseFolder(const QString& folder) { editFolder_->setText(folder); }

void TfrmSearchICL::UpdateSearch() {
    atSearch_->setEnabled(!running_ && !editFolder_->text().trimmed().isEmpty() && combFolder_->currentIndex() >= 0);
}

void TfrmSearchICL::ShowRunning(bool running) {
    running_ = running;
    // The inputs are locked during a walk, so the folder, target and sub-folder choice cannot
    // change under it.
    for (QWidget* w : std::initializer_list<QWidget*>{editFolder_, lbAddTo_, combFolder_, sbtnBrow_, ckSub_})
        w->setEnabled(!running);
    progress_->setVisible(running);
    atCancel_->setText(running ? kStop() : kExit());
    UpdateSearch();
    // Enter while a walk runs must not reach the disabled search button's place: the stop
    // button takes it.
    atCancel_->setDefault(running);
    atSearch_->setDefault(!running);
}

void TfrmSearchICL::atSearchExecute() {
    // Never starts a second worker while one runs.
    if (running_ || !atSearch_->isEnabled()) return;
    // Counts and labels start over for each walk; totalAdded_ is not reset, so it sums every walk.
    counts_ = {};
    lbPath_->clear();
    lbCount_->setText(kCountCaption());
    lbAlready_->setText(kAlreadyCaption());
    lbAdd_->setText(kAddCaption());
    target_ = combFolder_->currentData().toString().toStdString();
    // The catalogue keeps full paths: a relative one would later be read against its own
    // Library folder and name another file.
    const QString folder = QDir::cleanPath(QFileInfo(editFolder_->text().trimmed()).absoluteFilePath());
    const bool includeSub = ckSub_->isChecked();
    stop_ = false;
    // A joinable std::thread must be joined before it is reassigned, because assigning over it
    // calls std::terminate.
    if (worker_.joinable()) worker_.join();
    // The observer is emptied before the timer starts, so the first poll sees nothing left from an
    // earlier walk.
    observer_->Reset();
    ShowRunning(true);
    poll_->start();
    // The root is captured by value as a std::string, so the worker reads no widget.
    worker_ = std::thread([this, root = folder.toStdString(), includeSub] {
        try {
            walk_(root, includeSub, *observer_, [this](const std::string& path) { observer_->Found(path); });
        } catch (const std::exception&) {
            // What was found before counts; the message reports it.
        }
        // Runs whether the walk returned or threw, so Finish is always queued and the dialog
        // leaves the running state.
        QMetaObject::invokeMethod(this, &TfrmSearchICL::Finish, Qt::QueuedConnection);
    });
}

void TfrmSearchICL::TakeFound() {
    std::string folder;
    const std::vector<std::string> found = observer_->Take(folder);
    // addedBefore limits totalAdded_ to this batch's insertions: Added going from 3 to 5 adds 2.
    const int addedBefore = counts_.Added;
    for (const std::string& path : found) CountFoundLibrary(catalogue_, path, target_, counts_);
    totalAdded_ += counts_.Added - addedBefore;
    const QString where = QString::fromStdString(folder);
    const QString fitted = lbPath_->fontMetrics().elidedText(where, Qt::ElideMiddle, lbPath_->width());
    // The label is only set when the fitted text changes, so an unchanged folder costs no repaint.
    if (lbPath_->text() != fitted) lbPath_->setText(fitted);
    // The counters are redrawn only when the batch brought new paths.
    if (found.empty()) return;
    lbCount_->setText(kCountCaption() + QString::number(counts_.Found));
    lbAlready_->setText(kAlreadyCaption() + QString::number(counts_.Already));
    lbAdd_->setText(kAddCaption() + QString::number(counts_.Added));
}

void TfrmSearchICL::Finish() {
    // The worker queued Finish as its last step, so this join returns promptly.
    if (worker_.joinable()) worker_.join();
    poll_->stop();
    // What the walk found before it ended counts, a stop included.
    TakeFound();
    ShowRunning(false);
    // Fires only when this walk inserted at least one library; RunLibraryDiscovery routes the
    // signal to `added`.
    if (counts_.Added > 0) emit LibrariesAdded();
    QMessageBox::information(this, windowTitle(), QString::fromStdString(DiscoveryMessage(counts_)));
    // Set by reject during a walk: the dialog closes only after the result has been shown.
    if (closeWhenDone_) QDialog::reject();
}

// While running, this button is the stop button: it only raises the flag, and Finish restores the
// idle state later.
void TfrmSearchICL::CancelClicked() {
    if (running_)
        stop_ = true;
    else
        reject();
}

// Instead of closing while the worker still uses this dialog's observer and flag, it asks the walk
// to stop and leaves the close to Finish.
void TfrmSearchICL::reject() {
    if (!running_) {
        QDialog::reject();
        return;
    }
    stop_ = true;
    closeWhenDone_ = true;
}

int RunLibraryDiscovery(QWidget* parent, TConfig& config, TLibraryCatalogue& catalogue,
                        const std::function<void()>& added) {
    TfrmSearchICL dialog(parent, config, catalogue);
    // The dialog is the connection's context, so `added` is only called while the dialog exists.
    if (added) QObject::connect(&dialog, &TfrmSearchICL::LibrariesAdded, &dialog, added);
    dialog.exec();
    // The sum over every walk run in this dialog, not just the last one.
    return dialog.TotalAdded();
}

}  // namespace glyphary
