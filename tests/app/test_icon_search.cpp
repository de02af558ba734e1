// The search pane's boxes and checks and the request it hands on, and library discovery: its
// folder list, its running and idle states, and stopping.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "IconSearchPane.h"
#include "LibraryDiscoveryDialog.h"
#include "NextModal.h"
#include "library/Catalogue.h"
#include "library/Config.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

// Finds a check box by object name and records a failure naming it when absent.
QCheckBox* box(QWidget* pane, const char* name) {
    auto* b = pane->findChild<QCheckBox*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
}

// Depth flags use eight bits and size flags ten. The cases show bit 0 follows the group's All box.
constexpr std::uint8_t kAllDepths = 0xFF;
constexpr std::uint16_t kAllSizes = 0x3FF;

}  // namespace

// Clicking an All box turns its whole group off or on. A single box clears its own bit and bit 0,
// but checking it again restores only its own bit. For example, 16 colours off gives 0xFF & ~(1 |
// 4) = 0xFA.
TEST(IconSearchPane, AllBoxesFollowTheirGroupAndSingleBoxesOnlyUncheckIt) {
    struct Case {
        const char* what;
        std::vector<const char*> clicks;
        std::uint8_t depths;
        std::uint16_t sizes;
    } cases[] = {
        {"as created", {}, kAllDepths, kAllSizes},
        {"all depths off", {"ckcAll"}, 0, kAllSizes},
        {"all depths off and on", {"ckcAll", "ckcAll"}, kAllDepths, kAllSizes},
        // 16 colours is bit 2; the six other depths stay.
        {"16 colours off", {"ckc16"}, kAllDepths & ~(1 | 1 << 2), kAllSizes},
        {"16 colours off and on", {"ckc16", "ckc16"}, kAllDepths & ~1, kAllSizes},
        {"all depths off, one on", {"ckcAll", "ckcXP"}, 1 << 7, kAllSizes},
        {"other sizes off", {"cksOther"}, kAllDepths, kAllSizes & ~(1 | 1 << 9)},
        {"all sizes off, 48 on", {"cksAll", "cks48"}, kAllDepths, 1 << 4},
        {"all sizes off, every size on",
         {"cksAll", "cks16", "cks24", "cks32", "cks48", "cks64", "cks80", "cks96", "cks128", "cksOther"},
         kAllDepths,
         kAllSizes & ~1},
    };
    for (const Case& c : cases) {
        // Each case starts from a new pane.
        TfrmIconSearchOpt pane;
        for (const char* name : c.clicks) box(&pane, name)->click();
        EXPECT_EQ(pane.DepthFlags(), c.depths) << c.what;
        EXPECT_EQ(pane.SizeFlags(), c.sizes) << c.what;
    }
}

// A keyword that is empty or only spaces and tabs is refused, as are no depths or no sizes. With
// both groups off the depth message appears, so depths are checked first. An accepted keyword is
// passed on as typed, leading space included.
TEST(IconSearchPane, RefusesIncompleteRequestsAndHandsOnTheRestAsTyped) {
    struct Case {
        QString keyword;
        std::vector<const char*> clicks;
        QString refusal;  // empty: accepted
        std::uint8_t depths;
        std::uint16_t sizes;
    } cases[] = {
        {"", {}, "您必须输入关键词", 0, 0},
        {" \t ", {}, "您必须输入关键词", 0, 0},
        {"icon", {"ckcAll"}, "您必须选择至少一种颜色位深", 0, 0},
        {"icon", {"cksAll"}, "您必须选择至少一种图标大小", 0, 0},
        {"icon", {"ckcAll", "cksAll"}, "您必须选择至少一种颜色位深", 0, 0},
        {" icon", {}, "", kAllDepths, kAllSizes},
        {"图标", {"ckcAll", "ckc256", "cksAll", "cksOther"}, "", 1 << 3, 1 << 9},
    };
    for (const Case& c : cases) {
        TfrmIconSearchOpt pane;
        pane.show();
        // The pane is shown and made active, so the Return key and the message box act on it.
        QApplication::setActiveWindow(&pane);
        QSignalSpy started(&pane, &TfrmIconSearchOpt::StartSearch);
        // A request that passed before stays when the next one is refused.
        pane.KeyEdit()->setText("before");
        // A valid first request sets the stored request and emits StartSearch once. A refused
        // request must leave both as they were.
        pane.findChild<QPushButton*>("atSearch")->click();
        ASSERT_EQ(started.count(), 1);

        pane.KeyEdit()->setText(c.keyword);
        for (const char* name : c.clicks) box(&pane, name)->click();
        QString shown;
        {
            // The handler closes the refusal box and keeps its text. For a refused case the test
            // waits until that text arrives; an accepted case opens no box and leaves it empty.
            testsupport::NextModal answer(testsupport::closeMessageBox(&shown));
            QTest::keyClick(pane.KeyEdit(), Qt::Key_Return);  // Enter in the keyword searches too
            if (!c.refusal.isEmpty()) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 5000));
            }
        }
        EXPECT_EQ(shown, c.refusal) << c.keyword.toStdString();
        if (!c.refusal.isEmpty()) {
            // Refused: no second StartSearch, and the request still holds "before" with all
            // depths.
            EXPECT_EQ(started.count(), 1) << c.keyword.toStdString();
            EXPECT_EQ(pane.Request().Keyword, "before");
            EXPECT_EQ(pane.Request().DepthFlags, kAllDepths);
            continue;
        }
        // Accepted: a second StartSearch, and the request holds the new keyword and flags.
        EXPECT_EQ(started.count(), 2) << c.keyword.toStdString();
        EXPECT_EQ(pane.Request().Keyword, c.keyword);
        EXPECT_EQ(pane.Request().DepthFlags, c.depths);
        EXPECT_EQ(pane.Request().SizeFlags, c.sizes);
    }
}

