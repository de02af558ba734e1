// The main window's command states, per command set, and its popup menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidgetItemIterator>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "CataloguePane.h"
#include "FilesPane.h"
#include "IconSearchPane.h"
#include "ImageListView.h"
#include "LibraryDiscoveryDialog.h"
#include "MainWindow.h"
#include "MainWindowHarness.h"
#include "ModalDriver.h"
#include "NextModal.h"
#include "SearchFolderDialog.h"
#include "SearchProgressDialog.h"
#include "SolidIcons.h"
#include "acquire/SearchJobs.h"
#include "core/Gbk.h"
#include "core/Icl.h"
#include "core/PngImage.h"
#include "library/Catalogue.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

struct WindowFixture : ::testing::Test, testsupport::MainWindowHarness {
    // Each test starts with a window already opened by the harness over the harness's config and
    // home.
    WindowFixture() { OpenWindow(); }

    // A later start over the same home, which reads the catalogue when it is first activated.
    void restart() {
        OpenWindow();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // A library of solid icons named icon0, icon1, ...
    std::string named(const std::string& name, int icons) {
        TKvIconList list;
        testsupport::addSolidIcons(list, icons);
        TKvIcl icl;
        // Saves to dir/name and returns that path; a later call with the same name overwrites the
        // file.
        EXPECT_TRUE(icl.SaveToFile(dir.file(name), list));
        return dir.file(name);
    }

    // Always writes lib.icl, so each call replaces the previous library of that name. Its icons
    // are 32 x 32 at 8 bits, each made from its index.
    std::string library(int icons) {
        TKvIconList list;
        for (int i = 0; i < icons; ++i) list.Add(std::make_unique<TKvIcon>(testsupport::makeIcon({{32, 32, 8}}, i)));
        TKvIcl icl;
        EXPECT_TRUE(icl.SaveToFile(dir.file("lib.icl"), list));
        return dir.file("lib.icl");
    }

    TGyIconList2& doc() { return window->Session().Document(); }
    void select(std::initializer_list<int> items) {
        // Clears every item first, so the listed items end up as the whole selection.
        for (int i = 0; i < doc().GetCount(); ++i) doc().SetSelected(i, false);
        for (int i : items) doc().SetSelected(i, true);
    }
    // A point on the picture or the name of `item`.
    QPoint cellOf(TKvImageListView2* grid, int item) {
        // Scans a 100 x 100 area from the cell's corner in 2-pixel steps for the first point the
        // grid reports as this item's picture or name rather than its bare cell.
        const QPoint cell = *grid->GetItemPos(item);
        for (int dy = 0; dy < 100; dy += 2)
            for (int dx = 0; dx < 100; dx += 2) {
                const TKvItemHit hit = grid->ItemAtPos(cell.x() + dx, cell.y() + dy);
                if (hit.index == item && hit.part != ipCell) return cell + QPoint(dx, dy);
            }
        ADD_FAILURE() << "no picture found for item " << item;
        return cell;
    }

    // Each row names a command and, per state in order, whether it is enabled ('1') or not.
    struct Row {
        const char* command;
        const char* enabled;
    };
    // States run in order and build on each other. After each one, UpdateCommands recomputes the
    // actions and character s of each row is checked; for example, "011" means disabled in state 0
    // only.
    void expectStates(const std::vector<std::function<void()>>& states, std::initializer_list<Row> rows) {
        for (std::size_t s = 0; s < states.size(); ++s) {
            states[s]();
            window->UpdateCommands();
            for (const Row& row : rows) {
                QAction* action = window->Command(row.command);
                ASSERT_NE(action, nullptr) << row.command;
                EXPECT_EQ(action->isEnabled(), row.enabled[s] == '1') << row.command << " in state " << s;
            }
        }
    }

    // Visible, non-separator entries by object name, in menu order.
    std::vector<std::string> shownEntries(QMenu* menu) {
        std::vector<std::string> names;
        for (QAction* entry : menu->actions())
            if (entry->isVisible() && !entry->isSeparator()) names.push_back(entry->objectName().toStdString());
        return names;
    }
};

}  // namespace

