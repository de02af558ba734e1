// The browser window over a stand-in browser: the address box and its history, the
// favourites tree, the commands' states, and the page's pictures handed to the picture dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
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
    // Navigate records the address, keeps it as the location and reports completion at once
    // through the events, so every navigation finishes before the call returns. Back, forward,
    // stop and refresh only record a marker word. HasDocument is true once any address has been
    // navigated to.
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
    // Writes `archive` as the saved page file, then hands `images` and an empty string to the
    // callback before returning.
    void SavePage(const QString& archiveFile, SaveDone done) override {
        std::ofstream(archiveFile.toStdString(), std::ios::binary) << archive;
        done(images, QString());
    }

    TWebBrowserEvents& Events() { return *events_; }

    std::vector<QString> navigated;
    std::vector<TPageImage> images;
    std::string archive;
    // Each call to createFake sets this, so tests reach the browser that the most recent form
    // created.
    static FakeBrowser* last;

private:
    QWidget* widget_;
    TWebBrowserEvents* events_;
    QUrl url_;
};

FakeBrowser* FakeBrowser::last = nullptr;

// Passed to the form as its browser factory; the form's parent widget and event sink go straight
// to the fake.
TWebBrowser* createFake(QWidget* parent, TWebBrowserEvents* events) {
    return FakeBrowser::last = new FakeBrowser(parent, events);
}

std::vector<QString> boxEntries(QComboBox* box) {
    std::vector<QString> entries;
    for (int i = 0; i < box->count(); ++i) entries.push_back(box->itemText(i));
    return entries;
}

// Each test gets its own config in a temporary folder, plus an empty icon list that extraction
// adds to.
class IconBrowser : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    TConfig config{dir.file("glyphary.ini")};
    TKvIconList target;
};

}  // namespace

// The stored history has three lines, one of them a repeat of alpha. The box shows alpha then
// zeta, each once.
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
        // Setting the index alone does not navigate; emitting `activated` does.
        box->setCurrentIndex(2);
        emit box->activated(2);
        EXPECT_EQ(FakeBrowser::last->navigated.back(), "http://alpha.example/") << "choosing an entry goes there";
    }
    // After the form is gone the config still holds three addresses, and HistURL0 is alpha, the
    // box's bottom entry.
    EXPECT_EQ(config.ReadInteger("ImportWeb", "HistURLCount"), 3) << "kept when the window goes";
    EXPECT_EQ(config.ReadString("ImportWeb", "HistURL0"), "http://alpha.example/");
}

// Of four shortcuts, empty.url (an empty URL) does not show. Folders come before shortcuts, and
// shortcuts go in name order without their extension. Clicking site and then script navigates only
// to site, so a javascript: address is not opened.
TEST_F(IconBrowser, TheFavouritesTreeShowsFoldersThenShortcutsAndAClickOpensOne) {
    const fs::path root = dir.path() / "Favorites";
    fs::create_directories(root / "x");
    std::ofstream(root / "x" / "site.URL") << "[InternetShortcut]\nURL=http://site.example/\n";
    std::ofstream(root / "top.url") << "[InternetShortcut]\nURL=http://top.example/\n";
    std::ofstream(root / "script.url") << "[InternetShortcut]\nURL=javascript:alert(1)\n";
    std::ofstream(root / "empty.url") << "[InternetShortcut]\nURL=\n";
    TfrmIconBrow form(nullptr, config, root.string(), target, createFake);
    QTreeWidget* tree = form.FavoritesTree();
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "x");
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "script");
    EXPECT_EQ(tree->topLevelItem(2)->text(0), "top");
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
    QTreeWidgetItem* site = tree->topLevelItem(0)->child(0);
    EXPECT_EQ(site->text(0), "site") << "an upper-case .URL shows without its extension";

    // Checked before the form is shown, against the form itself, since plain isVisible would be
    // false anyway.
    EXPECT_FALSE(form.FavoritesPane()->isVisibleTo(&form)) << "hidden until asked for";
    form.show();
    form.Command("atFavorites")->trigger();
    EXPECT_TRUE(form.FavoritesPane()->isVisible());
    EXPECT_TRUE(form.Command("atFavorites")->isChecked());

    tree->expandAll();
    // Waiting for the window and a short pause gives the tree its layout, so the item rectangles
    // used for the clicks are real.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(20);
    for (QTreeWidgetItem* node : {site, tree->topLevelItem(1)}) {
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    }
    EXPECT_EQ(FakeBrowser::last->navigated, std::vector<QString>{"http://site.example/"})
        << "a shortcut's script is never run";
    form.Command("atFavorites")->trigger();
    EXPECT_FALSE(form.FavoritesPane()->isVisible());
}

