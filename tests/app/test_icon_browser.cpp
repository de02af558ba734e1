// The browser window over a stand-in browser: the address box and its history, the
// favourites tree, the commands' states, and the page's pictures handed to the picture dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "IconBrowser.h"
#include "NextModal.h"
#include "WebImagesDialog.h"
#include "core/IconList.h"
#include "library/Config.h"
#include "support/TestSupport.h"

using namespace glyphary;
using testsupport::NextModal;
namespace fs = std::filesystem;

namespace {

// Shows a page at once and saves it as an archive of the pictures it is given.
class FakeBrowser : public TWebBrowser {
public:
    FakeBrowser(QWidget* parent, TWebBrowserEvents* events) : widget_(new QWidget(parent)), events_(events) {}
    QWidget* Widget() override { return widget_; }
    void Navigate(const QUrl& url) override {
        navigated.push_back(url.toString());
        url_ = url;
        events_->NavigateComplete(url);
    }
    void GoBack() override { navigated.push_back("back"); }
    void GoForward() override { navigated.push_back("forward"); }
    void Stop() override { navigated.push_back("stop"); }
    void Refresh() override { navigated.push_back("refresh"); }
    QUrl LocationURL() const override { return url_; }
    bool Busy() const override { return false; }
    bool HasDocument() const override { return !url_.isEmpty(); }
    void SavePage(const QString& archiveFile, SaveDone done) override {
        std::ofstream(archiveFile.toStdString(), std::ios::binary) << archive;
        done(images, QString());
    }

    TWebBrowserEvents& Events() { return *events_; }

    std::vector<QString> navigated;
    std::vector<TPageImage> images;
    std::string archive;
    static FakeBrowser* last;

private:
    QWidget* widget_;
    TWebBrowserEvents* events_;
    QUrl url_;
};

FakeBrowser* FakeBrowser::last = nullptr;

TWebBrowser* createFake(QWidget* parent, TWebBrowserEvents* events) {
    return FakeBrowser::last = new FakeBrowser(parent, events);
}

std::vector<QString> boxEntries(QComboBox* box) {
    std::vector<QString> entries;
    for (int i = 0; i < box->count(); ++i) entries.push_back(box->itemText(i));
    return entries;
}

class IconBrowser : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    TConfig config{dir.file("glyphary.ini")};
    TKvIconList target;
};

}  // namespace

TEST_F(IconBrowser, TheAddressBoxNavigatesAndKeepsEachAddressOnceNewestFirst) {
    config.WriteInteger("ImportWeb", "HistURLCount", 3);
    config.WriteString("ImportWeb", "HistURL0", "http://zeta.example/");
    config.WriteString("ImportWeb", "HistURL1", "http://alpha.example/");
    config.WriteString("ImportWeb", "HistURL2", "http://alpha.example/");
    {
        TfrmIconBrow form(nullptr, config, dir.file("Favorites"), target, createFake);
        QComboBox* box = form.HistoryBox();
        EXPECT_EQ(boxEntries(box), (std::vector<QString>{"http://alpha.example/", "http://zeta.example/"}));
        form.show();
        box->setFocus();
        for (const char* typed : {"127.0.0.1:8000/page.html", "http://zeta.example/", "127.0.0.1:8000/page.html"}) {
            box->setEditText(typed);
            QTest::keyClick(box, Qt::Key_Return);
        }
        EXPECT_EQ(FakeBrowser::last->navigated,
                  (std::vector<QString>{"http://127.0.0.1:8000/page.html", "http://zeta.example/",
                                        "http://127.0.0.1:8000/page.html"}));
        EXPECT_EQ(boxEntries(box), (std::vector<QString>{"http://127.0.0.1:8000/page.html", "http://zeta.example/",
                                                         "http://alpha.example/"}));
        EXPECT_EQ(box->currentText(), "http://127.0.0.1:8000/page.html");
        box->setCurrentIndex(2);
        emit box->activated(2);
        EXPECT_EQ(FakeBrowser::last->navigated.back(), "http://alpha.example/") << "choosing an entry goes there";
    }
    EXPECT_EQ(config.ReadInteger("ImportWeb", "HistURLCount"), 3) << "kept when the window goes";
    EXPECT_EQ(config.ReadString("ImportWeb", "HistURL0"), "http://alpha.example/");
}
