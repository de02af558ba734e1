#pragma once
// The progress of a gallery being written: the generator runs on a worker thread and reports
// each step to this dialog on the user-interface thread. Cancel stops it at the next step and
// waits for it; the generator then removes what it wrote. A failure leaves the dialog open with
// the reason; success closes it.
#include <QDialog>
#include <QString>
#include <QThread>

#include <atomic>
#include <vector>

#include "output/HtmlGallery.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace glyphary {

class THTMLGenThread : public QThread {
    Q_OBJECT
public:
    // The icons are read, never changed, while the thread runs: the caller keeps them unchanged
    // (the progress dialog is modal).
    THTMLGenThread(THtmlGallerySettings settings, std::vector<THtmlGalleryItem> items, QObject* parent = nullptr);

    // Asks the generator to stop at its next step.
    void Terminate() { stop_ = true; }
    // Read once the thread has ended.
    const THtmlGenerator& Generator() const { return generator_; }

signals:
    // One step, with the generator's status text.
    void Progress(const QString& status, int progress, int total);

protected:
    void run() override;

private:
    THtmlGenerator generator_;
    std::vector<THtmlGalleryItem> items_;
    std::atomic<bool> stop_{false};
};

class TfrmGenerating : public QDialog {
    Q_OBJECT
public:
    // The worker starts when the dialog is first shown.
    TfrmGenerating(QWidget* parent, THtmlGallerySettings settings, std::vector<THtmlGalleryItem> items);
    // Stops a running worker and waits for it.
    ~TfrmGenerating() override;

    // The gallery was written completely.
    bool Done() const { return done_; }
    QString FirstPage() const { return firstPage_; }
    bool Running() const { return worker_ && worker_->isRunning(); }

    // Esc and the window's close button do what Cancel does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateProgress(const QString& status, int progress, int total);
    void WorkerEnded();
    // Stops the worker, waits for it and takes what it left.
    void Detach();
    void CancelClicked();

    THTMLGenThread* worker_ = nullptr;  // attached while it may still report
    bool started_ = false;
    bool done_ = false;
    QString firstPage_;
    QLabel* lbMsg_;
    QProgressBar* meterProgress_;
    QPushButton* btnCancel_;
};

}  // namespace glyphary
