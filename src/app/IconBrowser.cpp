/*
 * A modal browser window that lets the user pull pictures from web pages into an icon list. The
 * browser comes from a factory loaded out of a separate module and reports back through the
 * TWebBrowserEvents overrides, which feed the address history, progress meter, status text and the
 * back, forward and stop flags. The commands read those flags and are re-evaluated on each browser
 * notification and by a 150 ms timer. Extraction saves the page as MHTML in a new temporary
 * folder. The browser's callback is queued back onto the window, and then PagePictures unpacks the
 * pictures and hands them to the web picture dialog. The address history is saved when the window
 * is destroyed.
 */
#include "IconBrowser.h"

#include <cmath>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "WebImagesDialog.h"
#include "acquire/BrowserSandbox.h"
#include "acquire/PagePictures.h"
#include "acquire/WebArchive.h"
#include "library/Config.h"

namespace glyphary {

namespace {

// Only marked for translation here; every use translates it with QCoreApplication::translate in
// the same "glyphary" context.
const char* const kTitle = QT_TRANSLATE_NOOP("glyphary", "从WEB页面中提取图标");

// Tree node images: closed folder, open folder, shortcut.
enum { kClosedFolder = 0, kOpenFolder = 1, kShortcut = 2 };
// Column 0 of each tree node holds its kind under kImageRole and, for shortcuts only, the address
// under kUrlRole. The click handler tells the kinds apart by comparing the kind with kShortcut.
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kUrlRole = Qt::UserRole;

// Any value other than the two folder values gives the shortcut icon.
QIcon nodeIcon(int image) {
    QStyle* style = QApplication::style();
    switch (image) {
        case kClosedFolder: return style->standardIcon(QStyle::SP_DirClosedIcon);
        case kOpenFolder: return style->standardIcon(QStyle::SP_DirOpenIcon);
        default: return style->standardIcon(QStyle::SP_FileLinkIcon);
    }
}

}  // namespace

// commands_ is given this dialog and a callback that re-evaluates the commands.
TfrmIconBrow::TfrmIconBrow(QWidget* parent, TConfig& config, const std::string& favoritesFolder, TKvIconList& target,
                           TCreateWebBrowser create)
    : QDialog(parent), config_(config), target_(target), favorites_(favoritesFolder), commands_(this, [this] {
          commands_.Update();
      }) {
    setObjectName("frmIconBrow");
    setWindowTitle(QCoreApplication::translate("glyphary", kTitle));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(900, 650);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName("ToolBar1");
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    layout->addWidget(toolBar);

    auto* addressRow = new QHBoxLayout;
    addressRow->setContentsMargins(4, 2, 4, 2);
    auto* addressLabel = new QLabel(QCoreApplication::translate("glyphary", "地址(&D)"), this);
    combHist_ = new QComboBox(this);
    combHist_->setObjectName("combHist");
    combHist_->setEditable(true);
    combHist_->setInsertPolicy(QComboBox::NoInsert);
    combHist_->setMaxVisibleItems(12);
    // The box holds the focus for its line edit and hands it the keys.
    combHist_->installEventFilter(this);
    addressLabel->setBuddy(combHist_);
    addressRow->addWidget(addressLabel);
    addressRow->addWidget(combHist_, 1);
    layout->addLayout(addressRow);
    // Choosing a history entry goes to it at once; entries that are blank once trimmed are
    // ignored.
    connect(combHist_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        const QString text = combHist_->itemText(index).trimmed();
        if (!text.isEmpty()) NavigateTo(text);
    });