TEST_F(WindowFixture, FileCommands) {
    const std::string path = library(3);
    // States: empty window, library opened, icon renamed. Save comes on only with the change,
    // while Close and Save As need an open library.
    expectStates({[] {}, [&] { window->OpenDocument(QString::fromStdString(path)); },
                  [&] { doc().GetIcon(0)->SetName("changed"); }},
                 {{"atFile_New", "111"},
                  {"atFile_Open", "111"},
                  {"atFile_Close", "011"},
                  {"atFile_Save", "001"},
                  {"atFile_Saveas", "011"},
                  {"atFile_Properties", "111"},
                  {"atFile_Exit", "111"}});
    // After one open, only the first recent-file entry is shown.
    EXPECT_TRUE(window->Command("atFile_Recent1")->isVisible());
    EXPECT_FALSE(window->Command("atFile_Recent2")->isVisible());
}

TEST_F(WindowFixture, IconAndToolCommands) {
    const std::string path = library(3);
    // States: no library, three icons opened, one selected, two selected and copied, then icon 0
    // deleted with nothing left selected. Paste stays on once something is copied, and Undelete
    // comes on only after the delete.
    expectStates({[] {}, [&] { window->OpenDocument(QString::fromStdString(path)); }, [&] { select({1}); },
                  [&] {
                      select({0, 2});
                      // A disabled QAction ignores trigger, so commands are updated for the new
                      // selection before Copy is triggered.
                      window->UpdateCommands();
                      window->Command("atIcon_Copy")->trigger();
                  },
                  [&] {
                      select({0});
                      doc().DeleteSelected();
                  }},
                 {{"atIcon_Transparent", "00110"},
                  {"atIcon_Cut", "00110"},
                  {"atIcon_Copy", "00110"},
                  {"atIcon_Paste", "00011"},
                  {"atIcon_Delete", "00110"},
                  {"atIcon_Undelete", "00001"},
                  {"atIcon_SelectAll", "01111"},
                  {"atIcon_InvertSelect", "01111"},
                  {"atIcon_Rename", "00100"},
                  {"atIcon_AddFav", "00110"},
                  {"atIcon_CopyFavto", "00000"},
                  {"atTool_Files", "11111"},
                  {"atTool_Images", "11111"},
                  {"atTool_ScnCap", "11111"},
                  {"atTool_Folders", "11111"},
                  {"atTool_Clean", "01111"},
                  {"atTool_Export", "01111"},
                  {"atTool_SavePNG", "00110"}});
}

TEST_F(WindowFixture, FavoriteAndViewCommands) {
    const std::string path = library(2);
    TGyIconList2& fav = window->Session().Favorites();
    // States: opened, both icons added to the favourites, a favourite selected, species view.
    // Format sorting is offered only in the species view.
    expectStates({[&] { window->OpenDocument(QString::fromStdString(path)); },
                  [&] {
                      select({0, 1});
                      window->UpdateCommands();
                      window->Command("atIcon_AddFav")->trigger();
                  },
                  [&] { fav.SetSelected(0, true); }, [&] { window->Command("atView_Species")->trigger(); }},
                 {{"atFav_Clear", "0111"},
                  {"atFav_Clean", "0111"},
                  {"atFav_Export", "0111"},
                  {"atFav_Delete", "0011"},
                  {"atFav_SelectAll", "0111"},
                  {"atFav_SaveICO", "0011"},
                  {"atIcon_CopyFavto", "0011"},
                  {"atView_SortName", "1111"},
                  {"atView_SortFormat", "0001"},
                  {"atView_FolderPane", "1111"},
                  {"atView_FavoritePane", "1111"}});
    EXPECT_TRUE(window->Command("atView_Species")->isChecked());
    EXPECT_FALSE(window->Command("atView_All")->isChecked());
}

