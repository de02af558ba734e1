#include "SearchProgressDialog.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <mutex>
#include <optional>
#include <utility>

namespace glyphary {

namespace {

QString kCancel() { return QCoreApplication::translate("glyphary", "取消(&C)"); }
QString kExit() { return QCoreApplication::translate("glyphary", "退出(&C)"); }
// How often the dialog shows what the job reported: often enough to look live, rarely enough
// that a job over many small files never floods the window with repaints.
constexpr int kPollMs = 40;
constexpr int kPreview = 32;

void setCount(QLabel* label, const std::optional<int>& value) {
    const QString text = value ? QString::number(*value) : QString();
    if (label->text() != text) label->setText(text);
}

}  // namespace

// What the job has shown, kept for the dialog, which picks it up on its own thread. Counters
// never shown stay blank. Only one picture of the newest icon is drawn at a time: the next one
// once the dialog has taken it, so that a job finding icons quickly does not draw each.
class TfrmSearch::Observer : public TSearchObserver {
public:
    struct Shown {
        std::string path;
        std::optional<int> folders, files, icons;
        RgbaImage preview;
        std::uint64_t previewNumber = 0;  // which of the newest icons the picture shows
    };

    explicit Observer(const std::atomic<bool>& stop) : stop_(stop) {}

    void ShowPath(const std::string& path) override {
        std::lock_guard lock(mutex_);
        shown_.path = path;
    }
    void ShowFolderCount(int folders) override {
        std::lock_guard lock(mutex_);
        shown_.folders = folders;
    }
    void ShowFileCount(int files) override {
        std::lock_guard lock(mutex_);
        shown_.files = files;
    }
    void ShowIconCount(int icons) override {
        std::lock_guard lock(mutex_);
        shown_.icons = icons;
    }
    void ShowNewestIcon(const TKvIconList& target) override {
        const std::uint64_t number = ++newest_;
        if (target.Count() == 0 || !previewWanted_.exchange(false)) return;
        int width = kPreview, height = kPreview, bitCount = 8;
        RgbaImage picture = target.Items(target.Count() - 1).Render(width, height, bitCount);
        std::lock_guard lock(mutex_);
        shown_.preview = std::move(picture);
        shown_.previewNumber = number;
    }
    bool ProcessEvents() override { return stop_.load(std::memory_order_relaxed); }

    // What is shown now; a picture newer than `previewShown` is handed over.
    Shown Take(std::uint64_t previewShown) {
        std::lock_guard lock(mutex_);
        Shown copy{shown_.path, shown_.folders, shown_.files, shown_.icons, {}, shown_.previewNumber};
        if (shown_.previewNumber > previewShown) {
            copy.preview = std::move(shown_.preview);
            previewWanted_ = true;
        }
        return copy;
    }
    std::uint64_t Newest() const { return newest_; }

private:
    const std::atomic<bool>& stop_;
    std::mutex mutex_;
    Shown shown_;
    std::atomic<std::uint64_t> newest_{0};
    std::atomic<bool> previewWanted_{true};
};

TfrmSearch::TfrmSearch(QWidget* parent, Job job, TKvIconList& target, TSearchWork work)
    : QDialog(parent),
      job_(job),
      target_(target),
      work_(std::move(work)),
      observer_(std::make_unique<Observer>(stop_)) {
    setWindowTitle(QCoreApplication::translate("glyphary", "搜索图标"));
    auto* layout = new QVBoxLayout(this);
    lbPath_ = new QLabel(QCoreApplication::translate("glyphary", "已准备"), this);
    lbPath_->setObjectName("lbPath");
    // Paths are cut in the middle to fit: the dialog keeps its size.
    lbPath_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(lbPath_);
    auto* middle = new QHBoxLayout;
    auto* counters = new QGridLayout;
    auto counter = [this, counters](int row, const QString& caption, const char* name) {
        counters->addWidget(new QLabel(caption, this), row, 0);
        auto* value = new QLabel(this);
        value->setObjectName(name);
        value->setMinimumWidth(80);
        counters->addWidget(value, row, 1);
        return value;
    };
    lbDirCount_ = counter(0, QCoreApplication::translate("glyphary", "搜索目录:"), "lbDirCount");
    lbFileCount_ = counter(1, QCoreApplication::translate("glyphary", "搜索文件:"), "lbFileCount");
    lbRetCount_ = counter(2, QCoreApplication::translate("glyphary", "搜索图标:"), "lbRetCount");
    middle->addLayout(counters);
    middle->addStretch();
    imgIcon_ = new QLabel(this);
    imgIcon_->setObjectName("imgIcon");
    imgIcon_->setFixedSize(kPreview, kPreview);
    middle->addWidget(imgIcon_, 0, Qt::AlignTop);
    layout->addLayout(middle);
    atCancel_ = new QPushButton(kExit(), this);
    atCancel_->setObjectName("atCancel");
    layout->addWidget(atCancel_, 0, Qt::AlignHCenter);
    connect(atCancel_, &QPushButton::clicked, this, &TfrmSearch::CancelClicked);
    setFixedWidth(440);

    poll_ = new QTimer(this);
    poll_->setInterval(kPollMs);
    connect(poll_, &QTimer::timeout, this, &TfrmSearch::ShowProgress);
}

TfrmSearch::~TfrmSearch() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

void TfrmSearch::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Started from the event loop, so that the dialog is on the screen first.
    if (!started_) {
        started_ = true;
        QTimer::singleShot(0, this, &TfrmSearch::Start);
    }
}