TEST(IconSearchPane, ABlankKeywordTakesTheFocus) {
    TfrmIconSearchOpt pane;
    pane.show();
    QApplication::setActiveWindow(&pane);
    auto* search = pane.findChild<QPushButton*>("atSearch");
    // The search button has focus before the click, so the later check shows the refusal moved
    // focus to the keyword box.
    search->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->hasFocus(); }, 2000));
    QString shown;
    testsupport::NextModal answer(testsupport::closeMessageBox(&shown));
    search->click();
    EXPECT_EQ(shown, "您必须输入关键词");
    // The pane's focus widget: nothing makes the window active again once the box has gone.
    EXPECT_EQ(pane.focusWidget(), pane.KeyEdit());
}

namespace {

// Keeps settings and the catalogue in a temporary folder; the catalogue is loaded before each test
// builds a dialog on it.
struct DiscoveryFixture : ::testing::Test {
    testsupport::TempDir dir;
    TConfig config{dir.file("settings.ini")};
    TLibraryCatalogue catalogue{TProgramHome(dir.file("home"))};

    DiscoveryFixture() { catalogue.LoadCatalogue(); }

    QString label(QWidget* dialog, const char* name) { return dialog->findChild<QLabel*>(name)->text(); }
    QPushButton* button(QWidget* dialog, const char* name) { return dialog->findChild<QPushButton*>(name); }
};

}  // namespace

// Adding a library under a nested path also creates its missing parents, such as Large.
TEST_F(DiscoveryFixture, TheFolderListShowsEveryCatalogueFolderIndentedWithItsPath) {
    catalogue.AddLibraryToFolder("/disk/a.icl", "\\Photos\\Small");
    catalogue.AddLibraryToFolder("/disk/b.icl", "\\Web");
    catalogue.AddLibraryToFolder("/disk/c.icl", "\\Photos\\Large\\Old");
    TfrmSearchICL dialog(nullptr, config, catalogue);
    auto* folders = dialog.findChild<QComboBox*>("combFolder");
    // The folder list starts with the root, which has an empty path. Folders follow depth-first in
    // insertion order, each indented four spaces per level. FolderPaths runs parallel to the
    // entries.
    const std::vector<std::pair<QString, QString>> expected = {{"Libraries", ""},
                                                               {"    Photos", "\\Photos"},
                                                               {"        Small", "\\Photos\\Small"},
                                                               {"        Large", "\\Photos\\Large"},
                                                               {"            Old", "\\Photos\\Large\\Old"},
                                                               {"    Web", "\\Web"}};
    ASSERT_EQ(folders->count(), static_cast<int>(expected.size()));
    for (int i = 0; i < folders->count(); ++i) {
        EXPECT_EQ(folders->itemText(i), expected[i].first) << i;
        EXPECT_EQ(dialog.FolderPaths()[i], expected[i].second) << i;
    }
    EXPECT_EQ(folders->currentIndex(), 0);
}