TEST_F(WindowFixture, PopupMenusShowTheirEntriesAndLeaveTheWindowsCommandsAlone) {
    window->OpenDocument(QString::fromStdString(library(3)));
    TKvImageListView2* grid = window->MainGrid();
    const QPoint empty(grid->width() - 20, grid->height() - 20);
    // The bottom-right corner must hit no item, so the popup there is the one for empty space.
    ASSERT_LT(grid->ItemAtPos(empty.x(), empty.y()).index, 0);

    QMenu* space = window->PreparePopup(grid, empty);
    EXPECT_EQ(shownEntries(space), (std::vector<std::string>{"atView_BackColor", "atFile_Properties"}));

    // Icon 0 selected, right click on icon 2: the menu is about icon 2.
    select({0});
    // With icon 0 selected, a right click on icon 2 makes it the only selection.
    QMenu* icon = window->PreparePopup(grid, cellOf(grid, 2));
    EXPECT_EQ(doc().GetSelectedIndices(), (std::vector<int>{2}));
    EXPECT_EQ(shownEntries(icon),
              (std::vector<std::string>{"atIcon_Properties", "atIcon_Transparent", "atIcon_UserShell", "atIcon_Delete",
                                        "atIcon_Undelete", "atIcon_DeleteFormat", "atIcon_Rename", "atTool_SaveICO",
                                        "atTool_SaveBMP", "atTool_SaveJPG", "atTool_SavePNG", "atTool_Export",
                                        "atIcon_AddFav"}));
    // With several selected, a right click keeps the selection.
    select({0, 1});
    window->PreparePopup(grid, cellOf(grid, 2));
    EXPECT_EQ(doc().GetSelectedIndices(), (std::vector<int>{0, 1}));

    // Neither popup hid or changed a command of the window.
    window->PreparePopup(grid, empty);
    // After the popups, the window's own commands must still be visible, Delete enabled and Del
    // still its shortcut.
    window->UpdateCommands();
    for (const char* name : {"atIcon_Delete", "atIcon_Copy", "atIcon_Rename", "atIcon_Paste", "atIcon_SelectAll"})
        EXPECT_TRUE(window->Command(name)->isVisible()) << name;
    EXPECT_TRUE(window->Command("atIcon_Delete")->isEnabled());
    EXPECT_EQ(window->Command("atIcon_Delete")->shortcut(), QKeySequence(Qt::Key_Delete));
}

TEST_F(WindowFixture, TheFolderTabListsFilesAboveTheGridAndExtractsIntoTheLibrary) {
    QTabWidget* tabs = window->NavigationTabs();
    QWidget* paneFiles = window->findChild<QWidget*>("paneFiles");
    ASSERT_NE(paneFiles, nullptr);
    ASSERT_NE(window->FilesPane(), nullptr);  // the tab is shown on a first start
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("文件夹"));
    EXPECT_TRUE(window->Command("atView_FolderPane")->isChecked());
    EXPECT_FALSE(paneFiles->isVisible());
    // The files pane becomes visible only when its tab is made current.
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(paneFiles->isVisible());

    for (const char* name : {"a.ico", "b.ico"})
        testsupport::writeFile(dir.path() / name, testsupport::icoFile({testsupport::iconBlock(16, 16, 8)}));
    TfrmFile* files = window->FilesPane();
    files->SetFolder(QString::fromStdString(dir.path().string()));
    // The folder is scanned in the background, so events are pumped for up to 4000 rounds of 2 ms,
    // about 8 s, until Scanning turns false.
    for (int i = 0; i < 4000 && files->Scanning(); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    files->SelectAllAction()->trigger();
    files->ExtractAction()->trigger();
    EXPECT_EQ(doc().GetCount(), 2);

    // The folder box takes Del for its text.
    QApplication::setActiveWindow(window.get());
    // With the folder box's text field focused, the window's Delete command loses its shortcut.
    files->FolderBox()->lineEdit()->setFocus();
    window->UpdateCommands();
    EXPECT_TRUE(window->Command("atIcon_Delete")->shortcut().isEmpty());

    // Turning the pane off hides its tab. Closing then saves that choice and the folder's history
    // in the config.
    window->Command("atView_FolderPane")->trigger();
    window->UpdateCommands();
    EXPECT_FALSE(tabs->isTabVisible(1));
    EXPECT_FALSE(window->Command("atView_FolderPane")->isChecked());
    EXPECT_FALSE(paneFiles->isVisible());
    window->Session().Clear();
    window->close();
    EXPECT_FALSE(config->ReadBool("Glyphary_MainForm", "FolderPane"));
    EXPECT_EQ(config->ReadString("FileForm", "HistFolder1"), dir.path().string());

    // Hidden at the start, the tab gets its panes when first shown; with no tab beside the
    // catalogue's, the tab buttons go.
    config->WriteBool("Glyphary_MainForm", "FavoritePane", false);
    config->WriteBool("Glyphary_MainForm", "SearchPane", false);
    // A new window over the same config and home starts from the saved settings, so the folder
    // pane was saved off and has not been built.
    window = std::make_unique<TfrmMain>(*config, *home);
    window->show();
    EXPECT_EQ(window->FilesPane(), nullptr);
    EXPECT_FALSE(window->NavigationTabs()->tabBar()->isVisible());
    window->UpdateCommands();
    // Turning the pane on builds it once events run, with the saved folder first in its folder
    // box, and brings the tab bar back.
    window->Command("atView_FolderPane")->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(window->FilesPane(), nullptr);
    EXPECT_EQ(window->FilesPane()->FolderBox()->itemText(0), QString::fromStdString(dir.path().string()));
    EXPECT_TRUE(window->NavigationTabs()->tabBar()->isVisible());
}

