#pragma once
// The embedded web browser as the browser window drives it. The engine behind it lives in a
// module of its own (glyphary-web.so beside the program), loaded the first time a browser is
// made, so the program starts without loading a web engine. Only this header is shared: the
// module gets the window's events through TWebBrowserEvents and is driven through TWebBrowser.
#include <QString>
#include <QUrl>
#include <functional>
#include <vector>

#include "acquire/PagePictures.h"

class QWidget;

namespace glyphary {

// What the browser tells its window.
class TWebBrowserEvents {
public:
    // The main frame shows a new address.
    virtual void NavigateComplete(const QUrl& url) = 0;
    virtual void DownloadBegin() = 0;
    virtual void DownloadComplete() = 0;
    virtual void ProgressChange(int progress, int maximum) = 0;
    virtual void StatusTextChange(const QString& text) = 0;
    // Command kCommandBusy: enabled while the browser is busy; kCommandForward and
    // kCommandBack: whether going that way is possible.
    virtual void CommandStateChange(int command, bool enabled) = 0;

    static constexpr int kCommandBusy = -1;
    static constexpr int kCommandForward = 1;
    static constexpr int kCommandBack = 2;

protected:
    ~TWebBrowserEvents() = default;
};

class TWebBrowser {
public:
    // The page's picture elements in page order and the error text ("" on success).
    using SaveDone = std::function<void(const std::vector<TPageImage>& images, const QString& error)>;

    virtual ~TWebBrowser() = default;
    virtual QWidget* Widget() = 0;
    virtual void Navigate(const QUrl& url) = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Stop() = 0;
    virtual void Refresh() = 0;
    virtual QUrl LocationURL() const = 0;
    virtual bool Busy() const = 0;
    // A page is shown (loaded or loading).
    virtual bool HasDocument() const = 0;
    // Lists the page's picture elements and writes the page with everything it has loaded as
    // an archive (TWebArchive) into `archiveFile`, from what the browser holds: nothing is
    // fetched again. `done` runs once, later, unless the browser goes first.
    virtual void SavePage(const QString& archiveFile, SaveDone done) = 0;
};

// The module's one entry: a browser inside `parent` reporting to `events`.
using TCreateWebBrowser = TWebBrowser* (*)(QWidget* parent, TWebBrowserEvents* events);
inline constexpr const char* kCreateWebBrowserSymbol = "glyphary_CreateWebBrowser";
inline constexpr const char* kWebModuleName = "glyphary-web.so";

}  // namespace glyphary
