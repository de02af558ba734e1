// The file pane as a user works it: filters, the folder box and its history, sorting by a
// column, ticking and extracting, and scans replaced while they run.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <filesystem>

#include "FileListModel.h"
#include "FilesPane.h"
#include "core/Icl.h"
#include "io/IconIO.h"
#include "library/Config.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using namespace glyphary;

namespace {

// Builds `icons` icons, each a single 16x16 8-bit image that makeIcon gets with the loop index,
// and saves them as one icl file. A failed save records a fatal failure and returns from this
// helper only, so the calling test goes on.
void writeIcl(const fs::path& path, int icons) {
    TKvIconList list;
    for (int i = 0; i < icons; ++i) list.Add(std::make_unique<TKvIcon>(testsupport::makeIcon({{16, 16, 8}}, i)));
    TKvIcl icl;
    ASSERT_TRUE(icl.SaveToFile(path.string(), list));
}

// Writes an ico file that holds a single 16x16, 8-bit image block.
void writeIco(const fs::path& path) {
    testsupport::writeFile(path, testsupport::icoFile({testsupport::iconBlock(16, 16, 8)}));
}

// The text of every message box that comes up while `work` runs; each is closed.
std::vector<QString> messagesDuring(const std::function<void()>& work) {
    std::vector<QString> texts;
    // A timer only fires while events are processed, so `work` must run an event loop (as any
    // modal box does) for boxes to be caught. Every 10 ms the handler looks for an active modal
    // QMessageBox, records its text and accepts it.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts.push_back(box->text());
            box->accept();
        }
    });
    closer.start(10);
    // The timer is destroyed on return, so boxes shown after `work` ends are not caught.
    work();
    return texts;
}

// Each test gets a fresh temporary folder, a config file inside it, and a shown 400x300 pane built
// over that config and icon IO. The pane is declared after config and io, so it is destroyed
// before the objects it was handed.
struct FilesPaneTest : ::testing::Test {
    testsupport::TempDir dir;
    TIconIO io;
    std::unique_ptr<TConfig> config;
    std::unique_ptr<TfrmFile> pane;

    FilesPaneTest() {
        io.Initialize("");
        config = std::make_unique<TConfig>(dir.file("glyphary.ini"));
        pane = std::make_unique<TfrmFile>(*config, io);
        pane->resize(400, 300);
        pane->show();
    }
    std::string folder(const std::string& name) {
        fs::create_directories(dir.path() / name);
        return dir.file(name);
    }
    // Lets the scan finish and its rows and counts reach the list.
    void settle() {
        // Polls at most 4000 times with a 2 ms sleep, about eight seconds plus event time.
        // Processing events on each pass is what lets the scan's results reach the model; the loop
        // stops as soon as Scanning() turns false.
        for (int i = 0; i < 4000 && pane->Scanning(); ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
        ASSERT_FALSE(pane->Scanning()) << "the scan did not end";
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> names;
        for (int r = 0; r < pane->Model().rowCount(); ++r) names.push_back(pane->Model().Name(r));
        return names;
    }
    // Sorting by name makes the comparison independent of the list's current sort order.
    std::vector<std::pair<std::string, int>> sortedRowsWithCounts() const {
        std::vector<std::pair<std::string, int>> out;
        for (int r = 0; r < pane->Model().rowCount(); ++r)
            out.emplace_back(pane->Model().Name(r), pane->Model().IconCount(r));
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<QString> boxEntries() const {
        std::vector<QString> entries;
        for (int i = 0; i < pane->FolderBox()->count(); ++i) entries.push_back(pane->FolderBox()->itemText(i));
        return entries;
    }
    // Clicks the centre of column 1 of the row. The tick tests rely on such a click toggling that
    // row's tick.
    void clickRow(int row) {
        QTableView* list = pane->List();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(pane->Model().index(row, 1)).center());
    }
};

}  // namespace