// The walk function is passed to the dialog and runs on another thread. It shows a folder, reports
// one path already in the catalogue and one new one, waits for a stop, then reports one more.
TEST_F(DiscoveryFixture, RunsOffTheWindowsThreadDisablesTheFormAndStopsOnRequest) {
    catalogue.AddLibraryToFolder("/x/listed.icl", "\\Photos");
    // IncludeSub starts false, so the box starts unchecked. Checking it makes the walk receive
    // true, and the value is saved when the dialog goes.
    config.WriteBool("SearchICL", "IncludeSub", false);
    std::atomic<bool> reported{false};
    std::thread::id walkThread;
    std::optional<TfrmSearchICL> dialog;
    dialog.emplace(nullptr, config, catalogue,
                   [&](const std::string& folder, bool includeSub, TDiscoveryObserver& observer,
                       const std::function<void(const std::string&)>& found) {
                       walkThread = std::this_thread::get_id();
                       observer.ShowFolder(folder + "/");
                       found("/x/listed.icl");
                       found("/x/new.ICL");
                       EXPECT_TRUE(includeSub);
                       reported = true;
                       while (!observer.StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                       found("/x/after-stop.icl");  // the entry being looked at when the stop came
                   });
    dialog->show();
    // The dialog grows during a walk and must return to this height afterwards.
    const int idleHeight = dialog->height();
    auto* folder = dialog->findChild<QLineEdit*>("editFolder");
    auto* sub = dialog->findChild<QCheckBox*>("ckSub");
    auto* folders = dialog->findChild<QComboBox*>("combFolder");
    QPushButton *search = button(&*dialog, "atSearch"), *cancel = button(&*dialog, "atCancel");
    QWidget* form[] = {folder, dialog->findChild<QWidget*>("lbAddTo"), folders,
                       dialog->findChild<QToolButton*>("sbtnBrow"), sub};
    EXPECT_FALSE(sub->isChecked());
    EXPECT_FALSE(search->isEnabled()) << "no folder yet";
    // A folder of blank text keeps Search disabled, as having no folder does.
    dialog->ChooseFolder("  ");
    EXPECT_FALSE(search->isEnabled()) << "a blank folder";
    dialog->ChooseFolder("/x");
    EXPECT_TRUE(search->isEnabled());
    EXPECT_EQ(cancel->text(), "退出(&C)");
    EXPECT_FALSE(dialog->findChild<QLabel*>("lbCount")->isVisible());
    sub->setChecked(true);
    // Entry 1 is Photos, so new libraries are added under that folder.
    folders->setCurrentIndex(1);  // Photos

    search->click();
    // Waits until the walk has reported and the added count shows 1. The found count shows 2 and
    // the already-listed count 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reported && label(&*dialog, "lbAdd") == "插入列表:1"; }, 5000));
    EXPECT_NE(walkThread, std::this_thread::get_id());
    EXPECT_TRUE(dialog->Running());
    // While running, the form, the Search button and the folder choice are disabled, and Cancel
    // reads as Stop.
    for (QWidget* w : form) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(search->isEnabled());
    EXPECT_EQ(cancel->text(), "停止(&S)");
    EXPECT_GT(dialog->height(), idleHeight);
    EXPECT_EQ(label(&*dialog, "lbPath"), "/x/");
    EXPECT_EQ(label(&*dialog, "lbCount"), "搜索图标库:2");
    EXPECT_EQ(label(&*dialog, "lbAlready"), "已存在于列表:1");

    QString message;
    {
        // Stop sets the flag the walk polls. The path found after it is still counted, and the
        // summary box is closed by the handler.
        testsupport::NextModal answer(testsupport::closeMessageBox(&message), &*dialog);
        cancel->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !message.isEmpty(); }, 5000));
    }
    // Three found (listed, new, after-stop), one already listed, two added.
    EXPECT_EQ(message, "搜索到了3个图标库, 1个图标库已经在列表中, 插入了2个图标库到列表中");
    EXPECT_FALSE(dialog->Running());
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays for another walk";
    for (QWidget* w : form) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(search->isEnabled());
    EXPECT_EQ(cancel->text(), "退出(&C)");
    EXPECT_EQ(dialog->height(), idleHeight);
    EXPECT_EQ(dialog->TotalAdded(), 2);
    // Both new paths are direct children of the Photos folder in the catalogue.
    for (const char* path : {"/x/new.ICL", "/x/after-stop.icl"}) {
        TCatalogueNode* node = nullptr;
        for (const TCatalogueFolder& f : catalogue.Folders())
            for (int i = 0; i < f.Node->Count(); ++i)
                if (f.Node->Children(i).Item() && f.Node->Children(i).Item()->FileName == path)
                    node = &f.Node->Children(i);
        ASSERT_NE(node, nullptr) << path;
        EXPECT_EQ(node->Parent()->Caption(), "Photos") << path;
    }

    // After the walk, Cancel closes the dialog. Destroying the dialog saves the checked
    // IncludeSub.
    cancel->click();
    EXPECT_FALSE(dialog->isVisible());
    dialog.reset();
    EXPECT_TRUE(config.ReadBool("SearchICL", "IncludeSub")) << "kept when the dialog goes";
}

// Closing during a walk first stops it. The summary box comes when the walk ends and is closed by
// the handler installed before close, and only then does the dialog hide. The library found before
// the stop stays in the catalogue.
TEST_F(DiscoveryFixture, ClosingWhileAWalkRunsStopsItAndClosesWhenItHasEnded) {
    std::atomic<bool> started{false};
    TfrmSearchICL dialog(nullptr, config, catalogue,
                         [&](const std::string&, bool, TDiscoveryObserver& observer,
                             const std::function<void(const std::string&)>& found) {
                             found("/y/one.icl");
                             started = true;
                             while (!observer.StopRequested())
                                 std::this_thread::sleep_for(std::chrono::milliseconds(1));
                         });
    dialog.show();
    dialog.ChooseFolder("/y");
    button(&dialog, "atSearch")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }, 5000));
    QString message;
    testsupport::NextModal answer(testsupport::closeMessageBox(&message), &dialog);
    dialog.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000));
    EXPECT_EQ(message, "搜索到了1个图标库, 0个图标库已经在列表中, 插入了1个图标库到列表中");
    EXPECT_NE(catalogue.FindLibrary("/y/one.icl"), nullptr);
}
