// The main window's layout, its commands (captions, keys, hints, enabling rules) and what they do.
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "CataloguePane.h"
#include "ImageListView.h"
#include "LibraryPropertiesDialog.h"
#include "MainActions.h"
#include "MainWindow.h"
#include "core/Gbk.h"

namespace glyphary {

namespace {
const QString kProduct = QStringLiteral("晶墨 4.0");
}


TfrmMain::~TfrmMain() = default;

void TfrmMain::CreateLayout() {
    auto* central = new QSplitter(Qt::Horizontal, this);
    paneLeft_ = new QWidget(central);
    paneLeft_->setMinimumWidth(30);
    auto* leftLayout = new QVBoxLayout(paneLeft_);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    pctrlNav_ = new QTabWidget(paneLeft_);
    leftLayout->addWidget(pctrlNav_);
    libsPane_ = new TfrmLibs(catalogue_, [this](const std::string& path) { return OpenDocument(QString::fromStdString(path)); },
                             pctrlNav_);
    pctrlNav_->addTab(libsPane_, QStringLiteral("图标库"));

    auto* favTab = new QWidget(pctrlNav_);
    auto* favLayout = new QVBoxLayout(favTab);
    favLayout->setContentsMargins(0, 0, 0, 0);
    auto* favBar = new QToolBar(favTab);
    favBar->setObjectName("favToolBar");
    favLayout->addWidget(favBar);
    favView_ = new TKvImageListView2(favTab);
    favView_->SetSource(&session_.Favorites());
    favLayout->addWidget(favView_);
    pctrlNav_->addTab(favTab, QStringLiteral("收藏夹"));

    auto* paneIconList = new QWidget(central);
    auto* rightLayout = new QVBoxLayout(paneIconList);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    auto* titleBar = new QWidget(paneIconList);
    auto* titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(4, 2, 4, 2);
    paneLibTitle_ = new QLabel(QStringLiteral("未命名"), titleBar);
    auto* nav = new QToolButton(titleBar);
    nav->setText(QStringLiteral("导航"));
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
    central->addWidget(paneLeft_);
    central->addWidget(paneIconList);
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

    connect(iconView_, &TKvImageListView2::SelectedChange, this, &TfrmMain::SelectionChanged);
    connect(iconView_, &TKvImageListView2::SelectedChange, this, &TfrmMain::IdleUpdate, Qt::QueuedConnection);
    connect(favView_, &TKvImageListView2::SelectedChange, this, &TfrmMain::IdleUpdate, Qt::QueuedConnection);
    connect(iconView_, &TKvImageListView2::DropFiles, this, [this](const QStringList& f) { ImportFiles(f, iconView_); });
    connect(favView_, &TKvImageListView2::DropFiles, this, [this](const QStringList& f) { ImportFiles(f, favView_); });
    connect(iconView_, &TKvImageListView2::MouseDown, this, [this](Qt::MouseButton button, const QPoint& p) {
        if (button == Qt::RightButton) ShowContextMenu(iconView_, pmIcon_, iconView_->mapToGlobal(p));
    });
    connect(favView_, &TKvImageListView2::MouseDown, this, [this](Qt::MouseButton button, const QPoint& p) {
        if (button == Qt::RightButton) ShowContextMenu(favView_, pmFav_, favView_->mapToGlobal(p));
    });
    connect(combFormats_, &QComboBox::activated, this, [this] { ApplyChosenFormat(); });
    connect(sbtnCloseFile_, &QToolButton::clicked, this, &TfrmMain::NewOrClose);
}

void TfrmMain::CreateActions() {
    at_ = std::make_unique<Actions>();
    Actions& a = *at_;
    auto make = [this](const QString& caption, const QKeySequence& key, const QString& hint, auto handler) {
        auto* action = new QAction(caption, this);
        if (!key.isEmpty()) action->setShortcut(key);
        action->setStatusTip(hint);
        action->setToolTip(hint);
        connect(action, &QAction::triggered, this, handler);
        // Enabling follows a command at once, not only at the next tick of the idle timer.
        connect(action, &QAction::triggered, this, &TfrmMain::IdleUpdate, Qt::QueuedConnection);
        addAction(action);
        return action;
    };
    auto style = QApplication::style();
    a.fileNew = make("新建图标库(&N)", QKeySequence("Ctrl+N"), "创建新的图标库", [this] { NewOrClose(); });
    a.fileNew->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    a.fileOpen = make("打开(&O)...", QKeySequence("Ctrl+O"), "打开文件或者图标库", [this] { OpenDocument(QString()); });
    a.fileOpen->setIcon(style->standardIcon(QStyle::SP_DialogOpenButton));
    a.fileClose = make("关闭图标库(&C)", {}, "关闭当前图标库", [this] { NewOrClose(); });
    a.fileSave = make("保存(&S)", QKeySequence("Ctrl+S"), "保存当前图标库", [this] {
        if (session_.IsModified()) SaveDocument(false);
    });
    a.fileSave->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
    a.fileSaveAs = make("将图标库另存为(&A)...", {}, "将当前图标库另存为新的图标库", [this] { SaveAs(); });
    a.fileProperties = make("图标库属性(&P)...", {}, "图标库属性", [this] { ShowProperties(); });
    a.fileExit = make("退出(&X)", QKeySequence("Alt+F4"), "关闭当前图标库并退出系统", [this] { close(); });
    a.fileExit->setIcon(style->standardIcon(QStyle::SP_DialogCloseButton));
    a.filePrev = make("", {}, "", [this] { OpenDocument(QString::fromStdString(session_.PreviousTarget())); });
    a.fileNext = make("", {}, "", [this] { OpenDocument(QString::fromStdString(session_.NextTarget())); });
    sbtnPrev_->setDefaultAction(a.filePrev);
    sbtnNext_->setDefaultAction(a.fileNext);
    sbtnPrev_->setArrowType(Qt::LeftArrow);
    sbtnNext_->setArrowType(Qt::RightArrow);
    for (int i = 0; i < 4; ++i)
        a.recent[i] = make("", {}, "", [this, i] {
            const auto& recent = session_.RecentFiles();
            if (i < static_cast<int>(recent.size())) OpenDocument(QString::fromStdString(recent[i]));
        });

    a.iconCut = make("剪切(&T)", QKeySequence("Ctrl+X"), "删除当前选中的图标并拷贝到图标粘贴板中", [this] {
        session_.CutSelection();
        RefreshView(true, false);
    });
    a.iconCopy = make("拷贝(&C)", QKeySequence("Ctrl+C"), "拷贝当前选中的图标到图标粘贴板中", [this] { session_.CopySelection(); });
    a.iconPaste = make("粘贴(&P)", QKeySequence("Ctrl+V"), "从图标剪贴板拷贝图标到当前图标库中", [this] {
        if (session_.Paste() > 0) RefreshView(true, false);
    });
    a.iconDelete = make("删除(&D)", QKeySequence(Qt::Key_Delete), "从当前图标库中删除当前选中的图标",
                        [this] { DeleteIcons(iconView_); });
    a.iconUndelete = make("恢复删除(&U)", QKeySequence("Ctrl+Z"), "恢复删除的图标", [this] {
        session_.Document().Undelete();
        RefreshView(true, false);
    });
    a.iconSelectAll = make("选择所有(&S)", QKeySequence("Ctrl+A"), "选中所有的图标", [this] {
        session_.Document().SelectAll();
        RefreshView(false, false);
        SelectionChanged();
    });
    a.iconInvert = make("反向选择(&I)", {}, "反向选择图标", [this] {
        session_.Document().InvertSelect();
        RefreshView(false, false);
        SelectionChanged();
    });
    a.iconRename = make("重命名(&R)...", QKeySequence(Qt::Key_F2), "重命名当前选中的图标", [this] { RenameFirstVisible(iconView_); });
    a.iconAddFav = make("加入到图标收藏夹中(&F)", QKeySequence("Alt+Shift+F"), "将当前选中的图标加入到图标收藏夹中", [this] {
        if (session_.AddSelectionToFavorites() > 0) RefreshView(false, false, favView_);
    });
    a.iconCopyFavTo = make("", QKeySequence("Alt+Shift+C"), "", [this] {
        if (session_.CopyFavoritesToLibrary() > 0) {
            RefreshView(true, false);
            iconView_->ScrollTo(1);
        }
    });
    a.iconTransparent = make("使图标透明(&M)", {}, "", [this] { MakeTransparent(); });

    a.toolFiles = make("从文件中提取图标(&F)...", QKeySequence(Qt::Key_F3),
                       "从ICO, CUR, ICL, EXE, DLL, CPL, OCX文件中提取图标并插入到当前图标库中", [this] {
                           const QStringList files = QFileDialog::getOpenFileNames(
                               this, QStringLiteral("从文件中提取图标"), QString(),
                               QStringLiteral("图标, 图标库和程序 (*.ico *.cur *.icl *.dll *.exe *.cpl *.ocx *.ilb)"));
                           if (!files.isEmpty()) ImportFiles(files, iconView_);
                       });
    a.toolClean = make("删除重复图标(&E)", QKeySequence("Ctrl+L"), "从当前图标库中删除重复图标", [this] { RemoveDuplicates(iconView_); });
    a.toolSaveIco = make("保存为ICO文件(&I)...", {}, "将当前选中的图标保存为ICO文件", [this] { SaveSelectedAs(iconView_, "ico"); });
    a.toolSaveBmp = make("保存为BMP文件(&B)...", {}, "将当前选中的图标存为BMP文件", [this] { SaveSelectedAs(iconView_, "bmp"); });
    a.toolSaveJpg = make("保存为JPG文件(&J)...", {}, "将当前选中的图标保存为JPG文件", [this] { SaveSelectedAs(iconView_, "jpg"); });
    a.toolSavePng = make("保存为PNG文件(&P)...", {}, "将当前选中的图标保存为PNG文件", [this] { SaveSelectedAs(iconView_, "png"); });

    a.viewSpecies = make("指定模式(&S)", {}, "显示指定的格式", [this] { SetViewMode(vmSpecies); });
    a.viewAll = make("原始模式(&R)", {}, "显示每个图标的所有图标格式", [this] { SetViewMode(vmAll); });
    a.viewDesktop = make("桌面模式(&D) [大图标]", {}, "显示大图标", [this] { SetViewMode(vmDesktop); });
    a.viewWindows = make("Windows模式(&W) [大图标和小图标]", {}, "同时显示大图标和小图标", [this] { SetViewMode(vmWindows); });
    for (QAction* mode : {a.viewSpecies, a.viewAll, a.viewDesktop, a.viewWindows}) mode->setCheckable(true);
    auto sortBy = [this](TGySortMode order) {
        session_.Document().Rebuild(order);
        RefreshView(false, true);
    };
    a.sortName = make("图标名称(&N)", {}, "按图标名称排序", [sortBy] { sortBy(smName); });
    a.sortImageCount = make("图标格式数目", {}, "按照图标的图标格式数目排序", [sortBy] { sortBy(smImageCount); });
    a.sortFormat = make("图标格式", {}, "按照指定的图标格式排序", [sortBy] { sortBy(smFormat); });
    a.backColor = make("改变背景颜色(&B)...", {}, "改变背景颜色", [this] {
        const TColor c = session_.Document().BackColor();
        const QColor chosen = QColorDialog::getColor(QColor(ColorRed(c), ColorGreen(c), ColorBlue(c)), this);
        if (!chosen.isValid()) return;
        session_.Document().SetBackColor(RgbColor(chosen.red(), chosen.green(), chosen.blue()));
        iconView_->Refresh();
    });
    a.navPane = make("导航面板", QKeySequence("Ctrl+Shift+N"), "显示导航面板", [this] { paneLeft_->setVisible(!paneLeft_->isVisible()); });
    a.navPane->setCheckable(true);
    a.favoritePane = make("收藏夹面板", {}, "显示收藏夹面板", [this] { pctrlNav_->setTabVisible(1, !pctrlNav_->isTabVisible(1)); });
    a.favoritePane->setCheckable(true);

    a.favClear = make("清除(&C)", {}, "所有当前图标库中的所有图标", [this] {
        if (QMessageBox::question(this, kProduct, QStringLiteral("您确认删除图标收藏夹中的所有图标吗?"),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) != QMessageBox::Yes)
            return;
        favView_->SetDisablePaint(true);
        session_.Favorites().SelectAll();
        session_.Favorites().DeleteSelected();
        session_.Favorites().ClearDeleted();
        favView_->SetDisablePaint(false);
        RefreshView(true, true, favView_);
    });
    a.favClean = make("删除重复图标(&E)", {}, "从当前图标库中删除重复图标", [this] { RemoveDuplicates(favView_); });
    a.favDelete = make("删除(&D)", {}, "从当前图标库中删除选中的图标", [this] { DeleteIcons(favView_); });
    a.favRename = make("重命名(&R)...", {}, "重命名选中的图标", [this] { RenameFirstVisible(favView_); });
    a.favSelectAll = make("选择所有(&S)", {}, "选中所有的图标", [this] {
        session_.Favorites().SelectAll();
        favView_->Refresh();
    });
    a.favInvert = make("反向选择(&I)", {}, "反向选择图标", [this] {
        session_.Favorites().InvertSelect();
        favView_->Refresh();
    });
    // The favourites' own keys work where the focus is, so Del in the favourites deletes there.
    for (QAction* fav : {a.favDelete, a.favRename}) {
        removeAction(fav);
        favView_->addAction(fav);
        fav->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    a.favDelete->setShortcut(QKeySequence(Qt::Key_Delete));
    a.favRename->setShortcut(QKeySequence(Qt::Key_F2));
    a.iconDelete->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    a.iconRename->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    removeAction(a.iconDelete);
    removeAction(a.iconRename);
    iconView_->addAction(a.iconDelete);
    iconView_->addAction(a.iconRename);
}

void TfrmMain::CreateMenus() {
    Actions& a = *at_;
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    file->addActions({a.fileNew, a.fileOpen, a.fileClose});
    file->addSeparator();
    file->addActions({a.fileSave, a.fileSaveAs});
    file->addSeparator();
    file->addAction(a.fileProperties);
    file->addSeparator();
    for (QAction* r : a.recent) file->addAction(r);
    file->addSeparator();
    file->addAction(a.fileExit);

    QMenu* icon = menuBar()->addMenu(QStringLiteral("图标(&I)"));
    icon->addActions({a.iconCut, a.iconCopy, a.iconPaste, a.iconDelete, a.iconUndelete});
    icon->addSeparator();
    icon->addActions({a.iconSelectAll, a.iconInvert, a.iconRename});
    icon->addSeparator();
    icon->addActions({a.iconAddFav, a.iconCopyFavTo, a.iconTransparent});

    QMenu* tool = menuBar()->addMenu(QStringLiteral("工具(&T)"));
    tool->addAction(a.toolFiles);
    tool->addSeparator();
    tool->addAction(a.toolClean);
    tool->addSeparator();
    tool->addActions({a.toolSaveIco, a.toolSaveBmp, a.toolSaveJpg, a.toolSavePng});

    QMenu* view = menuBar()->addMenu(QStringLiteral("查看(&V)"));
    view->addActions({a.viewSpecies, a.viewAll, a.viewDesktop, a.viewWindows});
    view->addSeparator();
    QMenu* sort = view->addMenu(QStringLiteral("排序"));
    sort->addActions({a.sortName, a.sortImageCount, a.sortFormat});
    view->addAction(a.backColor);
    view->addSeparator();
    QMenu* panes = view->addMenu(QStringLiteral("导航面板"));
    panes->addAction(a.favoritePane);
    view->addAction(a.navPane);

    QToolBar* bar = addToolBar(QStringLiteral("ToolBar1"));
    bar->setObjectName("ToolBar1");
    bar->addActions({a.fileNew, a.fileOpen, a.fileSave, a.navPane});
    bar->addSeparator();
    bar->addWidget(combFormats_);
    bar->addActions({a.viewSpecies, a.viewAll, a.viewDesktop, a.viewWindows});
    bar->addSeparator();
    bar->addActions({a.toolFiles, a.toolClean, a.fileExit});

    pmIcon_ = new QMenu(this);
    pmIcon_->addActions({a.iconCut, a.iconCopy, a.iconDelete, a.iconRename, a.iconAddFav, a.iconTransparent});
    pmIcon_->addSeparator();
    pmIcon_->addActions({a.iconPaste, a.iconUndelete, a.iconSelectAll, a.iconInvert});
    for (QAction* entry : {a.iconCut, a.iconCopy, a.iconDelete, a.iconRename, a.iconAddFav, a.iconTransparent})
        entry->setData(1);  // shown when an icon was hit
    pmFav_ = new QMenu(this);
    pmFav_->addActions({a.iconCopyFavTo, a.favDelete, a.favRename});
    pmFav_->addSeparator();
    pmFav_->addActions({a.favSelectAll, a.favInvert, a.favClear, a.favClean});
    if (auto* favBar = findChild<QToolBar*>("favToolBar")) favBar->addActions({a.favClear, a.favClean});
    connect(pmNav_, &QMenu::aboutToShow, this, [this] {
        pmNav_->clear();
        for (const std::string& path : session_.History()) {
            QAction* entry = pmNav_->addAction(QFileInfo(QString::fromStdString(path)).fileName());
            connect(entry, &QAction::triggered, this, [this, path] { OpenDocument(QString::fromStdString(path)); });
        }
    });
}

void TfrmMain::UpdateCommands(bool editing) {
    Actions& a = *at_;
    TGyIconList2& doc = session_.Document();
    TGyIconList2& fav = session_.Favorites();
    const bool modified = session_.IsModified();
    const bool any = doc.GetCount() > 0, selection = doc.GetSelectedCount() > 0;
    // While a name is being edited, Del belongs to the editor.
    const QKeySequence del = editing ? QKeySequence() : QKeySequence(Qt::Key_Delete);
    a.iconDelete->setShortcut(del);
    a.favDelete->setShortcut(del);
    libsPane_->DeleteAction()->setShortcut(del);

    a.fileClose->setEnabled(any || modified);
    a.fileSave->setEnabled(modified);
    a.fileSaveAs->setEnabled(any);
    const auto& recent = session_.RecentFiles();
    for (int i = 0; i < 4; ++i) {
        const bool shown = i < static_cast<int>(recent.size()) && !recent[i].empty();
        a.recent[i]->setVisible(shown);
        if (!shown) continue;
        const QString path = QString::fromStdString(recent[i]);
        a.recent[i]->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        a.recent[i]->setStatusTip(QStringLiteral("打开图标库 - %1").arg(path));
    }
    const QString prev = QString::fromStdString(session_.PreviousTarget()), next = QString::fromStdString(session_.NextTarget());
    a.filePrev->setEnabled(!prev.isEmpty());
    a.filePrev->setToolTip(QFileInfo(prev).fileName());
    a.fileNext->setEnabled(!next.isEmpty());
    a.fileNext->setToolTip(QFileInfo(next).fileName());

    for (QAction* s : {a.iconCut, a.iconCopy, a.iconDelete, a.iconAddFav, a.iconTransparent, a.toolSaveIco, a.toolSaveBmp,
                       a.toolSaveJpg, a.toolSavePng})
        s->setEnabled(selection);
    a.iconPaste->setEnabled(session_.Clipboard().Count() > 0);
    a.iconUndelete->setEnabled(doc.GetDeletedCount() > 0);
    a.iconSelectAll->setEnabled(any);
    a.iconInvert->setEnabled(any);
    a.iconRename->setEnabled(doc.GetSelectedCount() == 1);
    const QString title = QString::fromStdString(session_.Title());
    a.iconCopyFavTo->setText(QStringLiteral("拷贝图标到 %1").arg(title));
    a.iconCopyFavTo->setStatusTip(QStringLiteral("拷贝当前选中的图标到 %1").arg(title));
    a.iconCopyFavTo->setEnabled(fav.GetSelectedCount() > 0);
    a.toolClean->setEnabled(session_.Icons().Count() > 1);
    const int mode = doc.GetViewMode();
    a.viewSpecies->setChecked(mode == vmSpecies);
    a.viewAll->setChecked(mode == vmAll);
    a.viewDesktop->setChecked(mode == vmDesktop);
    a.viewWindows->setChecked(mode == vmWindows);
    a.sortFormat->setEnabled(mode == vmSpecies);
    a.navPane->setChecked(paneLeft_->isVisible());
    a.favoritePane->setChecked(pctrlNav_->isTabVisible(1));
    a.favClear->setEnabled(fav.GetCount() > 0);
    a.favClean->setEnabled(session_.FavIcons().Count() > 1);
    a.favDelete->setEnabled(fav.GetSelectedCount() > 0);
    a.favRename->setEnabled(fav.GetSelectedCount() == 1);
    a.favSelectAll->setEnabled(fav.GetCount() > 0);
    a.favInvert->setEnabled(fav.GetCount() > 0);
}

TGyIconList2& TfrmMain::DocumentOf(TKvImageListView2* grid) {
    return grid == favView_ ? session_.Favorites() : session_.Document();
}

void TfrmMain::NewOrClose() {
    if (session_.IsModified() && !SaveDocument(true)) return;
    iconView_->SetDisablePaint(true);
    session_.Clear();
    iconView_->SetDisablePaint(false);
    RefreshView(true, true);
}

void TfrmMain::SaveAs() {
    // Saving without a file name asks for one.
    const std::string remembered = session_.FileName();
    session_.SetFileName("");
    if (!SaveDocument(false)) session_.SetFileName(remembered);
}

void TfrmMain::ImportFiles(const QStringList& files, TKvImageListView2* grid) {
    std::vector<std::string> names;
    for (const QString& f : files) names.push_back(f.toStdString());
    std::string error;
    const int added = session_.ImportFiles(DocumentOf(grid), names, error);
    if (!error.empty()) QMessageBox::warning(this, kProduct, QString::fromStdString(error));
    if (added > 0) {
        RefreshView(true, false, grid);
        grid->ScrollTo(1);
    }
}

void TfrmMain::DeleteIcons(TKvImageListView2* grid) {
    TGyIconList2& doc = DocumentOf(grid);
    if (doc.GetSelectedCount() == 0) return;
    if (QMessageBox::question(this, kProduct, QStringLiteral("您确认要删除这 %1 项吗?").arg(doc.GetSelectedCount()),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    doc.DeleteSelected();
    RefreshView(true, false, grid);
}

void TfrmMain::RemoveDuplicates(TKvImageListView2* grid) {
    TGyIconList2& doc = DocumentOf(grid);
    int removed = 0;
    doc.IconList()->RemoveDuplicates(removed);
    if (removed > 0) {
        doc.Rebuild(smNone);
        RefreshView(true, true, grid);
    }
    QMessageBox::information(this, kProduct, QStringLiteral("%1个重复的图标已经删除").arg(removed));
}

void TfrmMain::RenameFirstVisible(TKvImageListView2* grid) {
    TGyIconList2& doc = DocumentOf(grid);
    for (int i = 0; i < doc.GetCount(); ++i)
        if (doc.GetSelected(i) && grid->GetItemPos(i)) {
            grid->BeginEdit(i, true);
            return;
        }
}

void TfrmMain::MakeTransparent() {
    TGyIconList2& doc = session_.Document();
    for (int i = 0; i < doc.GetCount(); ++i) {
        if (!doc.GetSelected(i)) continue;
        TKvIcon* icon = doc.GetIcon(i);
        for (int j = 0; j < icon->ImageCount(); ++j) icon->SetTransparentPoint(j, 0, 0);
        iconView_->InvalidateItem(i);
    }
}

void TfrmMain::SaveSelectedAs(TKvImageListView2* grid, const QString& extension) {
    TGyIconList2& doc = DocumentOf(grid);
    const std::vector<int> positions = doc.GetSelectedIndices();
    if (positions.empty()) return;
    TIconExport* exporter = io_.FindExporter(extension.toStdString());
    if (!exporter) return;
    const std::string prefix = grid == favView_ ? "收藏夹" : session_.ExportName();
    TKvIconList& list = *doc.IconList();
    int exported = 0;
    bool ok;
    if (positions.size() == 1) {
        const QString filters[] = {"图标 (*.ico)", "Windows位图 (*.bmp)", "JPEG文件 (*.jpg)", "PNG文件 (*.png)"};
        const QString filter = extension == "bmp" ? filters[1] : extension == "jpg" ? filters[2] : extension == "png" ? filters[3] : filters[0];
        QFileDialog dialog(this, QString(), QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(extension);
        if (dialog.exec() != QDialog::Accepted) return;
        const QFileInfo chosen(dialog.selectedFiles().first());
        // The exporter names its files after the icon: lend it the chosen name for the moment.
        TKvIcon& icon = list.Items(positions[0]);
        const std::string name = icon.Name();
        const bool wasModified = icon.Modified();
        icon.SetName(utf8ToGbk(chosen.completeBaseName().toStdString()));
        QFile::remove(chosen.filePath());
        ok = exporter->Export(list, positions, false, 0, 0, chosen.absolutePath().toStdString(), prefix, exported);
        icon.SetName(name);
        icon.SetModified(wasModified);
    } else {
        const QString folder = QFileDialog::getExistingDirectory(this);
        if (folder.isEmpty()) return;
        ok = exporter->Export(list, positions, false, 0, 0, folder.toStdString(), prefix, exported);
    }
    if (!ok) QMessageBox::warning(this, kProduct, QString::fromStdString(exporter->LastError()));
}

void TfrmMain::ShowProperties() { ShowLibraryProperties(this, session_.Icons(), QString::fromStdString(session_.FileName())); }

void TfrmMain::ShowContextMenu(TKvImageListView2* grid, QMenu* menu, const QPoint& at) {
    const QPoint local = grid->mapFromGlobal(at);
    const TKvItemHit hit = grid->ItemAtPos(local.x(), local.y());
    const bool onIcon = hit.index >= 0 && hit.part != ipCell;
    if (menu == pmIcon_)
        for (QAction* entry : menu->actions()) entry->setVisible(entry->data().toInt() == 1 ? onIcon : !onIcon || entry->isSeparator());
    menu->popup(at);
}

}  // namespace glyphary
