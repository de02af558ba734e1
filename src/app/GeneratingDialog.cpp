/*
 * Runs a gallery generator on a QThread and mirrors its progress in a dialog. THTMLGenThread::run
 * passes each generator step to the Progress signal and keeps going only while stop_ is false.
 * TfrmGenerating starts the thread on its first show and receives steps through queued
 * connections. When the thread finishes, is cancelled or the dialog is destroyed, Detach sets
 * stop_, waits for the thread and copies the generator's outcome. A null worker_ marks that Detach
 * has run, so later queued signals are ignored and Detach does its work only once.
 */
#include "GeneratingDialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace glyphary {

namespace {
QString kCancel() { return QCoreApplication::translate("glyphary", "取消(&C)"); }
QString kExit() { return QCoreApplication::translate("glyphary", "退出(&C)"); }
}  // namespace

THTMLGenThread::THTMLGenThread(THtmlGallerySettings settings, std::vector<THtmlGalleryItem> items, QObject* parent)
    : QThread(parent), generator_(std::move(settings)), items_(std::move(items)) {}

void THTMLGenThread::run() {
    // Returning false from the callback asks the generator to stop; Terminate sets stop_ from the
    // user-interface thread while this runs on the worker, which is why stop_ is atomic.
    generator_.Run(items_, [this](const THtmlGalleryProgress& step) {
        emit Progress(QString::fromStdString(step.Status), step.Progress, step.Total);
        return !stop_.load();
    });
}

TfrmGenerating::TfrmGenerating(QWidget* parent, THtmlGallerySettings settings, std::vector<THtmlGalleryItem> items)
    : QDialog(parent), worker_(new THTMLGenThread(std::move(settings), std::move(items), this)) {
    setWindowTitle(QCoreApplication::translate("glyphary", "HTML文件生成中"));
    auto* layout = new QVBoxLayout(this);
    lbMsg_ = new QLabel(this);
    lbMsg_->setObjectName("lbMsg");
    lbMsg_->setAlignment(Qt::AlignCenter);
    lbMsg_->setWordWrap(true);
    layout->addWidget(lbMsg_);
    meterProgress_ = new QProgressBar(this);
    meterProgress_->setObjectName("meterProgress");
    meterProgress_->setRange(0, 100);
    meterProgress_->setValue(0);
    meterProgress_->setFormat(QStringLiteral("%p%"));
    meterProgress_->setAlignment(Qt::AlignCenter);
    layout->addWidget(meterProgress_);
    btnCancel_ = new QPushButton(kCancel(), this);
    btnCancel_->setObjectName("btnCancel");
    layout->addWidget(btnCancel_, 0, Qt::AlignHCenter);
    connect(btnCancel_, &QPushButton::clicked, this, &TfrmGenerating::CancelClicked);
    setFixedWidth(400);

    // Queued: the steps arrive on this thread, in order, after the worker sent them.
    connect(worker_, &THTMLGenThread::Progress, this, &TfrmGenerating::UpdateProgress, Qt::QueuedConnection);
    connect(worker_, &QThread::finished, this, &TfrmGenerating::WorkerEnded, Qt::QueuedConnection);
}

TfrmGenerating::~TfrmGenerating() { Detach(); }

void TfrmGenerating::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!started_) {
        started_ = true;
        // started_ keeps a later show, after a hide, from starting the thread a second time.
        worker_->start();
    }
}

void TfrmGenerating::UpdateProgress(const QString& status, int progress, int total) {
    if (!worker_) return;
    lbMsg_->setText(status);
    // The percentage is computed in long long so that progress * 100 cannot overflow int; for
    // example, 3 of 8 steps gives 300 / 8 = 37. A total of 0 or less shows 0.
    meterProgress_->setValue(total > 0 ? static_cast<int>(static_cast<long long>(progress) * 100 / total) : 0);
    // At the last step nothing is left to cancel, so the button switches to the exit label.
    if (progress >= total) btnCancel_->setText(kExit());
}

void TfrmGenerating::WorkerEnded() {
    if (!worker_) return;
    // done_ is only known once Detach has read it from the generator, so the close decision has to
    // come after this call.
    Detach();
    // A failure stays on the screen until the user has read it.
    if (done_) accept();
}

void TfrmGenerating::Detach() {
    if (!worker_) return;
    THTMLGenThread* worker = worker_;
    worker_ = nullptr;
    // Setting the stop flag after the thread has ended does no harm, and wait then returns at
    // once.
    worker->Terminate();
    worker->wait();
    const THtmlGenerator& generator = worker->Generator();
    done_ = generator.Done();
    firstPage_ = QString::fromStdString(generator.FirstPage());
    // The error text replaces the last status only when the run did not finish and the generator
    // gave a reason; otherwise the last status stays.
    if (!done_ && !generator.ErrorText().empty()) lbMsg_->setText(QString::fromStdString(generator.ErrorText()));
    btnCancel_->setText(kExit());
}

void TfrmGenerating::CancelClicked() {
    Detach();
    // QDialog::reject is called directly because this class's own reject leads back here.
    QDialog::reject();
}

// Esc and the window's close button go through CancelClicked, so the worker is stopped and waited
// for before the dialog closes.
void TfrmGenerating::reject() { CancelClicked(); }

}  // namespace glyphary