TEST_F(WindowFixture, AcquisitionCommandsKeepTheirOrderInTheImportMenuAndTheToolbarDropDown) {
    const std::vector<std::string> order = {"atTool_Files", "atTool_Images", "atTool_Folders", "atTool_ScnCap",
                                            "atTool_WebPage"};
    // Keeps those of the five commands the menu has, in the menu's order.
    auto acquisitions = [&order](QMenu* menu) {
        std::vector<std::string> names;
        for (QAction* entry : menu->actions())
            if (std::find(order.begin(), order.end(), entry->objectName().toStdString()) != order.end())
                names.push_back(entry->objectName().toStdString());
        return names;
    };
    QMenu* importMenu = nullptr;
    for (QMenu* m : window->findChildren<QMenu*>())
        if (m->title() == "导入/导出(&E)") importMenu = m;
    QMenu* popupMenu1 = window->findChild<QMenu*>("PopupMenu1");
    ASSERT_TRUE(importMenu && popupMenu1);
    for (QMenu* menu : {importMenu, popupMenu1}) {
        const std::vector<std::string> shown = acquisitions(menu);
        EXPECT_NE(std::find(shown.begin(), shown.end(), "atTool_Images"), shown.end()) << menu->title().toStdString();
        // Whatever of the five is there comes in this order.
        std::vector<std::string> expected;
        // The expected list is `order` filtered to what the menu shows, so whatever subset is
        // present must keep that relative order.
        std::copy_if(order.begin(), order.end(), std::back_inserter(expected), [&shown](const std::string& n) {
            return std::find(shown.begin(), shown.end(), n) != shown.end();
        });
        EXPECT_EQ(shown, expected) << menu->objectName().toStdString();
    }
    EXPECT_EQ(window->Command("atTool_Images")->shortcut(), QKeySequence(Qt::Key_F4));
}

TEST_F(WindowFixture, AnIconSizedScreenCaptureBecomesAnIconAsItIs) {
    // Its place among the acquisitions is checked with theirs.
    EXPECT_EQ(window->Command("atTool_ScnCap")->shortcut(), QKeySequence(Qt::Key_F6));

    window->OpenDocument(QString::fromStdString(library(2)));
    int runs = 0;
    bool cancel = true;
    // The capture hook first cancels, then returns a 20 x 12, 24-bit picture, which must become an
    // icon with exactly that format.
    window->IconIO().ScreenCapture()->SetCapture([&](TBitmap& picture, int& type, std::string&) {
        ++runs;
        if (cancel) return false;
        picture = TBitmap(20, 12, 24);
        picture.Assign(testsupport::patternImage(20, 12, 1));
        type = 3;
        return true;
    });
    window->Command("atTool_ScnCap")->trigger();  // cancelled: nothing, and no message
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(doc().GetCount(), 2);

    cancel = false;
    window->Command("atTool_ScnCap")->trigger();
    ASSERT_EQ(doc().GetCount(), 3);
    const TKvIcon& icon = *doc().GetIcon(2);
    EXPECT_EQ(icon.Name(), utf8ToGbk("屏幕捕获"));
    EXPECT_EQ(icon.Format(0), (ImageFormat{20, 12, 24}));
    EXPECT_TRUE(window->Session().IsModified());
}

namespace {

void writeIcoFile(const std::string& path) {
    // Creates missing parent folders so nested paths such as sub/b.ico can be written.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    testsupport::writeFile(path, testsupport::icoFile({testsupport::iconBlock(16, 16, 8)}));
}

// The position of each named command in `menu`; -1 when it is not there.
std::vector<int> positions(QMenu* menu, std::initializer_list<const char*> names) {
    std::vector<int> found;
    const QList<QAction*> actions = menu->actions();
    // The inner loop does not stop at a match, so the last matching index is kept.
    for (const char* name : names) {
        int at = -1;
        for (int i = 0; i < actions.size(); ++i)
            if (actions[i]->objectName() == name) at = i;
        found.push_back(at);
    }
    return found;
}

}  // namespace