    spFavorite_ = new QSplitter(Qt::Horizontal, this);
    spFavorite_->setObjectName("spFavorite");
    spFavorite_->setChildrenCollapsible(false);
    paneFavorite_ = new QWidget(spFavorite_);
    paneFavorite_->setObjectName("paneFavorite");
    auto* favoriteLayout = new QVBoxLayout(paneFavorite_);
    favoriteLayout->setContentsMargins(2, 2, 2, 2);
    favoriteLayout->addWidget(new QLabel(QCoreApplication::translate("glyphary", "收藏夹"), paneFavorite_));
    treevFavorites_ = new QTreeWidget(paneFavorite_);
    treevFavorites_->setObjectName("treevFavorites");
    treevFavorites_->setHeaderHidden(true);
    treevFavorites_->setRootIsDecorated(false);
    treevFavorites_->setIndentation(12);
    favoriteLayout->addWidget(treevFavorites_);
    // Expanding and collapsing change only the icon. The stored kind stays kClosedFolder, so a
    // click still treats the node as a folder.
    connect(treevFavorites_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { treevFavoritesClick(node); });
    connect(treevFavorites_, &QTreeWidget::itemExpanded, this,
            [](QTreeWidgetItem* node) { node->setIcon(0, nodeIcon(kOpenFolder)); });
    connect(treevFavorites_, &QTreeWidget::itemCollapsed, this,
            [](QTreeWidgetItem* node) { node->setIcon(0, nodeIcon(kClosedFolder)); });
    // The browser's widget becomes the splitter's second pane. This dialog receives its events, so
    // the event overrides below may run as soon as the browser exists.
    browser_.reset(create(spFavorite_, this));
    spFavorite_->addWidget(browser_->Widget());
    // A stretch factor of 1 on the browser pane gives it any extra width; the 200/700 split fills
    // the initial 900-pixel width.
    spFavorite_->setStretchFactor(1, 1);
    spFavorite_->setSizes({200, 700});
    layout->addWidget(spFavorite_, 1);

    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName("MainStatusBar");
    statusBar->setSizeGripEnabled(false);
    meterProgress_ = new QProgressBar(statusBar);
    meterProgress_->setObjectName("meterProgress");
    meterProgress_->setRange(0, 100);
    meterProgress_->setTextVisible(false);
    meterProgress_->setFixedWidth(150);
    meterProgress_->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: navy; }"));
    statusText_ = new QLabel(statusBar);
    statusText_->setObjectName("statusText");
    statusBar->addWidget(meterProgress_);
    statusBar->addWidget(statusText_, 1);
    layout->addWidget(statusBar);

    // The actions must exist before the toolbar loop, because Command(name) looks them up in
    // commands_. The toolbar keeps the order of this list.
    CreateCommands();
    for (const char* name :
         {"atExtract_Icon", "atBack", "atForward", "atStop", "atRefresh", "atHome", "atFavorites", "atExit"})
        toolBar->addAction(Command(name));

    // FormCreate: the favourites read and shown, their pane and the meter hidden, the history read.
    favorites_.Load();
    // A null parent puts the top-level folders and shortcuts straight into the tree.
    FillFavoritesTree(favorites_, nullptr);
    paneFavorite_->hide();
    meterProgress_->hide();
    history_.Load(config_);
    // The history entries are listed with an empty address line.
    FillHistoryBox(QString());
    commands_.Update();
    combHist_->setFocus();

    // Some conditions, such as whether a document is loaded or the current location, change
    // without a notification reaching this window, so they are polled.
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, [this] { commands_.Update(); });
    idle->start(150);
}

TfrmIconBrow::~TfrmIconBrow() {
    // SaveSettings: however the window closed.
    history_.Save(config_);
    // The browser is released here, while the rest of the dialog still exists.
    browser_.reset();
    if (extracting_) QApplication::restoreOverrideCursor();  // closed before the page was saved
}

