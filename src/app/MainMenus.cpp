// The main window's command sets, its menus, toolbar and popup menus, and the update of the
// commands' states.
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include "CataloguePane.h"
#include "CommandIcons.h"
#include "Commands.h"
#include "FilesPane.h"
#include "ImageListView.h"
#include "MainWindow.h"
#include "ProgramLanguage.h"
#include "library/Config.h"

namespace glyphary {

namespace {

// Entries of the main grid's popup menu: on an icon, or on empty space.
constexpr int kOnIcon = 1;
// Stored as each popup entry's data and compared in PreparePopup. Entries of the other popups,
// added with 0, are not filtered.
constexpr int kOnSpace = 2;

}  // namespace

// Each adder fills its own set, in the order listed. Command searches the sets in that order, so a
// name found in two sets resolves to the earlier one. Each set's change callback queues IdleUpdate
// instead of calling it, so the update runs after the change has been handled. Actions still
// without an icon afterwards take the one named by their object name.
void TfrmMain::CreateCommands() {
    using Adder = void (TfrmMain::*)(TCommandSet&);
    for (Adder add : {&TfrmMain::AddFileCommands, &TfrmMain::AddIconCommands, &TfrmMain::AddToolCommands,
                      &TfrmMain::AddAddInCommands, &TfrmMain::AddViewCommands, &TfrmMain::AddFavoriteCommands,
                      &TfrmMain::AddHelpCommands}) {
        // States follow a command at once, not only at the next tick of the idle update.
        auto set = std::make_unique<TCommandSet>(this, [this] {
            QMetaObject::invokeMethod(
                this, [this] { IdleUpdate(); }, Qt::QueuedConnection);
        });
        (this->*add)(*set);
        commandSets_.push_back(std::move(set));
    }
    for (const auto& set : commandSets_)
        for (QAction* action : set->Actions())
            if (action->icon().isNull()) action->setIcon(CommandIcon(action->objectName().toStdString()));
}

// Returns null when no set holds the name.
QAction* TfrmMain::Command(const char* name) const {
    for (const auto& set : commandSets_)
        if (QAction* action = set->Find(name)) return action;
    return nullptr;
}

// Needs CreateCommands and CreateLayout to have run, since it looks commands up by name and places
// widgets the layout made. A "-" in a name list stands for a separator.
void TfrmMain::CreateMenus() {
    auto find = [this](const char* name) { return Command(name); };
    auto menu = [this, &find](const QString& title, std::initializer_list<const char*> names) {
        QMenu* m = menuBar()->addMenu(title);
        AddCommands(m, names, find);
        return m;
    };
    menu(QCoreApplication::translate("glyphary", "图标库(&L)"),
         {"atFile_New", "atFile_Open", "atFile_Close", "-", "atFile_Save", "atFile_Saveas", "-", "atFile_Properties",
          "-", "atTool_Clean", "-", "atFile_Recent1", "atFile_Recent2", "atFile_Recent3", "atFile_Recent4", "-",
          "atFile_Exit"});
    // The icon menu is filled in three steps so that the external-editor sub-menu sits between its
    // first entries and the editing commands.
    QMenu* icons =
        menu(QCoreApplication::translate("glyphary", "图标(&I)"), {"atIcon_Properties", "atIcon_Transparent", "-"});
    AddCommands(icons->addMenu(QCoreApplication::translate("glyphary", "外部图标编辑(L)")),
                {"atIcon_UserShell", "-", "atIcon_EditWith"}, find);
    AddCommands(icons,
                {"-", "atIcon_Cut", "atIcon_Copy", "atIcon_Paste", "atIcon_Delete", "atIcon_Undelete", "-",
                 "atIcon_DeleteFormat", "-", "atIcon_SelectAll", "atIcon_InvertSelect", "-", "atIcon_Rename", "-",
                 "atIcon_AddFav"},
                find);
    menu(QCoreApplication::translate("glyphary", "导入/导出(&E)"),
         {"atTool_Files", "atTool_Images", "atTool_MakeIcon", "atTool_Folders", "atTool_ScnCap", "atTool_WebPage", "-",
          "atTool_KeepLargePictures", "-", "atTool_Export"});
    menu(QCoreApplication::translate("glyphary", "工具(&T)"), {"atTool_Search", "atTool_SearchICL"});
    menu(QCoreApplication::translate("glyphary", "插件(&A)"), {"atTool_Camera", "atTool_HTMLGen"});
    QMenu* view = menu(QCoreApplication::translate("glyphary", "显示(&V)"),
                       {"atView_Species", "atView_All", "atView_Desktop", "atView_Windows", "-"});
    QMenu* sort = view->addMenu(QCoreApplication::translate("glyphary", "图标排序"));
    AddCommands(sort, {"atView_SortName", "atView_SortImageCount", "atView_SortFormat"}, find);
    view->addSeparator();
    // The navigation pane's toggle heads the sub-menu of its tabs, so that the menu does not
    // show two entries of one name.
    QMenu* navigation = view->addMenu(QCoreApplication::translate("glyphary", "导航面板"));
    AddCommands(navigation, {"atView_NavPane", "-"}, find);
    AddCommands(navigation, {"atView_FolderPane", "atView_SearchPane", "atView_FavoritePane"}, find);
    AddCommands(view, {"atView_PreviewPane", "-", "atView_BackColor"}, find);
    view->addSeparator();
    AddLanguageMenu(view);
    menu(QCoreApplication::translate("glyphary", "帮助(&H)"),
         {"atHelp_Help", "-", "atHelp_CheckNew", "atHelp_SendEmail", "atHelp_Home", "-", "atHelp_About"});

    QToolBar* bar = addToolBar(QStringLiteral("ToolBar1"));
    bar->setObjectName("ToolBar1");
    bar->addActions({Command("atFile_New"), Command("atFile_Open"), Command("atFile_Save"), Command("atView_NavPane")});
    bar->addSeparator();
    bar->addWidget(combFormats_);
    bar->addActions(
        {Command("atView_Species"), Command("atView_All"), Command("atView_Desktop"), Command("atView_Windows")});
    bar->addSeparator();
    auto* acquire = new QToolButton(bar);
    acquire->setObjectName("tbtnAcquire");
    // Its main part runs the Files import; its arrow opens the other ways of acquiring icons.
    acquire->setPopupMode(QToolButton::MenuButtonPopup);
    acquire->setToolTip(QStringLiteral("Create icons from Files, Folders, Images, Screen Capture, Web Pages"));
    acquire->setStatusTip(acquire->toolTip());
    auto* popupMenu1 = new QMenu(acquire);
    popupMenu1->setObjectName("PopupMenu1");
    AddCommands(popupMenu1, {"atTool_Files", "atTool_Images", "atTool_Folders", "atTool_ScnCap", "atTool_WebPage"},
                find);
    acquire->setMenu(popupMenu1);
    acquire->setDefaultAction(Command("atTool_Files"));
    bar->addWidget(acquire);
    bar->addAction(Command("atTool_Export"));
    // Edits with the configured editor, or asks for one while there is none.
    tbtnEdit_ = new QToolButton(bar);
    tbtnEdit_->setObjectName("tbtnEdit");
    tbtnEdit_->setText(QCoreApplication::translate("glyphary", "外部图标编辑"));
    tbtnEdit_->setIcon(CommandIcon("tbtnEdit"));
    tbtnEdit_->setToolTip(tbtnEdit_->text());
    tbtnEdit_->setPopupMode(QToolButton::MenuButtonPopup);
    auto* editMenu = new QMenu(tbtnEdit_);
    AddCommands(editMenu, {"atIcon_UserShell", "atIcon_EditWith"}, find);
    tbtnEdit_->setMenu(editMenu);
    // Which command the button runs is decided at click time from the editor setting.
    connect(tbtnEdit_, &QToolButton::clicked, this,
            [this] { Command(shellEdit_.HasEditor() ? "atIcon_UserShell" : "atIcon_EditWith")->trigger(); });
    bar->addWidget(tbtnEdit_);
    bar->addActions({Command("atTool_Search"), Command("atTool_Clean"), Command("atFile_Exit")});

    // Popup menus run the commands through entries of their own, so that what a popup shows
    // never changes the window's menus or keys.
    pmIcon_ = new QMenu(this);
    pmIcon_->setObjectName("pmIcon");
    // Entries for an icon and for empty space share one menu. PreparePopup shows one group at a
    // time, chosen by the tag passed here.
    AddPopupEntries(pmIcon_,
                    {"atIcon_Properties", "atIcon_Transparent", "-", "atIcon_UserShell", "-", "atIcon_Delete",
                     "atIcon_Undelete", "atIcon_DeleteFormat", "-", "atIcon_Rename", "-", "atTool_SaveICO",
                     "atTool_SaveBMP", "atTool_SaveJPG", "atTool_SavePNG", "atTool_Export", "-", "atIcon_AddFav", "-"},
                    find, kOnIcon);
    AddPopupEntries(pmIcon_, {"atView_BackColor", "-", "atFile_Properties"}, find, kOnSpace);
    pmFav_ = new QMenu(this);
    pmFav_->setObjectName("pmFav");
    // The favourites' Delete, Rename and Select all keys belong to the grid with the focus.
    AddPopupEntries(pmFav_,
                    {"atFav_Clear", "atFav_Clean", "-", "atFav_Delete", "atFav_Rename", "-", "atFav_SaveBMP",
                     "atFav_SaveICO", "atFav_SavePNG", "atFav_SaveJPG", "atFav_Export", "-", "atIcon_CopyFavto", "-",
                     "atFav_SelectAll", "atFav_InvertSelect"},
                    find, 0, false);
    pmNav_->setObjectName("pmNav");
    AddPopupEntries(pmNav_,
                    {"atFile_Saveas", "atTool_Clean", "atTool_SearchICL", "-", "atTool_Camera", "atTool_HTMLGen", "-"},
                    find);
    QMenu* navSort = pmNav_->addMenu(QCoreApplication::translate("glyphary", "图标排序"));
    AddPopupEntries(navSort, {"atView_SortName", "atView_SortImageCount", "atView_SortFormat"}, find);
    AddPopupEntries(pmNav_, {"-", "atFile_Properties"}, find);
    // States are recomputed just before any of these popups shows.
    for (QMenu* m : {pmIcon_, pmFav_, pmNav_}) connect(m, &QMenu::aboutToShow, this, &TfrmMain::UpdateCommands);
    // Found by the object name given in CreateLayout; if it is missing, the favourites bar gets no
    // commands.
    if (auto* favBar = findChild<QToolBar*>("favToolBar"))
        favBar->addActions({Command("atFav_Clear"), Command("atFav_Clean"), Command("atFav_Export")});
    sbtnPrev_->setDefaultAction(Command("atFile_Prev"));
    sbtnNext_->setDefaultAction(Command("atFile_Next"));
    sbtnPrev_->setArrowType(Qt::LeftArrow);
    sbtnNext_->setArrowType(Qt::RightArrow);
}

// A hit counts as on an icon when it has an index and is not ipCell. Right-clicking an unselected
// icon selects it alone, but only when at most one item is selected. With three selected,
// right-clicking a fourth keeps the three, and the menu acts on them. Only the main grid's menu
// filters its entries by where the click landed.
QMenu* TfrmMain::PreparePopup(TKvImageListView2* grid, const QPoint& point) {
    TGyIconList2& doc = DocumentOf(grid);
    const TKvItemHit hit = grid->ItemAtPos(point.x(), point.y());
    const bool onIcon = hit.index >= 0 && hit.part != ipCell;
    // The menu acts on what the user pointed at.
    if (onIcon && doc.GetSelectedCount() <= 1 && !doc.GetSelected(hit.index)) {
        for (int i = 0; i < doc.GetCount(); ++i) doc.SetSelected(i, i == hit.index);
        grid->Refresh();
        emit grid->SelectedChange();
    }
    UpdateCommands();
    QMenu* menu = grid == favView_ ? pmFav_ : pmIcon_;
    if (menu == pmIcon_) {
        for (QAction* entry : menu->actions()) {
            if (!entry->isSeparator()) entry->setVisible(entry->data().toInt() == (onIcon ? kOnIcon : kOnSpace));
            // With an editor configured, editing is what the menu offers first.
            if (entry->objectName() == "atIcon_UserShell")
                menu->setDefaultAction(shellEdit_.HasEditor() ? entry : nullptr);
        }
    }
    return menu;
}

// Del, F2 and Ctrl+A belong to several commands: they go to the favourites' when the focus is
// in the favourites, to the catalogue's own in the catalogue, to the main grid's anywhere else,
// and Del to nobody while a name is being edited.
void TfrmMain::RouteSharedKeys() {
    // When no widget has the focus, the keys go to the main grid.
    const QWidget* focus = QApplication::focusWidget();
    auto within = [focus](const QWidget* w) { return focus && (focus == w || w->isAncestorOf(focus)); };
    // The folder box edits text too.
    const bool editing = iconView_->IsEditing() || favView_->IsEditing() || libsPane_->IsEditing() ||
                         (filesPane_ && filesPane_->FolderBoxHasFocus());
    // Focus on the grid itself or on any child of it, such as a name editor, counts as inside.
    const bool inFavorites = within(favView_), inCatalogue = within(libsPane_);
    const bool main = !inFavorites && !inCatalogue;
    auto route = [this](const char* command, bool active, const QKeySequence& key) {
        QAction* action = Command(command);
        action->setShortcut(active ? key : QKeySequence());
    };
    const QKeySequence del(Qt::Key_Delete), f2(Qt::Key_F2), all(QKeySequence::SelectAll);
    // In the catalogue, F2 goes to neither grid's rename, and Ctrl+A goes to the main grid's
    // select all. The catalogue's own delete keeps Del whenever no name or folder box is being
    // edited.
    route("atIcon_Delete", main && !editing, del);
    route("atFav_Delete", inFavorites && !editing, del);
    libsPane_->DeleteAction()->setShortcut(editing ? QKeySequence() : del);
    route("atIcon_Rename", main, f2);
    route("atFav_Rename", inFavorites, f2);
    route("atIcon_SelectAll", !inFavorites, all);
    route("atFav_SelectAll", inFavorites, all);
}

// Runs before each popup shows, from PreparePopup and when the editor closes. The keys are
// rerouted after the states, using the focus at that moment.
void TfrmMain::UpdateCommands() {
    for (const auto& set : commandSets_) set->Update();
    RouteSharedKeys();
}

// A setting other than exactly English checks Chinese, so an empty or unknown value checks
// Chinese. The group makes the two choices exclusive.
void TfrmMain::AddLanguageMenu(QMenu* view) {
    QMenu* menu = view->addMenu(QCoreApplication::translate("glyphary", "语言 / Language"));
    menu->setObjectName("pmLanguage");
    auto* group = new QActionGroup(menu);
    const std::string current = config_.ReadString("Glyphary_MainForm", "Language");
    // Each language under its own name, whichever is showing.
    const std::pair<const char*, QString> choices[] = {{kLanguageChinese, QStringLiteral("简体中文")},
                                                       {kLanguageEnglish, QStringLiteral("English")}};
    for (const auto& [code, name] : choices) {
        QAction* action = menu->addAction(name);
        action->setObjectName(QStringLiteral("atView_Language_%1").arg(code));
        action->setCheckable(true);
        action->setChecked(current == code || (code == kLanguageChinese && current != kLanguageEnglish));
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, code = std::string(code)] {
            // Choosing the language already set does nothing. Another choice is written and saved
            // at once, then the restart notice is shown.
            if (config_.ReadString("Glyphary_MainForm", "Language") == code) return;
            config_.WriteString("Glyphary_MainForm", "Language", code);
            config_.Save();
            // Menus, panes and dialogs are made once in the language of the start.
            QMessageBox::information(this, QCoreApplication::translate("glyphary", "晶墨 4.0"),
                                     QCoreApplication::translate("glyphary", "新的语言将在下次启动时生效."));
        });
    }
}

}  // namespace glyphary
