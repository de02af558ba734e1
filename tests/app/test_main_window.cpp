// The main window's command states, per command set, and its popup menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <QAction>
#include <QApplication>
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
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "FilesPane.h"
#include "ImageListView.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "SearchFolderDialog.h"
#include "SearchProgressDialog.h"
#include "SolidIcons.h"
#include "acquire/SearchJobs.h"
#include "core/Gbk.h"
#include "core/Icl.h"
#include "library/Catalogue.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

struct WindowFixture : ::testing::Test {
    testsupport::TempDir dir;
    std::unique_ptr<TProgramHome> home;
    std::unique_ptr<TConfig> config;
    std::unique_ptr<TfrmMain> window;

    WindowFixture() {
        ::setenv("GLYPHARY_HOME", dir.file("home").c_str(), 1);
        home = std::make_unique<TProgramHome>(TProgramHome::FromEnvironment());
        config = std::make_unique<TConfig>(home->SettingsFile());
        window = std::make_unique<TfrmMain>(*config, *home);
        window->resize(900, 700);
        window->show();
    }

    std::string library(int icons) {
        TKvIconList list;
        for (int i = 0; i < icons; ++i) list.Add(std::make_unique<TKvIcon>(testsupport::makeIcon({{32, 32, 8}}, i)));
        TKvIcl icl;
        EXPECT_TRUE(icl.SaveToFile(dir.file("lib.icl"), list));
        return dir.file("lib.icl");
    }