TEST_F(WindowFixture, ExtractFromAFolderTreeAppendsToTheOpenLibrary) {
    // A library still being read: what the walk finds comes after all of its own icons.
    window->OpenDocument(QString::fromStdString(named("large.icl", 3000)));
    ASSERT_TRUE(window->Session().IsReading()) << "the test needs a library read in parts";
    const std::string tree = dir.file("tree");
    writeIcoFile(tree + "/a.ico");
    writeIcoFile(tree + "/sub/b.ico");
    testsupport::writeFile(tree + "/notes.txt", {'x'});

    // whileProgress triggers the command and hands each modal window to the lambda. The folder
    // prompt is filled in and started, and the walk's final progress text is captured.
    const testsupport::ProgressSeen seen = testsupport::whileProgress(
        [&] { window->Command("atTool_Folders")->trigger(); }, true,
        [&](QWidget* modal) {
            if (auto* ask = qobject_cast<TfrmSearchFolder*>(modal)) {
                ask->ChooseFolder(QString::fromStdString(tree));  // as the browse button does
                ask->findChild<QPushButton*>("atSearch")->click();
            }
        });
    // notes.txt is not an icon, so two are found.
    EXPECT_EQ(seen.path, "搜索图标完毕, 发现了2个图标");
    ASSERT_EQ(window->Session().Icons().Count(), 3002);
    // Item 2999 keeps its name, so the two found icons come after all 3000 of the library's own.
    EXPECT_EQ(window->Session().Icons().Items(2999).Name(), "icon2999");
    EXPECT_EQ(doc().GetCount(), 3002) << "every icon shown once";
    EXPECT_TRUE(window->Session().IsModified());
    EXPECT_EQ(config->ReadString("SearchFolder", "HistFolder1"), tree);

    // The command sits after "from files" in the import menu and the toolbar's drop-down.
    QMenu* importMenu = nullptr;
    for (QAction* entry : window->menuBar()->actions())
        if (entry->text() == QStringLiteral("导入/导出(&E)")) importMenu = entry->menu();
    ASSERT_NE(importMenu, nullptr);
    auto* dropDown = window->findChild<QMenu*>("PopupMenu1");
    ASSERT_NE(dropDown, nullptr);
    for (QMenu* menu : {importMenu, dropDown}) {
        const std::vector<int> at = positions(menu, {"atTool_Files", "atTool_Folders"});
        EXPECT_GE(at[0], 0);
        EXPECT_GT(at[1], at[0]);
    }
    EXPECT_EQ(window->Command("atTool_Folders")->shortcut(), QKeySequence(Qt::Key_F5));
}

TEST_F(WindowFixture, SeveralFilesAddedAtOnceGoThroughTheProgressDialog) {
    for (const char* name : {"a.ico", "b.ico", "c.ico"}) writeIcoFile(dir.file(name));
    const QString a = QString::fromStdString(dir.file("a.ico")), b = QString::fromStdString(dir.file("b.ico")),
                  c = QString::fromStdString(dir.file("c.ico"));
    struct Case {
        bool favorites;
        QStringList files;
        bool progress;
    } cases[] = {{false, {a, b}, true}, {false, {c}, false}, {true, {a, b, c}, true}};
    for (const Case& k : cases) {
        TKvImageListView2* grid = k.favorites ? window->FavoritesGrid() : window->MainGrid();
        TGyIconList2& target = k.favorites ? window->Session().Favorites() : doc();
        const int before = target.GetCount();
        // The file list's dialog closes by itself.
        const testsupport::ProgressSeen seen =
            testsupport::whileProgress([&] { emit grid->DropFiles(k.files); }, false);
        EXPECT_EQ(seen.shown, k.progress) << k.files.size();
        EXPECT_EQ(target.GetCount(), before + k.files.size()) << k.files.size();
    }
}

TEST_F(WindowFixture, TheSearchFillsANewLibraryFromEveryCataloguedOne) {
    // The window is closed so the catalogue can be written before restart reads it.
    window.reset();
    {
        TLibraryCatalogue catalogue(*home);
        catalogue.AddLibraryToFolder(named("named.icl", 3), "");  // icon0, icon1, icon2
        ASSERT_TRUE(catalogue.SaveCatalogue());
    }
    restart();
    window->OpenDocument(QString::fromStdString(library(2)));

    const testsupport::ProgressSeen seen =
        testsupport::whileProgress([&] { window->StartSearch("ICON1", kAnySize, kAnyDepth); });
    EXPECT_EQ(seen.path, "搜索图标完毕, 发出了1个图标");
    ASSERT_EQ(doc().GetCount(), 1);
    EXPECT_EQ(doc().GetIcon(0)->Name(), "icon1");
    EXPECT_TRUE(window->Session().FileName().empty());
}

