// The dialogs that bring icons in from folder trees: the folder question and its history, the
// folder picker, and the progress dialog through its phases.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "DirectoryDialog.h"
#include "ModalDriver.h"
#include "SearchFolderDialog.h"
#include "SearchProgressDialog.h"
#include "SolidIcons.h"
#include "library/Config.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;
namespace fs = std::filesystem;

namespace {

// Both helpers use the found child unchecked, so the named widget must exist.
QString text(QWidget* dialog, const char* label) { return dialog->findChild<QLabel*>(label)->text(); }
QPushButton* button(QWidget* dialog, const char* name) { return dialog->findChild<QPushButton*>(name); }

// Creates the parent folders first, then writes an ICO file holding one icon block.
void writeIco(const fs::path& path) {
    fs::create_directories(path.parent_path());
    testsupport::writeFile(path, testsupport::icoFile({testsupport::iconBlock(16, 16, 8)}));
}

}  // namespace

TEST(SearchFolderDialog, WritesTheHistoryAndTheSubfolderChoiceOnlyWhenConfirmed) {
    // Runs the same edits twice, cancelling and then confirming, each with a fresh settings file
    // that starts with subfolders off and one history entry.
    for (bool confirm : {false, true}) {
        testsupport::TempDir dir;
        TConfig config(dir.file("settings.ini"));
        config.WriteBool("SearchFolder", "IncludeSub", false);
        config.WriteString("SearchFolder", "HistFolder1", "/old");
        TfrmSearchFolder dialog(nullptr, config);
        auto* box = dialog.findChild<QComboBox*>("combFolder");
        auto* sub = dialog.findChild<QCheckBox*>("ckSub");
        EXPECT_FALSE(sub->isChecked());
        EXPECT_EQ(box->count(), 1);
        EXPECT_EQ(box->currentText(), "/old");

        // Choosing a folder puts it at the top of the list and in the box.
        dialog.ChooseFolder("/new");
        EXPECT_EQ(box->itemText(0), "/new");
        EXPECT_EQ(box->currentText(), "/new");
        box->setEditText("  /typed ");  // typed, not chosen: it stays out of the history
        sub->setChecked(true);
        if (confirm)
            button(&dialog, "atSearch")->click();
        else
            dialog.reject();

        EXPECT_EQ(dialog.result(), confirm ? QDialog::Accepted : QDialog::Rejected);
        // The typed text comes back trimmed whether or not the dialog was confirmed.
        EXPECT_EQ(dialog.Folder(), "/typed");
        EXPECT_EQ(config.ReadBool("SearchFolder", "IncludeSub"), confirm);
        // On confirm, the chosen /new takes the first slot and /old moves to the second; the typed
        // folder appears in neither.
        EXPECT_EQ(config.ReadString("SearchFolder", "HistFolder1"), confirm ? "/new" : "/old");
        EXPECT_EQ(config.ReadString("SearchFolder", "HistFolder2"), confirm ? "/old" : "");
        EXPECT_EQ(config.ReadString("SearchFolder", "HistFolder3"), "");
    }
}

TEST(SearchFolderDialog, OffersTenFoldersNewestFirstAndSearchesOnlyWithAFolder) {
    testsupport::TempDir dir;
    TConfig config(dir.file("settings.ini"));
    TfrmSearchFolder dialog(nullptr, config);
    auto* box = dialog.findChild<QComboBox*>("combFolder");
    QPushButton* search = button(&dialog, "atSearch");
    EXPECT_TRUE(config.ReadBool("SearchFolder", "IncludeSub"));  // the default
    EXPECT_TRUE(dialog.IncludeSub());
    EXPECT_EQ(box->currentText(), "");
    EXPECT_FALSE(search->isEnabled());

    // Eleven choices into ten slots drop the oldest, /f1. Choosing /F5 again neither adds an entry
    // nor moves it to the top, so the list still starts with /f11.
    for (int i = 1; i <= 11; ++i) dialog.ChooseFolder(QStringLiteral("/f%1").arg(i));
    dialog.ChooseFolder("/F5");  // held already, whatever the case
    ASSERT_EQ(box->count(), 10);
    EXPECT_EQ(box->itemText(0), "/f11");
    EXPECT_EQ(box->itemText(9), "/f2");
    EXPECT_TRUE(search->isEnabled());
    // A box holding only spaces counts as empty.
    box->setEditText("   ");
    EXPECT_FALSE(search->isEnabled());
    dialog.accept();  // Enter with a blank box does nothing
    // Nothing is written, because the dialog was never confirmed.
    EXPECT_TRUE(config.ReadString("SearchFolder", "HistFolder1").empty());
}