void TfrmIconBrow::CreateCommands() {
    QStyle* style = QApplication::style();
    // A command with no caption takes its hint as caption, so every toolbar button shows text
    // under its icon.
    auto add = [&](TCommand command, QStyle::StandardPixmap icon) {
        command.caption = command.caption.isEmpty() ? command.hint : command.caption;
        commands_.Add(std::move(command))->setIcon(style->standardIcon(icon));
    };
    // Enabled only when the browser holds a document and no extraction is waiting for its page to
    // be saved.
    add({"atExtract_Icon", QT_TRANSLATE_NOOP("Commands", "提取图标"), QKeySequence(Qt::Key_F2),
         QT_TRANSLATE_NOOP("Commands", "从当前WEB页面中提取图标并插入到当前图标库中"),
         [this] { atExtract_IconExecute(); }, [this] { return browser_->HasDocument() && !extracting_; }},
        QStyle::SP_ArrowDown);
    // Back, forward and stop are enabled from the flags that CommandStateChange keeps.
    add({"atBack",
         "",
         {},
         QT_TRANSLATE_NOOP("Commands", "后退"),
         [this] { browser_->GoBack(); },
         [this] { return backEnabled_; }},
        QStyle::SP_ArrowBack);
    add({"atForward",
         "",
         {},
         QT_TRANSLATE_NOOP("Commands", "前进"),
         [this] { browser_->GoForward(); },
         [this] { return forwardEnabled_; }},
        QStyle::SP_ArrowForward);
    add({"atStop", "", QKeySequence(Qt::Key_Escape), QT_TRANSLATE_NOOP("Commands", "停止"),
         [this] { browser_->Stop(); }, [this] { return stopEnabled_; }},
        QStyle::SP_BrowserStop);
    // Refresh needs a non-blank current location.
    add({"atRefresh", "", QKeySequence(Qt::Key_F5), QT_TRANSLATE_NOOP("Commands", "刷新"),
         [this] { browser_->Refresh(); }, [this] { return !browser_->LocationURL().toString().trimmed().isEmpty(); }},
        QStyle::SP_BrowserReload);
    add({"atHome", "", QKeySequence(Qt::ALT | Qt::Key_Home), QT_TRANSLATE_NOOP("Commands", "首页"),
         [this] {
             // The home page is a setting; without one the browser shows an empty page.
             const QString home = QString::fromStdString(config_.ReadString("ImportWeb", "HomePage")).trimmed();
             if (home.isEmpty())
                 browser_->Navigate(QUrl(QStringLiteral("about:blank")));
             else
                 NavigateTo(home);
         }},
        QStyle::SP_DirHomeIcon);
    add({"atFavorites",
         "",
         QKeySequence(Qt::CTRL | Qt::Key_I),
         QT_TRANSLATE_NOOP("Commands", "收藏夹"),
         [this] { paneFavorite_->setVisible(!paneFavorite_->isVisible()); },
         {},
         [this] { return paneFavorite_->isVisible(); }},
        QStyle::SP_DirIcon);
    // Closing through reject still saves the history, because the destructor does that.
    add({"atExit", "", QKeySequence(Qt::ALT | Qt::Key_F4), QT_TRANSLATE_NOOP("Commands", "退出"), [this] { reject(); }},
        QStyle::SP_DialogCloseButton);
}

void TfrmIconBrow::NavigateTo(const QString& text) {
    const QString address = text.trimmed();
    if (address.isEmpty()) return;
    // fromUserInput turns typed text into a full address; for example, a bare host name gains an
    // http scheme. Text that still gives no valid address is dropped without a message.
    const QUrl url = QUrl::fromUserInput(address);
    if (url.isValid()) browser_->Navigate(url);
}

bool TfrmIconBrow::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the address box goes there, and only there: the box would otherwise also take
    // it as choosing an entry.
    if (watched == combHist_ && event->type() == QEvent::KeyPress) {
        // Returning true consumes the key, so the combo box never sees it.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            NavigateTo(combHist_->currentText());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmIconBrow::keyPressEvent(QKeyEvent* event) {
    // Esc is the stop command, never a way to close the window by accident.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

// The box is rebuilt from the history in its order. The edit text is set last because clear() also
// empties it.
void TfrmIconBrow::FillHistoryBox(const QString& shown) {
    combHist_->clear();
    for (const std::string& url : history_.Entries()) combHist_->addItem(QString::fromStdString(url));
    combHist_->setEditText(shown);
}

// Subfolders come before shortcuts, each subfolder filled by recursion under its own node. A
// shortcut shows its file name without the last suffix: "News.url" shows "News" and "a.b.url"
// shows "a.b".
void TfrmIconBrow::FillFavoritesTree(const TFavorite& folder, QTreeWidgetItem* parent) {
    auto node = [this, parent](const QString& text, int image) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(treevFavorites_);
        item->setText(0, text);
        item->setIcon(0, nodeIcon(image));
        item->setData(0, kImageRole, image);
        return item;
    };
    for (const auto& child : folder.Folders())
        FillFavoritesTree(*child, node(QString::fromStdString(child->Name()), kClosedFolder));
    for (const TFavoriteItem& item : folder.Items()) {
        QTreeWidgetItem* shortcut = node(QFileInfo(QString::fromStdString(item.Name)).completeBaseName(), kShortcut);
        shortcut->setData(0, kUrlRole, QString::fromStdString(item.URL));
        shortcut->setToolTip(0, QString::fromStdString(item.URL));
    }
}