TEST_F(WindowFixture, TheSearchTabComesWithCtrlFAndItsRequestRunsAfterTheClick) {
    window.reset();
    // Both panes start hidden, so the search tab's pane is not built yet.
    config->WriteBool("Glyphary_MainForm", "SearchPane", false);
    config->WriteBool("Glyphary_MainForm", "NavigatePane", false);
    {
        TLibraryCatalogue catalogue(*home);
        catalogue.AddLibraryToFolder(named("first.icl", 3), "");
        catalogue.AddLibraryToFolder(named("second.icl", 2), "\\More");
        catalogue.AddLibraryToFolder(dir.file("missing.icl"), "");  // skipped
        ASSERT_TRUE(catalogue.SaveCatalogue());
    }
    restart();
    QTabWidget* tabs = window->NavigationTabs();
    EXPECT_EQ(tabs->tabText(2), "搜索");
    EXPECT_EQ(window->SearchPane(), nullptr) << "made when its tab is first shown";
    QAction* toggle = window->Command("atView_SearchPane");
    window->UpdateCommands();
    EXPECT_FALSE(toggle->isChecked());

    // Ctrl+F builds the search pane, shows its tab, makes it current and turns the navigation pane
    // on as well.
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(window->SearchPane(), nullptr);
    EXPECT_TRUE(window->findChild<QWidget*>("tabSearch")->isVisible());
    EXPECT_EQ(tabs->currentIndex(), 2);
    window->UpdateCommands();
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(window->Command("atView_NavPane")->isChecked());

    // A modified library whose save question is cancelled is not replaced by results.
    window->OpenDocument(QString::fromStdString(named("open.icl", 1)));
    doc().GetIcon(0)->SetName("changed");
    TfrmIconSearchOpt* pane = window->SearchPane();
    pane->KeyEdit()->setText("ICON1");
    QString question;
    {
        // The save question is answered with Cancel, which must leave the modified library in
        // place.
        testsupport::NextModal answer([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            question = box ? box->text() : "(not a message box)";
            box->button(QMessageBox::Cancel)->click();
        });
        pane->findChild<QPushButton*>("atSearch")->click();
        EXPECT_TRUE(question.isEmpty()) << "the search waits until the click has been handled";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !question.isEmpty(); }, 5000));
    }
    EXPECT_EQ(question, "图标库[open.icl]已经被修改. 您要保存修改吗?");
    // A short wait lets any search that might still run do so before checking that nothing was
    // replaced.
    QTest::qWait(50);
    EXPECT_EQ(window->Session().FileName(), dir.file("open.icl"));
    EXPECT_EQ(doc().GetIcon(0)->Name(), "changed");

    // Saved first, the library makes way for what every catalogued library holds.
    window->SaveDocument(false);
    bool searched = false;
    const testsupport::ProgressSeen seen = testsupport::whileProgress([&] {
        pane->findChild<QPushButton*>("atSearch")->click();
        // Two results: icon1 from first.icl and icon1 from second.icl, while missing.icl is
        // skipped.
        searched = QTest::qWaitFor([&] { return doc().GetCount() == 2; }, 5000);
    });
    ASSERT_TRUE(searched);
    EXPECT_EQ(seen.path, "搜索图标完毕, 发出了2个图标");
    EXPECT_EQ(doc().GetIcon(0)->Name(), "icon1");
    EXPECT_EQ(doc().GetIcon(1)->Name(), "icon1");
    EXPECT_TRUE(window->Session().FileName().empty());
    EXPECT_TRUE(window->Session().IsModified());

    // The tab's visibility is a setting of the window.
    toggle->trigger();
    EXPECT_FALSE(tabs->isTabVisible(2));
    window->Session().Clear();
    window->close();
    EXPECT_FALSE(config->ReadBool("Glyphary_MainForm", "SearchPane"));
}