void TfrmSearch::Start() {
    running_ = true;
    atCancel_->setText(kCancel());
    poll_->start();
    worker_ = std::thread([this] {
        TSearchCounts counts;
        try {
            counts = work_(found_, *observer_);
        } catch (const std::exception&) {
            // What was found before stays; the result line reports what the job showed.
        }
        QMetaObject::invokeMethod(
            this, [this, counts] { Finish(counts); }, Qt::QueuedConnection);
    });
}

void TfrmSearch::ShowProgress() {
    Observer::Shown shown = observer_->Take(previewShown_);
    if (!finished_) {
        const QString path = QString::fromStdString(shown.path);
        const QString fitted = lbPath_->fontMetrics().elidedText(path, Qt::ElideMiddle, lbPath_->width());
        if (!path.isEmpty() && lbPath_->text() != fitted) lbPath_->setText(fitted);
    }
    setCount(lbDirCount_, shown.folders);
    setCount(lbFileCount_, shown.files);
    setCount(lbRetCount_, shown.icons);
    if (shown.previewNumber > previewShown_) {
        previewShown_ = shown.previewNumber;
        ShowPreview(shown.preview);
    }
}

void TfrmSearch::ShowPreview(const RgbaImage& image) {
    if (image.empty()) {
        imgIcon_->clear();
        return;
    }
    const QImage picture(image.pixels.data(), image.width, image.height, image.width * 4, QImage::Format_RGBA8888);
    imgIcon_->setPixmap(
        QPixmap::fromImage(picture.scaled(kPreview, kPreview, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void TfrmSearch::Finish(TSearchCounts counts) {
    if (worker_.joinable()) worker_.join();
    poll_->stop();
    ShowProgress();
    // The folder walk shows its counters before it counts each file; once it is over, the
    // counters shown agree with the result line. One never shown stays blank.
    const std::pair<QLabel*, int> totals[] = {
        {lbDirCount_, counts.Folders}, {lbFileCount_, counts.Files}, {lbRetCount_, counts.Icons}};
    for (const auto& [label, total] : totals)
        if (!label->text().isEmpty()) label->setText(QString::number(total));
    // The icons join the target in the order they were found.
    const int before = target_.Count();
    std::vector<std::unique_ptr<TKvIcon>> taken;
    taken.reserve(static_cast<std::size_t>(found_.Count()));
    while (found_.Count() > 0) taken.push_back(found_.Delete(found_.Count() - 1, false));
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) target_.Add(std::move(*it));
    added_ = target_.Count() - before;
    if (observer_->Newest() > previewShown_ && target_.Count() > 0) {
        previewShown_ = observer_->Newest();
        int width = kPreview, height = kPreview, bitCount = 8;
        ShowPreview(target_.Items(target_.Count() - 1).Render(width, height, bitCount));
    }
    running_ = false;
    finished_ = true;
    QFont bold = lbPath_->font();
    bold.setBold(true);
    lbPath_->setFont(bold);
    lbPath_->setText(QString::fromStdString(SearchResultLine(job_ == kLibrarySearch, counts.Icons)));
    atCancel_->setText(kExit());
    if (closeWhenDone_) {
        QDialog::reject();
    } else if (job_ == kFileList) {
        QTimer::singleShot(500, this, [this] {
            if (isVisible()) accept();
        });
    }
}

void TfrmSearch::CancelClicked() {
    if (running_)
        stop_ = true;
    else
        accept();
}

void TfrmSearch::reject() {
    if (!running_) {
        QDialog::reject();
        return;
    }
    stop_ = true;
    closeWhenDone_ = true;
}

namespace {

int runJob(QWidget* parent, TfrmSearch::Job job, TKvIconList& target, TSearchWork work) {
    TfrmSearch dialog(parent, job, target, std::move(work));
    dialog.exec();
    return dialog.Added();
}

// Importers keep state of their own (the last error, say): the worker gets a registry that
// nothing else uses.
std::shared_ptr<TIconIO> registryLike(const TIconIO& io) {
    auto registry = std::make_shared<TIconIO>();
    registry->Initialize(io.SettingsFile());
    registry->SetKeepLargePictures(io.KeepLargePictures());
    return registry;
}

}  // namespace

int RunFolderExtraction(QWidget* parent, const TIconIO& io, TKvIconList& target, const QString& folder,
                        bool recursive) {
    return runJob(parent, TfrmSearch::kFolderWalk, target,
                  [registry = registryLike(io), root = folder.toStdString(), recursive](TKvIconList& found,
                                                                                        TSearchObserver& observer) {
                      return ScanFolder(*registry, found, root, recursive, observer);
                  });
}

int RunFilesExtraction(QWidget* parent, const TIconIO& io, TKvIconList& target, const QStringList& files) {
    std::vector<std::string> names;
    for (const QString& file : files) names.push_back(file.toStdString());
    return runJob(parent, TfrmSearch::kFileList, target,
                  [registry = registryLike(io), names](TKvIconList& found, TSearchObserver& observer) {
                      return ImportFileList(*registry, found, names, observer);
                  });
}

int RunLibrarySearch(QWidget* parent, const TIconIO& io, TKvIconList& target, const std::vector<std::string>& libraries,
                     const std::string& keyword, std::uint16_t sizeFlags, std::uint8_t depthFlags) {
    return runJob(parent, TfrmSearch::kLibrarySearch, target,
                  [registry = registryLike(io), libraries, keyword, sizeFlags, depthFlags](TKvIconList& found,
                                                                                           TSearchObserver& observer) {
                      return SearchLibraryFiles(*registry, found, libraries, keyword, sizeFlags, depthFlags, observer);
                  });
}

}  // namespace glyphary