// Seven files are written; e.txt matches no entry, so entry 0 lists the other six. c.ani is under
// both entry 1 and entry 4, so one file may match several filters. Every file but d.icl counts 1
// icon, even the ones that hold only a few header bytes.
TEST_F(FilesPaneTest, EachFilterEntryListsItsFilesWithTheirIconCounts) {
    const std::string files = folder("files");
    writeIco(files + "/a.ICO");
    writeIco(files + "/b.cur");
    testsupport::writeFile(files + "/c.ani", {'R', 'I', 'F', 'F'});
    writeIcl(files + "/d.icl", 3);
    testsupport::writeFile(files + "/e.txt", {'x'});
    testsupport::writeFile(files + "/f.exe", {'M', 'Z'});
    testsupport::writeFile(files + "/g.png", {0x89, 'P', 'N', 'G'});
    // Setting the folder starts a scan, and each filter change starts another one, hence settle()
    // after each step.
    pane->SetFolder(QString::fromStdString(files));
    using Rows = std::vector<std::pair<std::string, int>>;
    struct Case {
        int entry;
        Rows rows;
    } cases[] = {
        {1, {{"a.ICO", 1}, {"b.cur", 1}, {"c.ani", 1}}},
        {2, {{"d.icl", 3}}},
        {3, {{"f.exe", 1}}},
        {4, {{"c.ani", 1}, {"g.png", 1}}},
        {0, {{"a.ICO", 1}, {"b.cur", 1}, {"c.ani", 1}, {"d.icl", 3}, {"f.exe", 1}, {"g.png", 1}}},
    };
    for (const Case& c : cases) {
        // Qt emits `activated` only on a user's choice, so it is emitted here by hand; setting the
        // current index alone would not change the filter.
        emit pane->FilterBox()->activated(c.entry);
        settle();
        EXPECT_EQ(sortedRowsWithCounts(), c.rows) << "entry " << c.entry;
        EXPECT_EQ(pane->FilterIndex(), c.entry);
    }
    // The list's menu switches the filter too.
    QMenu* filters = pane->ListMenu()->actions()[1]->menu();
    ASSERT_NE(filters, nullptr);
    filters->actions()[2]->trigger();
    settle();
    EXPECT_EQ(pane->FilterBox()->currentIndex(), 2);
    EXPECT_EQ(sortedRowsWithCounts(), (Rows{{"d.icl", 3}}));
}

// Eleven folders are opened in turn and the history holds ten, so the first one, f1, drops out.
TEST_F(FilesPaneTest, TheHistoryKeepsTenFoldersNewestFirstAndSurvivesInTheSettings) {
    std::vector<QString> folders;
    for (int i = 1; i <= 11; ++i) folders.push_back(QString::fromStdString(folder("f" + std::to_string(i))));
    for (const QString& f : folders) pane->SetFolder(f);
    // Reverse iterators from rbegin to rend()-1 give f11 down to f2, leaving out f1.
    const std::vector<QString> newestFirst(folders.rbegin(), folders.rend() - 1);
    EXPECT_EQ(boxEntries(), newestFirst);
    // Choosing one held already shows it and leaves the order alone.
    emit pane->FolderBox()->activated(4);
    EXPECT_EQ(pane->CurrentFolder(), folders[6]);
    EXPECT_EQ(pane->FolderBox()->currentText(), folders[6]);
    EXPECT_EQ(boxEntries(), newestFirst);

    // Destroying the pane must write the history and the filter entry to the config. The new pane
    // restores both but opens no folder, so its current folder is empty.
    emit pane->FilterBox()->activated(3);
    pane.reset();
    TfrmFile again(*config, io);
    EXPECT_EQ(again.FolderBox()->count(), 10);
    EXPECT_EQ(again.FolderBox()->itemText(0), folders[10]);
    EXPECT_EQ(again.FolderBox()->itemText(9), folders[1]);
    EXPECT_EQ(again.FilterIndex(), 3);
    EXPECT_EQ(again.CurrentFolder(), QString());
}

// Three steps. Typing the same folder in upper case keeps it. Typing only blanks changes nothing.
// Typing the lower-case name of a folder made just before that step switches to it. The history
// ends with two entries.
TEST_F(FilesPaneTest, EnterRescansOnlyForAnotherFolder) {
    const QString icons = QString::fromStdString(folder("Icons"));
    pane->SetFolder(icons);
    QLineEdit* edit = pane->FolderBox()->lineEdit();
    struct Step {
        QString typed;
        bool makeDistinct;
        QString current;
    } steps[] = {
        {dir.path().string().c_str() + QString("/ICONS"), false, icons},  // the same folder, spelt otherwise
        {"   ", false, icons},
        {dir.path().string().c_str() + QString("/icons"), true, dir.path().string().c_str() + QString("/icons")},
    };
    for (const Step& s : steps) {
        // The lower-case folder is made only before the last step, so until then no separate
        // folder by that spelling exists.
        if (s.makeDistinct) folder("icons");
        edit->setText(s.typed);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(pane->CurrentFolder(), s.current) << s.typed.toStdString();
    }
    EXPECT_EQ(pane->FolderBox()->count(), 2);
}

// Counts are A.icl 3, b.ico 1, c.icl 12. Column 0 puts A before b regardless of case, and a second
// click reverses it. The first click on column 2 keeps the descending order, giving 12, 3, 1; the
// next click gives 1, 3, 12. Column 1 then sorts ascending: icl before ico, with A.icl ahead of
// c.icl.
TEST_F(FilesPaneTest, ClickingAColumnSortsAndClickingAgainTurnsTheOrderRound) {
    const std::string files = folder("sorted");
    writeIco(files + "/b.ico");
    writeIcl(files + "/A.icl", 3);
    writeIcl(files + "/c.icl", 12);
    pane->SetFolder(QString::fromStdString(files));
    settle();
    QHeaderView* header = pane->List()->horizontalHeader();
    struct Click {
        int column;
        std::vector<std::string> order;
    } clicks[] = {
        {0, {"A.icl", "b.ico", "c.icl"}}, {0, {"c.icl", "b.ico", "A.icl"}},
        {2, {"c.icl", "A.icl", "b.ico"}},  // descending carries over; 12 above 3 as numbers
        {2, {"b.ico", "A.icl", "c.icl"}}, {1, {"A.icl", "c.icl", "b.ico"}},
    };
    for (const Click& c : clicks) {
        // A point 10 px into the section at half the header's height lands inside that column's
        // header.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(c.column) + 10, header->height() / 2));
        EXPECT_EQ(rows(), c.order) << "column " << c.column;
    }
}