TEST_F(WindowFixture, DiscoveredLibrariesJoinTheCatalogueAndItsPane) {
    window.reset();
    {
        TLibraryCatalogue catalogue(*home);
        catalogue.AddLibraryToFolder(dir.file("disk/a.icl"), "\\Disk");
        ASSERT_TRUE(catalogue.SaveCatalogue());
    }
    for (const char* file : {"disk/a.icl", "disk/b.ICL", "disk/sub/c.icl"}) writeIcoFile(dir.file(file));
    restart();

    QString message;
    QTimer driver;
    driver.setInterval(5);
    // The timer answers whatever modal is up. A message box is recorded and closed; an idle
    // discovery dialog is cancelled once the message has come. Otherwise, while Search is still
    // disabled for want of a folder, the dialog is pointed at disk without sub-folders, filed
    // under Disk, and started.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            message = box->text();
            box->close();
        } else if (auto* discovery = qobject_cast<TfrmSearchICL*>(modal); discovery && !discovery->Running()) {
            if (!message.isEmpty()) {
                discovery->findChild<QPushButton*>("atCancel")->click();
                return;
            }
            if (!discovery->findChild<QPushButton*>("atSearch")->isEnabled()) {
                discovery->ChooseFolder(QString::fromStdString(dir.file("disk")));
                discovery->findChild<QCheckBox*>("ckSub")->setChecked(false);
                discovery->findChild<QComboBox*>("combFolder")->setCurrentIndex(1);  // Disk
                discovery->findChild<QPushButton*>("atSearch")->click();
            }
        }
    });
    driver.start();
    window->Command("atTool_SearchICL")->trigger();
    // Of a.icl and b.ICL found at the top level, a.icl was already catalogued, and sub/c.icl is
    // never reached.
    EXPECT_EQ(message, "搜索到了2个图标库, 1个图标库已经在列表中, 插入了1个图标库到列表中");
    std::vector<QString> shown;
    for (QTreeWidgetItemIterator it(window->findChild<TfrmLibs*>()->Tree()); *it; ++it) shown.push_back((*it)->text(0));
    EXPECT_NE(std::find(shown.begin(), shown.end(), "b"), shown.end()) << "the pane shows the new library";
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "c"), shown.end()) << "sub-folders were left out";

    // Kept in the catalogue file at once.
    TLibraryCatalogue onDisk(*home);
    onDisk.LoadCatalogue();
    // The catalogue keeps the path with its upper-case extension as found on disk.
    EXPECT_NE(onDisk.FindLibrary(dir.file("disk/b.ICL")), nullptr);
    EXPECT_EQ(onDisk.LibraryCount(), 2);
}

TEST_F(WindowFixture, TheSearchCommandsSitInTheToolsMenuAndTheToolbar) {
    EXPECT_EQ(window->Command("atTool_Search")->shortcut(), QKeySequence("Ctrl+F"));
    QMenu* tools = nullptr;
    for (QAction* entry : window->menuBar()->actions())
        if (entry->text() == QStringLiteral("工具(&T)")) tools = entry->menu();
    ASSERT_NE(tools, nullptr);
    // The tools menu holds exactly the two search commands, in this order.
    ASSERT_EQ(tools->actions().size(), 2);
    EXPECT_EQ(tools->actions()[0]->objectName(), "atTool_Search");
    EXPECT_EQ(tools->actions()[1]->objectName(), "atTool_SearchICL");
    auto* bar = window->findChild<QToolBar*>("ToolBar1");
    const QList<QAction*> buttons = bar->actions();
    const auto at = [&buttons](const char* name) {
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->objectName() == name) return i;
        return -1;
    };
    EXPECT_GE(at("atTool_Search"), 0);
    // Clean sits directly after Search on the toolbar.
    EXPECT_EQ(at("atTool_Clean"), at("atTool_Search") + 1);
}

TEST_F(WindowFixture, NamesHandedOverWaitUntilTheProgressDialogHasClosed) {
    const std::string path = library(3);
    const std::string tree = dir.file("tree");
    writeIcoFile(tree + "/a.ico");
    bool handedOver = false;
    int iconsWhileOpen = -1;
    QTimer driver;
    driver.setInterval(5);
    // The folder prompt is filled in and started. When the walk finishes, the first tick hands
    // over a library name from the event loop while the progress dialog is still modal; the next
    // tick records the icon count and closes the dialog. The question that follows is answered No.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* ask = qobject_cast<TfrmSearchFolder*>(modal)) {
            ask->ChooseFolder(QString::fromStdString(tree));
            ask->findChild<QPushButton*>("atSearch")->click();
        } else if (auto* progress = qobject_cast<TfrmSearch*>(modal); progress && progress->Finished()) {
            if (!handedOver) {
                handedOver = true;
                QTimer::singleShot(0, window.get(), [&] { window->OpenHandedOver({QString::fromStdString(path)}); });
                return;
            }
            iconsWhileOpen = window->Session().Icons().Count();
            progress->findChild<QPushButton*>("atCancel")->click();
        } else if (auto* question = qobject_cast<QMessageBox*>(modal)) {
            question->button(QMessageBox::No)->click();  // the icon pulled in is not kept
        }
    });
    driver.start();
    window->Command("atTool_Folders")->trigger();
    // Only the found icon was there, so the handed-over library was not opened while the progress
    // dialog was up.
    EXPECT_EQ(iconsWhileOpen, 1);
    // Once the dialog and question are gone, the handed-over library opens with its three icons.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Session().FileName() == path; }, 5000));
    EXPECT_EQ(doc().GetCount(), 3);
}

