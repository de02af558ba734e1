// The main window's panes, grids, title bar and status bar.
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "CataloguePane.h"
#include "Commands.h"
#include "FilesPane.h"
#include "FolderPane.h"
#include "IconEditorPane.h"
#include "IconSearchPane.h"
#include "ImageListView.h"
#include "MainWindow.h"

namespace glyphary {

// Drops every connection from the application object to this window, whatever its signal.
TfrmMain::~TfrmMain() {
    // Going away while active moves the focus: the commands it would route are gone by then.
    disconnect(qApp, nullptr, this, nullptr);
}

// Builds a horizontal splitter with two sides. On the left the navigation tabs sit over the
// built-in editor; on the right the file list sits over the titled icon grid. Both grids read
// straight from the session's lists, which must outlive them. CreateMenus fills pmNav_ and the
// favourites toolbar and uses the combo box and arrow buttons made here, so this must run before
// it.
void TfrmMain::CreateLayout() {
    auto* central = new QSplitter(Qt::Horizontal, this);
    paneLeft_ = new QWidget(central);
    paneLeft_->setMinimumWidth(30);
    auto* leftLayout = new QVBoxLayout(paneLeft_);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    // The tabs above, the built-in editor below.
    spPreview_ = new QSplitter(Qt::Vertical, paneLeft_);
    spPreview_->setObjectName("spPreview");
    spPreview_->setChildrenCollapsible(false);
    leftLayout->addWidget(spPreview_);
    pctrlNav_ = new QTabWidget(spPreview_);
    // Opening a library from the catalogue goes through OpenDocument, whose result is returned to
    // the pane.
    libsPane_ = new TfrmLibs(
        catalogue_, [this](const std::string& path) { return OpenDocument(QString::fromStdString(path)); }, pctrlNav_);
    // The submit address is read from the configuration each time the pane asks, so a changed
    // setting is seen at once.
    libsPane_->SetSubmitAddress(
        [this] { return QString::fromStdString(config_.ReadString("Addresses", "SubmitMail")).trimmed(); });
    pctrlNav_->addTab(libsPane_, QCoreApplication::translate("glyphary", "图标库"));
    // Its panes are made when the tab is first shown.
    tabFolder_ = new QWidget(pctrlNav_);
    tabFolder_->setObjectName("tabFolder");
    (new QVBoxLayout(tabFolder_))->setContentsMargins(0, 0, 0, 0);
    pctrlNav_->addTab(tabFolder_, QCoreApplication::translate("glyphary", "文件夹"));
    tabSearch_ = new QWidget(pctrlNav_);
    tabSearch_->setObjectName("tabSearch");
    (new QVBoxLayout(tabSearch_))->setContentsMargins(0, 0, 0, 0);
    pctrlNav_->addTab(tabSearch_, QCoreApplication::translate("glyphary", "搜索"));

    favTab_ = new QWidget(pctrlNav_);
    auto* favLayout = new QVBoxLayout(favTab_);
    favLayout->setContentsMargins(0, 0, 0, 0);
    auto* favBar = new QToolBar(favTab_);
    favBar->setObjectName("favToolBar");
    favLayout->addWidget(favBar);
    favView_ = new TKvImageListView2(favTab_);
    favView_->SetSource(&session_.Favorites());
    favLayout->addWidget(favView_);
    pctrlNav_->addTab(favTab_, QCoreApplication::translate("glyphary", "收藏夹"));
    spPreview_->addWidget(pctrlNav_);
    CreatePreviewPane();

    // The file list sits above the icons, shown while the folder tab is the one in front.
    auto* paneClient = new QSplitter(Qt::Vertical, central);
    paneClient->setObjectName("paneClient");
    paneFiles_ = new QWidget(paneClient);
    paneFiles_->setObjectName("paneFiles");
    (new QVBoxLayout(paneFiles_))->setContentsMargins(0, 0, 0, 0);
    // Hidden until the folder tab comes to the front, through the currentChanged connection at the
    // end.
    paneFiles_->hide();
    auto* paneIconList = new QWidget(paneClient);
    auto* rightLayout = new QVBoxLayout(paneIconList);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    auto* titleBar = new QWidget(paneIconList);
    auto* titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(4, 2, 4, 2);
    paneLibTitle_ = new QLabel(QCoreApplication::translate("glyphary", "未命名"), titleBar);
    auto* nav = new QToolButton(titleBar);
    nav->setText(QCoreApplication::translate("glyphary", "导航"));
    nav->setPopupMode(QToolButton::InstantPopup);
    sbtnPrev_ = new QToolButton(titleBar);
    sbtnPrev_->setArrowType(Qt::LeftArrow);
    sbtnNext_ = new QToolButton(titleBar);
    sbtnNext_->setArrowType(Qt::RightArrow);
    sbtnCloseFile_ = new QToolButton(titleBar);
    sbtnCloseFile_->setText(QStringLiteral("×"));
    titleLayout->addWidget(paneLibTitle_, 1);
    for (QToolButton* b : {nav, sbtnPrev_, sbtnNext_, sbtnCloseFile_}) titleLayout->addWidget(b);
    rightLayout->addWidget(titleBar);
    iconView_ = new TKvImageListView2(paneIconList);
    iconView_->SetSource(&session_.Document());
    rightLayout->addWidget(iconView_, 1);
    paneClient->addWidget(paneFiles_);
    paneClient->addWidget(paneIconList);
    // Extra height goes to the icon list, and neither pane can be collapsed.
    paneClient->setStretchFactor(1, 1);
    paneClient->setChildrenCollapsible(false);
    central->addWidget(paneLeft_);
    central->addWidget(paneClient);
    central->setStretchFactor(1, 1);
    setCentralWidget(central);
    pmNav_ = new QMenu(this);
    nav->setMenu(pmNav_);

    statusIcons_ = new QLabel(this);
    statusIcons_->setMinimumWidth(70);
    statusIcons_->setAlignment(Qt::AlignCenter);
    statusModified_ = new QLabel(this);
    statusModified_->setMinimumWidth(80);
    statusModified_->setAlignment(Qt::AlignCenter);
    statusBar()->addPermanentWidget(statusIcons_);
    statusBar()->addPermanentWidget(statusModified_);
    statusBar()->showMessage(QStringLiteral("For Help, press F1"));
    combFormats_ = new QComboBox(this);
    combFormats_->setMinimumWidth(160);

    // SelectionChanged runs at once. IdleUpdate is queued, so it runs after the grid has finished
    // handling the selection. The favourites grid only updates the commands.
    connect(iconView_, &TKvImageListView2::SelectedChange, this, &TfrmMain::SelectionChanged);
    connect(iconView_, &TKvImageListView2::SelectedChange, this, &TfrmMain::IdleUpdate, Qt::QueuedConnection);
    connect(favView_, &TKvImageListView2::SelectedChange, this, &TfrmMain::IdleUpdate, Qt::QueuedConnection);
    connect(iconView_, &TKvImageListView2::DropFiles, this,
            [this](const QStringList& f) { ImportFiles(f, iconView_); });
    connect(favView_, &TKvImageListView2::DropFiles, this, [this](const QStringList& f) { ImportFiles(f, favView_); });
    for (TKvImageListView2* grid : {iconView_, favView_})
        connect(grid, &TKvImageListView2::MouseDown, this, [this, grid](Qt::MouseButton button, const QPoint& p) {
            if (button == Qt::RightButton) PreparePopup(grid, p)->popup(grid->mapToGlobal(p));
        });
    // Double-clicking an icon edits it with the configured editor.
    connect(iconView_, &TKvImageListView2::DoubleClicked, this, [this] {
        // Nothing happens unless PrepareDrag returns true and an editor is configured.
        if (iconView_->PrepareDrag() && shellEdit_.HasEditor()) EditWithProgram(shellEdit_.EditorCommand());
    });
    connect(combFormats_, &QComboBox::activated, this, [this] { ApplyChosenFormat(); });
    connect(sbtnCloseFile_, &QToolButton::clicked, this, &TfrmMain::NewOrClose);
    // The file list is visible only while the folder tab is current.
    connect(pctrlNav_, &QTabWidget::currentChanged, this,
            [this](int tab) { paneFiles_->setVisible(tab == FolderTab()); });
}

// Called from CreateLayout once the tabs are in spPreview_, so the editor becomes the splitter's
// second child.
void TfrmMain::CreatePreviewPane() {
    panePreview_ = new QWidget(spPreview_);
    panePreview_->setObjectName("panePreview");
    auto* layout = new QVBoxLayout(panePreview_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* title = new QWidget(panePreview_);
    auto* titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(0, 2, 2, 0);
    titleLayout->addWidget(new QLabel(QCoreApplication::translate("glyphary", " 内建图标编辑器"), title), 1);
    auto* close = new QToolButton(title);
    close->setObjectName("sbtncloseEditor");
    close->setText(QStringLiteral("×"));
    close->setAutoRaise(true);
    close->setToolTip(QCoreApplication::translate("glyphary", "关闭内建图标编辑器"));
    titleLayout->addWidget(close);
    layout->addWidget(title);
    // The editor shows no icon until one is selected.
    iconProp_ = new TfrmIconProp(io_, panePreview_);
    // A changed icon refreshes the grid and reruns SelectionChanged.
    iconProp_->SetOnIconChanged([this](TfrmIconProp*) {
        RefreshView(true, false);
        SelectionChanged();  // the status line counts the images
    });
    // Every grid cell whose icon is the editor's is repainted. The whole document is scanned
    // because no index is kept.
    iconProp_->SetOnIconRepaint([this](TfrmIconProp* editor) {
        TGyIconList2& doc = session_.Document();
        for (int i = 0; i < doc.GetCount(); ++i)
            if (doc.GetIcon(i) == editor->Icon()) iconView_->InvalidateItem(i);
    });
    layout->addWidget(iconProp_, 1);
    spPreview_->addWidget(panePreview_);
    // Index 0 is the tabs: they take the extra height and start at 400 pixels, with the editor at
    // 220.
    spPreview_->setStretchFactor(0, 1);
    spPreview_->setSizes({400, 220});
    // Hiding the editor updates the commands at once, so states that depend on it are recomputed.
    connect(close, &QToolButton::clicked, this, [this] {
        panePreview_->hide();
        UpdateCommands();
    });
}

// Looked up from the tab widgets each time, so the indexes stay right whichever tabs are hidden.
int TfrmMain::FavoritesTab() const { return pctrlNav_->indexOf(favTab_); }
int TfrmMain::FolderTab() const { return pctrlNav_->indexOf(tabFolder_); }

// Makes the folder tree and the file list on first need; later calls return at once. Choosing a
// folder in the tree sets the list's folder. Extracting a file from the list imports it into the
// library grid.
void TfrmMain::CreateFolderPane() {
    if (folderPane_) return;
    folderPane_ = new TfrmFolder(tabFolder_);
    tabFolder_->layout()->addWidget(folderPane_);
    filesPane_ = new TfrmFile(config_, io_, paneFiles_);
    paneFiles_->layout()->addWidget(filesPane_);
    connect(folderPane_, &TfrmFolder::FolderSelected, filesPane_, &TfrmFile::SetFolder);
    filesPane_->SetOnExtractFile([this](const QString& path) { ImportFiles({path}, iconView_); });
}

// Hiding the tab keeps any panes already made.
void TfrmMain::ShowFolderTab(bool visible) {
    pctrlNav_->setTabVisible(FolderTab(), visible);
    if (visible) CreateFolderPane();
}

int TfrmMain::SearchTab() const { return pctrlNav_->indexOf(tabSearch_); }

// Made once; a second call returns at once.
void TfrmMain::CreateSearchPane() {
    if (searchPane_) return;
    searchPane_ = new TfrmIconSearchOpt(tabSearch_);
    tabSearch_->layout()->addWidget(searchPane_);
    // Queued: the search starts once the pane's click has been handled.
    connect(searchPane_, &TfrmIconSearchOpt::StartSearch, this, &TfrmMain::WMStartSearch, Qt::QueuedConnection);
}

void TfrmMain::ShowSearchTab(bool visible) {
    pctrlNav_->setTabVisible(SearchTab(), visible);
    if (visible) CreateSearchPane();
}

}  // namespace glyphary