void TfrmIconBrow::treevFavoritesClick(QTreeWidgetItem* node) {
    if (!node) return;
    // Any non-shortcut node is a folder, and a click toggles it open or shut.
    if (node->data(0, kImageRole).toInt() != kShortcut) {
        node->setExpanded(!node->isExpanded());
        return;
    }
    // A shortcut file is outside input: it opens web and local pages, never runs a script.
    const QUrl url(node->data(0, kUrlRole).toString());
    // The scheme is compared in lower case, so "HTTP" passes. Any other scheme, or an invalid
    // address, only shows a status message.
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == "http" || scheme == "https" || scheme == "ftp" || scheme == "file"))
        browser_->Navigate(url);
    else
        statusText_->setText(QCoreApplication::translate("glyphary", "不支持的地址: %1").arg(url.toString()));
}

void TfrmIconBrow::NavigateComplete(const QUrl& url) {
    const QString text = url.toString();
    // Blank pages and empty addresses are not recorded in the history.
    if (text.isEmpty() || text == QLatin1String("about:blank")) return;
    history_.Visit(text.toStdString());
    FillHistoryBox(text);
}

void TfrmIconBrow::DownloadBegin() {
    // The meter restarts at 0 for each download and is hidden again in DownloadComplete.
    meterProgress_->setValue(0);
    meterProgress_->show();
    downloading_ = true;
}

void TfrmIconBrow::DownloadComplete() {
    meterProgress_->hide();
    downloading_ = false;
}

void TfrmIconBrow::ProgressChange(int progress, int maximum) {
    // The product is taken in 64 bits: progress 30,000,000 of 60,000,000 would give 3,000,000,000
    // in int arithmetic, past its range, but here gives 50. A maximum of 0 or less leaves the
    // meter as it was.
    if (maximum > 0) meterProgress_->setValue(static_cast<int>(100LL * progress / maximum));
}

void TfrmIconBrow::StatusTextChange(const QString& text) { statusText_->setText(text); }

void TfrmIconBrow::CommandStateChange(int command, bool enabled) {
    // Unknown command ids return before the update; the known ones store the flag that the
    // matching command's enabled test reads.
    switch (command) {
        case kCommandBusy: stopEnabled_ = enabled; break;
        case kCommandForward: forwardEnabled_ = enabled; break;
        case kCommandBack: backEnabled_ = enabled; break;
        default: return;
    }
    commands_.Update();
}

void TfrmIconBrow::atExtract_IconExecute() {
    if (extracting_ || !browser_->HasDocument()) return;
    // The previous run's picture list and folder are dropped first. A destroyed QTemporaryDir
    // removes its folder by default.
    files_.Clear();
    // The last extraction's pictures go with their folder; each run writes into a new one.
    pictureDir_.reset();
    // QTemporaryDir replaces the XXXXXX in the template with random characters, so each run gets a
    // new folder.
    auto folder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("glyphary-web-XXXXXX")));
    if (!folder->isValid()) {
        QMessageBox::warning(this, QCoreApplication::translate("glyphary", kTitle), folder->errorString());
        return;
    }
    pictureDir_ = std::move(folder);
    // While extracting_ is set, the extract command stays disabled and the destructor knows it
    // must restore the cursor.
    extracting_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString archiveFile = pictureDir_->filePath(QStringLiteral("page.mhtml"));
    // The QPointer becomes null if the dialog is destroyed before the browser finishes, and both
    // callbacks then do nothing.
    const QPointer<TfrmIconBrow> self(this);
    browser_->SavePage(archiveFile, [self, archiveFile](const std::vector<TPageImage>& images, const QString& error) {
        if (!self) return;
        // The dialog runs from the window's own loop, not inside the browser's notification.
        QMetaObject::invokeMethod(
            self,
            [self, images, archiveFile, error] {
                if (self) self->PagePictures(images, archiveFile, error);
            },
            Qt::QueuedConnection);
    });
}