TEST_F(WindowFixture, AnIconOfEveryStandardSizeIsMadeFromAPictureAndAppended) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                            R"(<circle cx="32" cy="32" r="28" fill="#c03"/></svg>)";
    testsupport::writeFile(dir.path() / "ball.svg", std::vector<std::uint8_t>(svg.begin(), svg.end()));
    testsupport::writeFile(dir.path() / "broken.svg", {'<', 's'});
    ASSERT_NE(window->Command("atTool_MakeIcon"), nullptr);
    const int before = window->Session().Icons().Count();
    // The icon takes the file's stem as its name and has six images, from 256 down to 16 wide.
    ASSERT_TRUE(window->MakeIconOfStandardSizes(QString::fromStdString(dir.file("ball.svg"))));
    ASSERT_EQ(window->Session().Icons().Count(), before + 1);
    const TKvIcon& icon = window->Session().Icons().Items(before);
    EXPECT_EQ(icon.Name(), "ball");
    ASSERT_EQ(icon.ImageCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(icon.Format(i).width, (std::array{256, 64, 48, 32, 24, 16}[i]));

    QString said;
    testsupport::NextModal answer([&](QWidget* box) {
        said = static_cast<QMessageBox*>(box)->text();
        static_cast<QMessageBox*>(box)->accept();
    });
    // An unreadable picture adds nothing and shows a message naming the file.
    EXPECT_FALSE(window->MakeIconOfStandardSizes(QString::fromStdString(dir.file("broken.svg"))));
    EXPECT_TRUE(said.contains("broken.svg")) << said.toStdString();
    EXPECT_EQ(window->Session().Icons().Count(), before + 1);
}

TEST_F(WindowFixture, KeepingLargePicturesIsASettingTheImportsFollow) {
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(encodePng(testsupport::patternImage(600, 400), png, error));
    testsupport::writeFile(dir.file("big.png"), png);
    window->OpenDocument(QString::fromStdString(library(2)));
    QAction* keep = window->Command("atTool_KeepLargePictures");
    ASSERT_NE(keep, nullptr);
    struct Case {
        bool keep;
        ImageFormat format;
    } cases[] = {{false, {128, 128, 32}}, {true, {256, 256, 32}}, {false, {128, 128, 32}}};
    for (const Case& c : cases) {
        if (keep->isChecked() != c.keep) keep->trigger();
        window->UpdateCommands();
        EXPECT_EQ(keep->isChecked(), c.keep);
        EXPECT_EQ(config->ReadBool("Import", "KeepLargePictures"), c.keep);
        emit window->MainGrid()->DropFiles({QString::fromStdString(dir.file("big.png"))});
        // The dropped picture is appended, so it is the document's last icon.
        const TKvIcon& icon = *doc().GetIcon(doc().GetCount() - 1);
        EXPECT_EQ(icon.Format(0), c.format) << c.keep;
        EXPECT_EQ(hasPngSignature(icon.ImageData(0)), c.keep);
    }
    // A new window starts with the choice last made.
    keep->trigger();
    restart();
    EXPECT_TRUE(window->IconIO().KeepLargePictures());
}

TEST_F(WindowFixture, IconsMadeWhileALibraryIsStillReadComeAfterItsOwn) {
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(encodePng(testsupport::patternImage(64, 64), png, error));
    testsupport::writeFile(dir.file("made.png"), png);
    window->OpenDocument(QString::fromStdString(named("large.icl", 3000)));
    ASSERT_TRUE(window->Session().IsReading()) << "the test needs a library read in parts";
    ASSERT_TRUE(window->MakeIconOfStandardSizes(QString::fromStdString(dir.file("made.png"))));
    // Making the icon finishes reading the library first, so the new icon lands at index 3000,
    // after all of the library's own.
    EXPECT_FALSE(window->Session().IsReading());
    ASSERT_EQ(window->Session().Icons().Count(), 3001);
    EXPECT_EQ(window->Session().Icons().Items(3000).Name(), "made");
    EXPECT_EQ(doc().GetCount(), 3001) << "every icon shown once";
}