TEST_F(IconBrowser, CommandsFollowTheBrowserAndEscStopsWithoutClosing) {
    TfrmIconBrow form(nullptr, config, dir.file("Favorites"), target, createFake);
    form.show();
    // The form must be the active window for the Escape key clicks to reach it.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // States are only refreshed by UpdateCommands, so each check calls it first.
    auto enabled = [&form](const char* name) {
        form.UpdateCommands();
        return form.Command(name)->isEnabled();
    };
    for (const char* name : {"atExtract_Icon", "atBack", "atForward", "atStop", "atRefresh"})
        EXPECT_FALSE(enabled(name)) << name << " with no page";
    EXPECT_TRUE(enabled("atHome"));
    form.Command("atHome")->trigger();
    EXPECT_EQ(FakeBrowser::last->navigated.back(), "about:blank") << "no home page is built in";
    config.WriteString("ImportWeb", "HomePage", "home.example");
    form.Command("atHome")->trigger();
    EXPECT_EQ(FakeBrowser::last->navigated.back(), "http://home.example");
    EXPECT_TRUE(enabled("atExtract_Icon") && enabled("atRefresh"));

    TWebBrowserEvents& events = FakeBrowser::last->Events();
    // Back and busy reported true enable back and stop; forward stays disabled because it was
    // never reported. While busy, Escape sends Stop to the browser.
    events.CommandStateChange(TWebBrowserEvents::kCommandBack, true);
    events.CommandStateChange(TWebBrowserEvents::kCommandBusy, true);
    EXPECT_TRUE(enabled("atBack") && enabled("atStop"));
    EXPECT_FALSE(enabled("atForward"));
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(FakeBrowser::last->navigated.back(), "stop");
    events.CommandStateChange(TWebBrowserEvents::kCommandBusy, false);
    EXPECT_FALSE(enabled("atStop"));
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible()) << "Esc never closes the window";

    events.DownloadBegin();
    // 30 of 60 shows as 50 percent. A maximum of 0 leaves the value at 50. The meter shows only
    // between DownloadBegin and DownloadComplete.
    events.ProgressChange(30, 60);
    EXPECT_TRUE(form.ProgressMeter()->isVisible());
    EXPECT_EQ(form.ProgressMeter()->value(), 50);
    events.ProgressChange(5, 0);
    EXPECT_EQ(form.ProgressMeter()->value(), 50) << "no maximum, no change";
    events.DownloadComplete();
    EXPECT_FALSE(form.ProgressMeter()->isVisible());
    events.StatusTextChange("http://link.example/");
    EXPECT_EQ(form.StatusText()->text(), "http://link.example/");
}

TEST_F(IconBrowser, ThePagesPicturesAreOfferedOnceEachAndBecomeIcons) {
    const auto corpus = testsupport::corpusDir() / "generated/samples";
    // Builds one MIME part with CRLF line ends and binary transfer encoding, and sets its
    // Content-Location to the picture's address.
    auto part = [&](const char* url, const char* type, const std::string& bytes) {
        return std::string("--b\r\nContent-Type: ") + type + "\r\nContent-Transfer-Encoding: binary\r\n" +
               "Content-Location: " + url + "\r\n\r\n" + bytes + "\r\n";
    };
    auto sample = [&](const char* file) {
        const std::vector<std::uint8_t> bytes = testsupport::readFile(corpus / file);
        return std::string(bytes.begin(), bytes.end());
    };
    TfrmIconBrow form(nullptr, config, dir.file("Favorites"), target, createFake);
    form.show();
    form.NavigateTo("http://pictures.example/");
    FakeBrowser& browser = *FakeBrowser::last;
    browser.archive = "Content-Type: multipart/related; boundary=b\r\n\r\n" +
                      part("http://pictures.example/a.png", "image/png", sample("png_24.png")) +
                      part("http://pictures.example/b.gif", "image/gif", sample("gif_anim3_im.gif")) +
                      part("http://pictures.example/c.png", "image/png", "not a picture") + "--b--\r\n";
    // Five entries: a.png, an address missing from the archive, b.gif, a.png again, and c.png,
    // whose bytes are not a picture. Only a and b should be offered.
    browser.images = {{"http://pictures.example/a.png", ""},
                      {"http://pictures.example/missing.png", ""},
                      {"http://pictures.example/b.gif", ""},
                      {"http://pictures.example/a.png", ""},
                      {"http://pictures.example/c.png", ""}};
    int offered = -1;
    {
        // For the picture dialog, the handler records how many pictures the form holds and
        // triggers the dialog's extract. Any other modal it is given is closed.
        NextModal extract([&offered, &form](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmImpWebPage*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            offered = form.Pictures().Count();
            dialog->ExtractAction()->trigger();
        });
        form.UpdateCommands();
        form.Command("atExtract_Icon")->trigger();
        // Checked right after the trigger returns, before waiting for the form to close.
        EXPECT_FALSE(form.Command("atExtract_Icon")->isEnabled()) << "one extraction at a time";
        // Waits up to about two seconds for the form to close itself.
        for (int i = 0; i < 200 && form.isVisible(); ++i) QTest::qWait(10);
    }
    EXPECT_EQ(offered, 2) << "the picture used twice once; missing and unreadable ones left out";
    ASSERT_EQ(target.Count(), 2);
    // The icons are named after the pictures' file names without their extension, in the order
    // they were offered.
    EXPECT_EQ(target.Items(0).Name(), "a");
    EXPECT_EQ(target.Items(1).Name(), "b");
    EXPECT_EQ(form.result(), QDialog::Accepted) << "closed after the icons were made, as the dialog said";
}

TEST_F(IconBrowser, APageThatCannotBeSavedSaysWhyAndAddsNothing) {
    TfrmIconBrow form(nullptr, config, dir.file("Favorites"), target, createFake);
    form.show();
    form.NavigateTo("http://pictures.example/");
    // The saved page cannot be read as an archive, so extraction must fail.
    FakeBrowser::last->archive = "not an archive";
    QString message;
    {
        NextModal close(testsupport::closeMessageBox(&message));
        // Calls the command's handler directly rather than through its action.
        form.atExtract_IconExecute();
        for (int i = 0; i < 200 && message.isEmpty(); ++i) QTest::qWait(10);
    }
    // Only the expected prefix of the message is checked.
    EXPECT_TRUE(message.startsWith(QStringLiteral("无法读取当前页面的图片"))) << message.toStdString();
    EXPECT_EQ(target.Count(), 0);
    EXPECT_TRUE(form.isVisible());
    form.UpdateCommands();
    EXPECT_TRUE(form.Command("atExtract_Icon")->isEnabled()) << "and it can be tried again";
}