TEST(DirectoryDialog, AnExistingStartFolderCountsAsChosen) {
    testsupport::TempDir dir;
    fs::create_directories(dir.path() / "sub");
    const QString folder = QString::fromStdString(dir.path().string());
    struct Case {
        QString start;
        bool chosen;
    } cases[] = {{folder, true}, {"", false}, {folder + "/missing", false}};
    for (const Case& c : cases) {
        TfrmDirectory dialog(nullptr, c.start);
        EXPECT_EQ(text(&dialog, "lbDirectory"), c.chosen ? folder : "Please select directory.")
            << c.start.toStdString();
        EXPECT_EQ(button(&dialog, "atOK")->isEnabled(), c.chosen);
        EXPECT_EQ(dialog.SelectedPath(), c.chosen ? folder : QString());
        dialog.accept();
        EXPECT_EQ(dialog.result(), c.chosen ? QDialog::Accepted : QDialog::Rejected);
    }

    // The cursor the tree puts on its first row when it takes the focus is no choice.
    {
        TfrmDirectory dialog(nullptr, "");
        dialog.show();
        auto* tree = dialog.findChild<QWidget*>("shtreevDirectory");
        // Activating the window and waiting 20 ms lets the focus change take effect before it is
        // checked.
        QApplication::setActiveWindow(&dialog);
        tree->setFocus();
        QTest::qWait(20);
        EXPECT_TRUE(tree->hasFocus());
        EXPECT_EQ(text(&dialog, "lbDirectory"), "Please select directory.");
        EXPECT_FALSE(button(&dialog, "atOK")->isEnabled());
    }

    // Picking a folder in the tree: the picker hands it back.
    QString asked = folder;
    // Fires once AskDirectory's modal loop is running, finds the picker as the active modal
    // widget, selects sub and presses OK.
    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<TfrmDirectory*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        picker->SelectPath(folder + "/sub");
        EXPECT_EQ(text(picker, "lbDirectory"), folder + "/sub");
        button(picker, "atOK")->click();
    });
    EXPECT_TRUE(AskDirectory(nullptr, asked));
    // The folder passed in is replaced with the one picked.
    EXPECT_EQ(asked, folder + "/sub");
}