// Runs once per extraction and always clears the busy state first. The browser's error takes
// precedence; otherwise the archive's load error is kept in lastError_, which the warning shows.
void TfrmIconBrow::PagePictures(const std::vector<TPageImage>& images, const QString& archiveFile,
                                const QString& error) {
    extracting_ = false;
    QApplication::restoreOverrideCursor();
    TWebArchive archive;
    // The archive is read only when the browser reported success.
    if (error.isEmpty() && !archive.LoadFromFile(archiveFile.toStdString())) lastError_ = archive.LastError();
    QFile::remove(archiveFile);  // the pictures are taken out of it; the page itself is not kept
    if (!error.isEmpty()) lastError_ = error.toStdString();
    if (!error.isEmpty() || !archive.LastError().empty()) {
        QMessageBox::warning(this, QCoreApplication::translate("glyphary", kTitle),
                             QCoreApplication::translate("glyphary", "无法读取当前页面的图片: %1")
                                 .arg(QString::fromStdString(lastError_)));
        return;
    }
    // Pictures are written into the folder made for this run; without that folder nothing is
    // offered.
    if (!pictureDir_) return;
    // Thumbnails use the screen's pixel ratio rounded up: 1.25 gives 2 and 1.0 gives 1.
    files_.SetThumbnailScale(static_cast<int>(std::ceil(devicePixelRatioF())));
    for (const TPagePicture& picture : SavePagePictures(images, archive, pictureDir_->path().toStdString()))
        files_.Add(picture.File, picture.Name);  // unreadable pictures are left out by the list
    bool closeAfter = true;
    // ShowWebImages may clear closeAfter. This window closes only when the dialog returned true
    // and closeAfter is still set.
    if (ShowWebImages(this, config_, files_, target_, closeAfter) && closeAfter) accept();
}

TCreateWebBrowser LoadWebBrowserModule(QString& error) {
    // Both are function statics. After a successful resolve, later calls return the cached
    // factory. After a failed load, the next call retries with the same QLibrary and does not set
    // the environment again.
    static QLibrary* module = nullptr;
    static TCreateWebBrowser create = nullptr;
    if (create) return create;
    if (!module) {
        // Decided once, before the engine starts: it reads these when it first runs.
        const TBrowserSwitches switches = DecideBrowserSwitches(ProbeBrowserPlatform());
        // These variables are written only on the first call, before anything is loaded, because
        // the engine reads them when it starts.
        if (switches.NoSandbox) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", QByteArray::fromStdString(switches.ChromiumFlags));
        // The engine reports its GL set-up on every start; QT_LOGGING_RULES still shows it.
        QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
        module = new QLibrary(QDir(QCoreApplication::applicationDirPath()).filePath(kWebModuleName));
    }
    // The engine warns on loading that it came after the application: the context it shares
    // is made when the first browser is (see WebEngineBrowser.cpp), so the warning is dropped.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (previous && !text.startsWith(QLatin1String("Qt WebEngine seems to be initialized from a plugin")))
            previous(type, context, text);
    });
    const bool loaded = module->load();
    qInstallMessageHandler(previous);
    if (!loaded) {
        error = module->errorString();
        return nullptr;
    }
    // A missing entry symbol is reported with the library's error text, just as a failed load is.
    create = reinterpret_cast<TCreateWebBrowser>(module->resolve(kCreateWebBrowserSymbol));
    if (!create) error = module->errorString();
    return create;
}

void RunWebImport(QWidget* parent, TConfig& config, const std::string& favoritesFolder, TKvIconList& target) {
    QString error;
    const TCreateWebBrowser create = LoadWebBrowserModule(error);
    if (!create) {
        QMessageBox::critical(parent, QCoreApplication::translate("glyphary", kTitle),
                              QCoreApplication::translate("glyphary", "无法加载网页浏览组件: %1").arg(error));
        return;
    }
    // The window lives on the stack. Its destructor runs when exec returns, which saves the
    // history.
    TfrmIconBrow form(parent, config, favoritesFolder, target, create);
    form.exec();
}

}  // namespace glyphary
