// The web-engine module: the embedded browser of the browser window over Qt WebEngine. Nothing
// but this file links the web engine.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QPointer>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "WebBrowser.h"

// Qt's own hand-over of the context that GL contexts share (exported by Qt GUI under its
// stable Qt_6 symbols; the web engine reads it).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();

namespace glyphary {

namespace {

// The web engine draws through a context shared with the application's. An application makes
// one at its start when told to, which costs every start of the program a GL set-up (about 50 ms
// under a virtual X server); the browser is loaded late instead, so it makes that context itself
// the first time, as the application would have.
void shareGlContexts() {
    if (qt_gl_global_share_context()) return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();  // without GL it stays invalid, which the engine copes with
    qt_gl_set_global_share_context(context);
}

// A page saved with everything it loaded is written in seconds; past this the save is given up.
constexpr int kSaveTimeoutMs = 120000;

class TWebView : public QWebEngineView {
public:
    using QWebEngineView::QWebEngineView;

protected:
    // Links meant for a new window open here: the window has one browser.
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType) override { return this; }
};

class TWebEngineBrowser : public QObject, public TWebBrowser {
public:
    TWebEngineBrowser(QWidget* parent, TWebBrowserEvents* events) : view_(new TWebView(parent)), events_(events) {
        view_->setObjectName("WebBrowser1");
        QWebEnginePage* page = view_->page();
        connect(view_, &QWebEngineView::urlChanged, this, [this](const QUrl& url) {
            if (!url.isEmpty()) events_->NavigateComplete(url);
        });
        connect(view_, &QWebEngineView::loadStarted, this, [this] {
            busy_ = true;
            events_->DownloadBegin();
            events_->CommandStateChange(TWebBrowserEvents::kCommandBusy, true);
        });
        connect(view_, &QWebEngineView::loadProgress, this,
                [this](int progress) { events_->ProgressChange(progress, 100); });
        connect(view_, &QWebEngineView::loadFinished, this, [this](bool) {
            busy_ = false;
            events_->DownloadComplete();
            events_->CommandStateChange(TWebBrowserEvents::kCommandBusy, false);
        });
        connect(page, &QWebEnginePage::linkHovered, this,
                [this](const QString& url) { events_->StatusTextChange(url); });
        for (auto [action, command] : {std::pair{QWebEnginePage::Back, TWebBrowserEvents::kCommandBack},
                                       std::pair{QWebEnginePage::Forward, TWebBrowserEvents::kCommandForward}}) {
            QAction* engineAction = page->action(action);
            connect(engineAction, &QAction::changed, this, [this, engineAction, command = command] {
                events_->CommandStateChange(command, engineAction->isEnabled());
            });
        }
        // Saving the page for its pictures is the only download this browser makes; a download
        // a page asks for is not accepted, so it is cancelled.
        connect(page->profile(), &QWebEngineProfile::downloadRequested, this,
                [this](QWebEngineDownloadRequest* download) { Downloaded(download); });
    }

    ~TWebEngineBrowser() override { delete view_; }

    QWidget* Widget() override { return view_; }
    void Navigate(const QUrl& url) override { view_->load(url); }
    void GoBack() override { view_->back(); }
    void GoForward() override { view_->forward(); }
    void Stop() override { view_->stop(); }
    void Refresh() override { view_->reload(); }
    QUrl LocationURL() const override { return view_->url(); }
    bool Busy() const override { return busy_; }
    bool HasDocument() const override { return !view_->url().isEmpty(); }

    void SavePage(const QString& archiveFile, SaveDone done) override {
        // The addresses come from an isolated script world: the page's own scripts cannot
        // change what the script sees of the DOM's objects.
        const QString script = QStringLiteral(
            "Array.from(document.images, function (i) { return [String(i.src), String(i.currentSrc)]; })");
        const QPointer<TWebEngineBrowser> self(this);
        view_->page()->runJavaScript(
            script, QWebEngineScript::ApplicationWorld, [self, archiveFile, done](const QVariant& result) {
                if (!self) return;
                std::vector<TPageImage> images;
                for (const QVariant& entry : result.toList()) {
                    const QVariantList pair = entry.toList();
                    if (pair.size() != 2) continue;
                    images.push_back({pair[0].toString().toStdString(), pair[1].toString().toStdString()});
                }
                self->Save(archiveFile, images, done);
            });
    }

private:
    void Save(const QString& archiveFile, const std::vector<TPageImage>& images, const SaveDone& done) {
        pending_ = done;
        pendingImages_ = images;
        pendingFile_ = QFileInfo(archiveFile).absoluteFilePath();
        view_->page()->save(pendingFile_, QWebEngineDownloadRequest::MimeHtmlSaveFormat);
        // One save at a time: a save that never ends is given up so that the next can start.
        QTimer::singleShot(kSaveTimeoutMs, this, [this, file = pendingFile_] {
            if (pending_ && pendingFile_ == file) Finish(QCoreApplication::translate("glyphary", "保存网页超时"));
        });
    }

    void Downloaded(QWebEngineDownloadRequest* download) {
        const QString file = QDir(download->downloadDirectory()).filePath(download->downloadFileName());
        if (!download->isSavePageDownload() || !pending_ || QFileInfo(file).absoluteFilePath() != pendingFile_) {
            if (download->state() == QWebEngineDownloadRequest::DownloadInProgress) download->cancel();
            return;
        }
        auto finished = [this, download, file] {
            if (!download->isFinished() || pendingFile_ != file) return;
            Finish(download->state() == QWebEngineDownloadRequest::DownloadCompleted
                       ? QString()
                       : download->interruptReasonString());
        };
        connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, finished);
        finished();
    }

    void Finish(const QString& error) {
        SaveDone done = std::move(pending_);
        pending_ = nullptr;
        pendingFile_.clear();
        std::vector<TPageImage> images = std::move(pendingImages_);
        pendingImages_.clear();
        if (done) done(images, error);
    }

    QWebEngineView* view_;
    TWebBrowserEvents* events_;
    bool busy_ = false;
    SaveDone pending_;
    std::vector<TPageImage> pendingImages_;
    QString pendingFile_;
};

}  // namespace

}  // namespace glyphary

extern "C" Q_DECL_EXPORT glyphary::TWebBrowser* glyphary_CreateWebBrowser(QWidget* parent,
                                                                          glyphary::TWebBrowserEvents* events) {
    glyphary::shareGlContexts();
    return new glyphary::TWebEngineBrowser(parent, events);
}