    TGyIconList2& doc() { return window->Session().Document(); }
    void select(std::initializer_list<int> items) {
        for (int i = 0; i < doc().GetCount(); ++i) doc().SetSelected(i, false);
        for (int i : items) doc().SetSelected(i, true);
    }
    // A point on the picture or the name of `item`.
    QPoint cellOf(TKvImageListView2* grid, int item) {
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
    expectStates({[] {}, [&] { window->OpenDocument(QString::fromStdString(path)); },
                  [&] { doc().GetIcon(0)->SetName("changed"); }},
                 {{"atFile_New", "111"},
                  {"atFile_Open", "111"},
                  {"atFile_Close", "011"},
                  {"atFile_Save", "001"},
                  {"atFile_Saveas", "011"},
                  {"atFile_Properties", "111"},
                  {"atFile_Exit", "111"}});
    EXPECT_TRUE(window->Command("atFile_Recent1")->isVisible());
    EXPECT_FALSE(window->Command("atFile_Recent2")->isVisible());
}

TEST_F(WindowFixture, IconAndToolCommands) {
    const std::string path = library(3);
    expectStates({[] {}, [&] { window->OpenDocument(QString::fromStdString(path)); }, [&] { select({1}); },
                  [&] {
                      select({0, 2});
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
                  {"atTool_SavePNG", "00110"}});
}

TEST_F(WindowFixture, FavoriteAndViewCommands) {
    const std::string path = library(2);
    TGyIconList2& fav = window->Session().Favorites();
    expectStates({[&] { window->OpenDocument(QString::fromStdString(path)); },
                  [&] {
                      select({0, 1});
                      window->UpdateCommands();
                      window->Command("atIcon_AddFav")->trigger();
                  },
                  [&] { fav.SetSelected(0, true); }, [&] { window->Command("atView_Species")->trigger(); }},
                 {{"atFav_Clear", "0111"},
                  {"atFav_Clean", "0111"},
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
    ASSERT_LT(grid->ItemAtPos(empty.x(), empty.y()).index, 0);

    QMenu* space = window->PreparePopup(grid, empty);
    EXPECT_EQ(shownEntries(space), (std::vector<std::string>{"atView_BackColor", "atFile_Properties"}));

    // Icon 0 selected, right click on icon 2: the menu is about icon 2.
    select({0});
    QMenu* icon = window->PreparePopup(grid, cellOf(grid, 2));
    EXPECT_EQ(doc().GetSelectedIndices(), (std::vector<int>{2}));
    EXPECT_EQ(shownEntries(icon),
              (std::vector<std::string>{"atIcon_Transparent", "atIcon_UserShell", "atIcon_Delete", "atIcon_Undelete",
                                        "atIcon_Rename", "atTool_SaveICO", "atTool_SaveBMP", "atTool_SaveJPG",
                                        "atTool_SavePNG", "atIcon_AddFav"}));
    // With several selected, a right click keeps the selection.
    select({0, 1});
    window->PreparePopup(grid, cellOf(grid, 2));
    EXPECT_EQ(doc().GetSelectedIndices(), (std::vector<int>{0, 1}));

    // Neither popup hid or changed a command of the window.
    window->PreparePopup(grid, empty);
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
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(paneFiles->isVisible());

    for (const char* name : {"a.ico", "b.ico"})
        testsupport::writeFile(dir.path() / name, testsupport::icoFile({testsupport::iconBlock(16, 16, 8)}));
    TfrmFile* files = window->FilesPane();
    files->SetFolder(QString::fromStdString(dir.path().string()));
    for (int i = 0; i < 4000 && files->Scanning(); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    files->SelectAllAction()->trigger();
    files->ExtractAction()->trigger();
    EXPECT_EQ(doc().GetCount(), 2);

    // The folder box takes Del for its text.
    QApplication::setActiveWindow(window.get());
    files->FolderBox()->lineEdit()->setFocus();
    window->UpdateCommands();
    EXPECT_TRUE(window->Command("atIcon_Delete")->shortcut().isEmpty());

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
    window = std::make_unique<TfrmMain>(*config, *home);
    window->show();
    EXPECT_EQ(window->FilesPane(), nullptr);
    EXPECT_FALSE(window->NavigationTabs()->tabBar()->isVisible());
    window->UpdateCommands();
    window->Command("atView_FolderPane")->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(window->FilesPane(), nullptr);
    EXPECT_EQ(window->FilesPane()->FolderBox()->itemText(0), QString::fromStdString(dir.path().string()));
    EXPECT_TRUE(window->NavigationTabs()->tabBar()->isVisible());
}

TEST_F(WindowFixture, AcquisitionCommandsKeepTheirOrderInTheImportMenuAndTheToolbarDropDown) {
    const std::vector<std::string> order = {"atTool_Files", "atTool_Images", "atTool_Folders", "atTool_ScnCap",
                                            "atTool_WebPage"};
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
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    testsupport::writeFile(path, testsupport::icoFile({testsupport::iconBlock(16, 16, 8)}));
}

// The position of each named command in `menu`; -1 when it is not there.
std::vector<int> positions(QMenu* menu, std::initializer_list<const char*> names) {
    std::vector<int> found;
    const QList<QAction*> actions = menu->actions();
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
    window->OpenDocument(QString::fromStdString(library(3)));
    const std::string tree = dir.file("tree");
    writeIcoFile(tree + "/a.ico");
    writeIcoFile(tree + "/sub/b.ico");
    testsupport::writeFile(tree + "/notes.txt", {'x'});

    const testsupport::ProgressSeen seen = testsupport::whileProgress(
        [&] { window->Command("atTool_Folders")->trigger(); }, true,
        [&](QWidget* modal) {
            if (auto* ask = qobject_cast<TfrmSearchFolder*>(modal)) {
                ask->ChooseFolder(QString::fromStdString(tree));  // as the browse button does
                ask->findChild<QPushButton*>("atSearch")->click();
            }
        });
    EXPECT_EQ(seen.path, "搜索图标完毕, 发现了2个图标");
    EXPECT_EQ(window->Session().Icons().Count(), 5);
    EXPECT_EQ(doc().GetCount(), 5);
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
    TKvIconList icons;
    testsupport::addSolidIcons(icons, 3);  // icon0, icon1, icon2
    TKvIcl icl;
    ASSERT_TRUE(icl.SaveToFile(dir.file("named.icl"), icons));
    // The catalogue is read when the window is first activated.
    window.reset();
    {
        TLibraryCatalogue catalogue(*home);
        catalogue.AddLibraryToFolder(dir.file("named.icl"), "");
        ASSERT_TRUE(catalogue.SaveCatalogue());
    }
    window = std::make_unique<TfrmMain>(*config, *home);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->OpenDocument(QString::fromStdString(library(2)));

    const testsupport::ProgressSeen seen =
        testsupport::whileProgress([&] { window->StartSearch("ICON1", kAnySize, kAnyDepth); });
    EXPECT_EQ(seen.path, "搜索图标完毕, 发出了1个图标");
    ASSERT_EQ(doc().GetCount(), 1);
    EXPECT_EQ(doc().GetIcon(0)->Name(), "icon1");
    EXPECT_TRUE(window->Session().FileName().empty());
}

TEST_F(WindowFixture, NamesHandedOverWaitUntilTheProgressDialogHasClosed) {
    const std::string path = library(3);
    const std::string tree = dir.file("tree");
    writeIcoFile(tree + "/a.ico");
    bool handedOver = false;
    int iconsWhileOpen = -1;
    QTimer driver;
    driver.setInterval(5);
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
    EXPECT_EQ(iconsWhileOpen, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Session().FileName() == path; }, 5000));
    EXPECT_EQ(doc().GetCount(), 3);
}