// The folder is set with a trailing slash, yet the extracted paths are expected with a single
// separator, base + "/b.ico".
TEST_F(FilesPaneTest, ExtractHandsOverEachTickedFileInListOrder) {
    const std::string files = folder("ticks");
    for (const char* name : {"a.ico", "b.ico", "c.ico"}) writeIco(files + "/" + name);
    pane->SetFolder(QString::fromStdString(files + "/"));
    settle();
    // Sorts by name ascending so the rows are a.ico, b.ico, c.ico.
    emit pane->List()->horizontalHeader()->sectionClicked(0);  // a known order

    // Nobody listening: nothing happens at all.
    EXPECT_TRUE(messagesDuring([&] { pane->ExtractAction()->trigger(); }).empty());

    QStringList extracted;
    pane->SetOnExtractFile([&](const QString& path) { extracted << path; });
    // With a callback but nothing ticked, exactly one box with this text appears, and the callback
    // is never called.
    EXPECT_EQ(messagesDuring([&] { pane->ExtractAction()->trigger(); }),
              std::vector<QString>{QStringLiteral("Please select files at first")});
    EXPECT_TRUE(extracted.isEmpty());

    // Ticks are traced as follows. Row 2 (c) goes on. Row 0 (a) goes on and then off. Space on the
    // current row 1 (b) turns it on. That leaves b and c.
    clickRow(2);
    clickRow(0);
    clickRow(0);  // a second click takes the tick off again
    pane->List()->setCurrentIndex(pane->Model().index(1, 0));
    QTest::keyClick(pane->List(), Qt::Key_Space);
    EXPECT_EQ(pane->Model().TickedNames(), (std::vector<std::string>{"b.ico", "c.ico"}));
    EXPECT_TRUE(messagesDuring([&] { pane->ExtractAction()->trigger(); }).empty());
    const QString base = QString::fromStdString(files);
    // The callback gets one full path per ticked file, in list order.
    EXPECT_EQ(extracted, (QStringList{base + "/b.ico", base + "/c.ico"}));

    // Inverting b and c leaves only a. Select all then ticks all three rows.
    pane->InvertSelectAction()->trigger();
    EXPECT_EQ(pane->Model().TickedNames(), std::vector<std::string>{"a.ico"});
    pane->SelectAllAction()->trigger();
    EXPECT_EQ(pane->Model().TickedNames().size(), 3u);
}

// In an empty folder the three commands are disabled. Once a file exists and the same folder is
// rescanned, all three are enabled.
TEST_F(FilesPaneTest, CommandsNeedRowsToWorkOn) {
    const std::string empty = folder("empty");
    pane->SetFolder(QString::fromStdString(empty));
    settle();
    for (QAction* a : {pane->ExtractAction(), pane->SelectAllAction(), pane->InvertSelectAction()})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    writeIco(empty + "/a.ico");
    pane->Rescan();
    settle();
    for (QAction* a : {pane->ExtractAction(), pane->SelectAllAction(), pane->InvertSelectAction()})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
}

// The big folder holds 3000 empty .ico files and three empty .icl files. Changing the filter
// mid-scan must replace that scan, leaving only the three icl files, each counted as 1 even though
// empty. Later a scan of the small folder replaces a running big scan, and none of the big
// folder's rows may appear.
TEST_F(FilesPaneTest, ANewScanReplacesARunningOneWithoutMixingTheirRows) {
    const std::string big = folder("big"), small = folder("small");
    for (int i = 0; i < 3000; ++i) testsupport::writeFile(big + "/" + std::to_string(i) + ".ico", {});
    for (const char* name : {"x.icl", "y.icl", "z.icl"}) testsupport::writeFile(big + "/" + name, {});
    writeIco(small + "/only.ico");

    pane->SetFolder(QString::fromStdString(big));
    // A single round of events lets the big scan get under way before it is replaced.
    QCoreApplication::processEvents();
    emit pane->FilterBox()->activated(2);
    settle();
    EXPECT_EQ(sortedRowsWithCounts(),
              (std::vector<std::pair<std::string, int>>{{"x.icl", 1}, {"y.icl", 1}, {"z.icl", 1}}));

    emit pane->FilterBox()->activated(0);
    QCoreApplication::processEvents();
    pane->SetFolder(QString::fromStdString(small));
    settle();
    EXPECT_EQ(rows(), std::vector<std::string>{"only.ico"});
}