TEST(SearchProgressDialog, ShowsEachPhaseAndKeepsWhatWasFoundWhenCancelled) {
    TKvIconList target;
    testsupport::addSolidIcons(target, 1);
    std::atomic<bool> reported{false};
    // Reports one folder, file and icon, then runs until it is asked to stop.
    TfrmSearch dialog(nullptr, TfrmSearch::kFolderWalk, target, [&](TKvIconList& found, TSearchObserver& observer) {
        // The path text is shown as given, leading space included, as checked further down.
        observer.ShowPath(" /x/a.ico");
        observer.ShowFolderCount(1);
        observer.ShowFileCount(0);
        found.Add(std::make_unique<TKvIcon>(testsupport::solidIcon(32, Qt::red, "found")));
        observer.ShowNewestIcon(found);
        reported = true;
        while (!observer.ProcessEvents()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return TSearchCounts{1, 1, 1, true};
    });
    QPushButton* cancel = button(&dialog, "atCancel");
    auto* preview = dialog.findChild<QLabel*>("imgIcon");
    // Ready.
    EXPECT_EQ(dialog.windowTitle(), "搜索图标");
    EXPECT_EQ(text(&dialog, "lbPath"), "已准备");
    for (const char* counter : {"lbDirCount", "lbFileCount", "lbRetCount"}) EXPECT_EQ(text(&dialog, counter), "");
    EXPECT_EQ(cancel->text(), "退出(&C)");

    // Running: what the job showed appears; the icon counter was never shown, so it stays blank.
    dialog.show();
    // Waits for both the job's flag and the folder counter, so the labels checked below have been
    // updated.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reported && text(&dialog, "lbDirCount") == "1"; }, 5000));
    EXPECT_TRUE(dialog.Running());
    EXPECT_EQ(cancel->text(), "取消(&C)");
    EXPECT_EQ(text(&dialog, "lbPath"), " /x/a.ico");
    EXPECT_EQ(text(&dialog, "lbFileCount"), "0");
    EXPECT_EQ(text(&dialog, "lbRetCount"), "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !preview->pixmap().isNull(); }, 5000));
    EXPECT_EQ(preview->pixmap().toImage().pixelColor(16, 16).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(target.Count(), 1);  // the library's list is left alone while the job runs

    // Cancel stops the job; what it found stays, and the dialog stays open with the result.
    cancel->click();
    // Waits on Finished rather than on visibility, since after Cancel the dialog stays open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Finished(); }, 5000));
    EXPECT_EQ(text(&dialog, "lbPath"), "搜索图标完毕, 发现了1个图标");
    EXPECT_TRUE(dialog.findChild<QLabel*>("lbPath")->font().bold());
    EXPECT_EQ(cancel->text(), "退出(&C)");
    // Added counts only what the job found; the target holds its earlier icon followed by the
    // found one.
    EXPECT_EQ(dialog.Added(), 1);
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(target.Items(1).Name(), "found");
    EXPECT_TRUE(dialog.isVisible());
    // The second click on the same button, whose caption has changed, closes the dialog.
    cancel->click();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(SearchProgressDialog, OnlyTheFileListClosesByItself) {
    struct Case {
        TfrmSearch::Job job;
        const char* result;
        bool closes;
    } cases[] = {{TfrmSearch::kFolderWalk, "搜索图标完毕, 发现了2个图标", false},
                 {TfrmSearch::kFileList, "搜索图标完毕, 发现了2个图标", true},
                 {TfrmSearch::kLibrarySearch, "搜索图标完毕, 发出了2个图标", false}};
    for (const Case& c : cases) {
        TKvIconList target;
        TfrmSearch dialog(nullptr, c.job, target, [](TKvIconList&, TSearchObserver&) {
            // Returns at once, so the dialog reaches Finished without any cancel.
            return TSearchCounts{0, 2, 2};
        });
        dialog.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Finished(); }, 5000)) << c.job;
        EXPECT_EQ(text(&dialog, "lbPath"), c.result) << c.job;
        // The file list goes half a second after its result; the others wait for the user.
        QTest::qWait(900);
        EXPECT_EQ(dialog.isVisible(), !c.closes) << c.job;
    }
}

TEST(SearchProgressDialog, ClosingWhileRunningStopsTheJobAndClosesWhenItHasEnded) {
    TKvIconList target;
    std::atomic<bool> started{false};
    TfrmSearch dialog(nullptr, TfrmSearch::kFolderWalk, target, [&](TKvIconList& found, TSearchObserver& observer) {
        found.Add(std::make_unique<TKvIcon>(testsupport::solidIcon(16, Qt::blue)));
        started = true;
        while (!observer.ProcessEvents()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return TSearchCounts{1, 1, 1, true};
    });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return started && dialog.Running(); }, 5000));
    // Closing during a run does not hide the dialog at once: the job is stopped and the dialog
    // hides only after it has ended, with Finished set.
    dialog.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000));
    EXPECT_TRUE(dialog.Finished());
    // The icon the job added before it was stopped still reaches the target.
    EXPECT_EQ(target.Count(), 1);
}

TEST(SearchProgressDialog, FolderWalkCountsFoldersOnlyWhenDescending) {
    testsupport::TempDir dir;
    // The only icon lies one level down, in sub, so it is found only when descending.
    writeIco(dir.path() / "root/sub/a.ico");
    TIconIO io;
    io.Initialize("");
    const QString root = QString::fromStdString(dir.file("root"));
    struct Case {
        QString folder;
        bool recursive;
        int icons;
        testsupport::ProgressSeen expected;
    } cases[] = {
        {root, true, 1, {true, "搜索图标完毕, 发现了1个图标", "2", "1", "1", true}},
        // Without descending, sub is one more file that no importer reads.
        {root, false, 0, {true, "搜索图标完毕, 发现了0个图标", "1", "1", "0", true}},
        {root + "/missing", true, 0, {true, "搜索图标完毕, 发现了0个图标", "", "", "", true}},
    };
    for (const Case& c : cases) {
        TKvIconList target;
        int added = -1;
        // Runs the extraction while whileProgress watches and returns what the progress dialog
        // showed.
        const testsupport::ProgressSeen seen = testsupport::whileProgress(
            [&] { added = RunFolderExtraction(nullptr, io, target, c.folder, c.recursive); });
        // When descending, the counters read two folders (root and sub), one file and one icon.
        // When not, sub counts as a file and no icon is found. A missing folder leaves every
        // counter blank.
        EXPECT_EQ(added, c.icons) << c.folder.toStdString() << c.recursive;
        EXPECT_EQ(target.Count(), c.icons);
        EXPECT_EQ(seen.path, c.expected.path) << c.folder.toStdString() << c.recursive;
        EXPECT_EQ(seen.folders, c.expected.folders) << c.folder.toStdString() << c.recursive;
        EXPECT_EQ(seen.files, c.expected.files) << c.folder.toStdString() << c.recursive;
        EXPECT_EQ(seen.icons, c.expected.icons) << c.folder.toStdString() << c.recursive;
        EXPECT_TRUE(seen.bold);
    }
}
