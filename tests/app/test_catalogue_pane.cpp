/*
 * Drives the catalogue pane (TfrmLibs) with real clicks, header clicks, rename editors, drags and
 * its send-to menu, then checks both the tree it shows and the catalogue nodes behind it. Each
 * test starts from PaneTest, which saves two small .icl files of solid icons, files them under a
 * Photos folder and shows a pane whose open callback opens the path in a TLibrarySession and
 * reports back through LibraryOpened. Message boxes raised along the way are answered by NextModal
 * handlers, and settle flushes queued work before anything is checked.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <filesystem>

#include "CataloguePane.h"
#include "NextModal.h"
#include "SendToThread.h"
#include "SolidIcons.h"
#include "core/Icl.h"
#include "io/IconIO.h"
#include "library/LibrarySession.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

// A catalogue Libraries > Photos > {a.icl with 3 icons, b.icl with 5}, shown in a pane whose
// open callback does what the main window does: open the library, then give the pane the
// opened-library notice with the icons read.
struct PaneTest : ::testing::Test {
    testsupport::TempDir dir;
    // The catalogue's home lies inside the temporary folder, so saving it writes nothing outside
    // the test.
    TLibraryCatalogue catalogue{TProgramHome(dir.file("home"))};
    TIconIO io;
    // Declared after io, so io is constructed before the session is given it.
    TLibrarySession session{io};
    // Declared after the catalogue and the session, so the pane is destroyed before the objects
    // its callback and tree refer to.
    std::unique_ptr<TfrmLibs> pane;
    TCatalogueNode *photos = nullptr, *a = nullptr, *b = nullptr;

    void SetUp() override {
        io.Initialize("");
        catalogue.LoadCatalogue();
        photos = catalogue.FindOrCreateFolderPath("Photos", catalogue.Root());
        a = catalogue.AddLibrary(library("a", 3), photos, 0, 0);
        b = catalogue.AddLibrary(library("b", 5), photos, 0, 0);
        pane = makePane(catalogue);
    }
    std::string library(const std::string& name, int icons) {
        TKvIconList list;
        testsupport::addSolidIcons(list, icons);
        TKvIcl icl;
        // A failed save is recorded as a test failure, but the path is still returned and the
        // library still added.
        EXPECT_TRUE(icl.SaveToFile(dir.file(name + ".icl"), list));
        return dir.file(name + ".icl");
    }
    std::unique_ptr<TfrmLibs> makePane(TLibraryCatalogue& shown) {
        // The callback answers false when the session cannot open the path; on success it sends
        // the notice to the fixture's pane member, whichever catalogue the new pane shows.
        auto made = std::make_unique<TfrmLibs>(shown, [this](const std::string& path) {
            int count = 0;
            std::string error;
            if (!session.Open(path, count, error)) return false;
            pane->LibraryOpened(session.FileName(), count);
            return true;
        });
        // Shown at a fixed size so that items get on-screen rectangles for clicks to hit and for
        // visualItemRect checks.
        made->resize(300, 400);
        made->show();
        return made;
    }
    QTreeWidgetItem* item(const TCatalogueNode* node) const { return pane->ItemOf(node); }
    void click(QTreeWidgetItem* at, Qt::KeyboardModifiers keys = {}) {
        QTreeWidget* tree = pane->Tree();
        // The item is brought into view first; otherwise its rectangle may lie outside the
        // viewport and the click would miss it.
        tree->scrollToItem(at);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, keys, tree->visualItemRect(at).center());
        settle();  // the open runs once the click is handled
    }
    // Runs what the code under test queued, and what that queued in turn.
    static void settle() {
        // Each pass runs the events the previous pass posted, so chains of queued work up to four
        // steps deep finish before the checks.
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    void rename() {
        // Matches the caption with its mnemonic marker exactly; every action carrying that caption
        // is triggered.
        for (QAction* action : pane->actions())
            if (action->text() == QStringLiteral("重命名(&R)")) action->trigger();
    }
    // The editor open in the tree, or none; closed editors linger until deleted later.
    QLineEdit* editor() const {
        // Only a visible editor counts, because closed editors stay children of the tree until
        // their deferred deletion runs.
        for (QLineEdit* line : pane->Tree()->findChildren<QLineEdit*>())
            if (line->isVisible()) return line;
        return nullptr;
    }
    void clickHeader(TfrmLibs& on, int column) {
        QHeaderView* header = on.Tree()->header();
        // Five pixels inside the section's left edge at half height, so the click lands on the
        // section and not on the border between two sections.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
    // The captions under a tree item, in the order shown.
    static QStringList captions(const QTreeWidgetItem* parent) {
        QStringList out;
        for (int i = 0; i < parent->childCount(); ++i) out << parent->child(i)->text(0);
        return out;
    }
};

}  // namespace

TEST_F(PaneTest, ALoadedCatalogueShowsItsRootOpenOnItsFolders) {
    // As in the main window: the pane exists before the catalogue is read.
    TLibraryCatalogue later{TProgramHome(dir.file("home"))};
    auto shown = makePane(later);
    // The home folder is made before the catalogue is saved into it.
    std::filesystem::create_directories(dir.file("home"));
    ASSERT_TRUE(catalogue.SaveCatalogue());
    later.LoadCatalogue();
    shown->Reload();
    QTreeWidgetItem* root = shown->Tree()->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_TRUE(root->isExpanded());
    // A child's rectangle is empty unless its parent is expanded and it lies in view, so this
    // shows Photos is visible without scrolling.
    EXPECT_FALSE(shown->Tree()->visualItemRect(root->child(0)).isEmpty()) << "Photos is in sight";
}

TEST_F(PaneTest, TheCatalogueCountsAnOpenInPlace) {
    item(photos)->setExpanded(true);
    QTreeWidgetItem* shownA = item(a);
    click(shownA);
    ASSERT_EQ(session.FileName(), a->Item()->FileName);
    EXPECT_EQ(a->Item()->OpenCount, 1);
    EXPECT_EQ(a->Item()->IconCount, 3);
    // The same item pointer after the open means the pane updated the row instead of rebuilding
    // the tree.
    EXPECT_EQ(item(a), shownA) << "the tree is not rebuilt";
    EXPECT_EQ(shownA->text(1), "3");
    EXPECT_TRUE(item(photos)->isExpanded());
    EXPECT_TRUE(shownA->isSelected());

    // Sorted by icon count, a library whose count changes moves, and stays selected.
    clickHeader(*pane, 1);
    // Ascending by count: b was added with a count of 0 and a now has 3, so b comes first; opening
    // b gives it 5 and it moves below a.
    EXPECT_EQ(captions(item(photos)), (QStringList{"b", "a"}));
    click(item(b));
    EXPECT_EQ(b->Item()->OpenCount, 1);
    EXPECT_EQ(captions(item(photos)), (QStringList{"a", "b"}));
    EXPECT_EQ(item(b)->text(1), "5");
    EXPECT_TRUE(item(b)->isSelected());
    EXPECT_EQ(pane->Tree()->currentItem(), item(b));
    EXPECT_TRUE(item(photos)->isExpanded());

    // Only the library the notice names is counted.
    pane->LibraryOpened(a->Item()->FileName, 9);
    EXPECT_EQ(a->Item()->OpenCount, 1);
    EXPECT_EQ(b->Item()->OpenCount, 1);
}

TEST_F(PaneTest, EachPaneAndEachColumnKeepsItsOwnSortDirection) {
    catalogue.AddLibrary("/l/C.icl", photos, 0, 4);
    pane->Reload();
    item(photos)->setExpanded(true);
    struct Step {
        int column;
        QStringList order;
    } steps[] = {
        {0, {"a", "b", "C"}},  // first click: ascending, ignoring case
        {1, {"a", "C", "b"}},  // another column's first click: ascending too (counts 0, 4, 5)
        {1, {"b", "C", "a"}},  // the same column again turns round
        {0, {"a", "b", "C"}},  // back to names: as they were last sorted
        {0, {"C", "b", "a"}},
    };
    // These counts are set only on the nodes after the reload; b's 5 appears nowhere in the tree,
    // so the order a, C, b at the second step comes from the nodes (0, 4, 5).
    a->Item()->IconCount = 0;
    b->Item()->IconCount = 5;
    for (const Step& step : steps) {
        clickHeader(*pane, step.column);
        EXPECT_EQ(captions(item(photos)), step.order) << "column " << step.column;
    }
    EXPECT_TRUE(item(photos)->isExpanded()) << "sorting keeps the tree open";

    TLibraryCatalogue other{TProgramHome(dir.file("other"))};
    TCatalogueNode* folder = other.FindOrCreateFolderPath("F", other.Root());
    // y is added before x, so seeing x then y after one click shows ascending order, although the
    // first pane's name column was last sorted descending.
    for (const char* path : {"/l/y.icl", "/l/x.icl"}) other.AddLibrary(path, folder, 0, 0);
    auto second = makePane(other);
    clickHeader(*second, 0);
    EXPECT_EQ(captions(second->ItemOf(folder)), (QStringList{"x", "y"})) << "another pane starts ascending";
}

TEST_F(PaneTest, ARefusedRenameKeepsTheEditorOpenOnTheTextTyped) {
    item(photos)->setExpanded(true);
    TCatalogueNode* other = nullptr;
    catalogue.NewFolder(catalogue.Root(), "Other", &other);
    // Reloaded so the new Other folder has a row to select.
    pane->Reload();
    struct Case {
        TCatalogueNode* node;
        const char* typed;
        const char* message;
    } cases[] = {
        {b, "a", "图标库 [a.icl] 已经存在或者文件名无效"},
        {other, "x-y", "一个目录名不能够包含以下字符: - \\ "},
        {other, "photos", "目录名 [photos] 已经存在"},
    };
    for (const Case& c : cases) {
        const std::string before = c.node->Caption();
        // Rename acts on the selection, so only the case's node may be selected.
        pane->Tree()->clearSelection();
        item(c.node)->setSelected(true);
        rename();
        QLineEdit* typing = editor();
        ASSERT_NE(typing, nullptr) << c.typed;
        typing->setText(QString::fromUtf8(c.typed));
        QString shown;
        // The handler closes the message box the refusal raises and keeps its text in shown.
        testsupport::NextModal answer(testsupport::closeMessageBox(&shown));
        QTest::keyClick(typing, Qt::Key_Return);
        // Settling lets the pane reopen the editor after the message box closes.
        settle();
        EXPECT_EQ(shown, QString::fromUtf8(c.message));
        typing = editor();
        ASSERT_NE(typing, nullptr) << c.typed << ": the editor is open again";
        EXPECT_EQ(typing->text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(c.node->Caption(), before);
        // Escape closes the reopened editor, so the next case starts with none open.
        QTest::keyClick(typing, Qt::Key_Escape);
    }

    // Put right, the name is taken, and the file follows.
    pane->Tree()->clearSelection();
    item(b)->setSelected(true);
    rename();
    QLineEdit* typing = editor();
    ASSERT_NE(typing, nullptr);
    typing->setText("c");
    QTest::keyClick(typing, Qt::Key_Return);
    settle();
    EXPECT_EQ(item(b)->text(0), "c");
    // The rename reaches the disk: the library file itself now carries the new name.
    EXPECT_TRUE(std::filesystem::exists(dir.file("c.icl")));
    EXPECT_TRUE(item(photos)->isExpanded());
    EXPECT_FALSE(pane->IsEditing());
}

TEST_F(PaneTest, ADraggedLibraryCarriesItsNodesId) {
    item(photos)->setExpanded(true);
    QTreeWidget* tree = pane->Tree();
    // Static because the handler is a capture-less lambda converted to a plain function pointer,
    // which can reach only statics.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            // Debug output is ignored; any warning or worse raised while encoding the drag is kept
            // and fails the test.
            if (type != QtDebugMsg) warnings << text;
        });
    // What a drag of the item copies.
    std::unique_ptr<QMimeData> dragged(tree->model()->mimeData({tree->indexFromItem(item(a))}));
    // The previous handler is restored before any assertion could leave the test early.
    qInstallMessageHandler(previous);
    ASSERT_NE(dragged, nullptr);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();

    QStandardItemModel copy;
    // A plain item model decodes Qt's standard item-model drag format, placing the dragged item at
    // row 0, column 0.
    ASSERT_TRUE(copy.dropMimeData(dragged.get(), Qt::CopyAction, 0, 0, {}));
    // The node's id travels in the item's UserRole + 1 data.
    EXPECT_EQ(copy.item(0)->data(Qt::UserRole + 1).toULongLong(), a->Id());
}

namespace {

// Searches only actions that carry a submenu and returns the first submenu entry with that exact
// caption, or null.
QAction* sendCommand(TfrmLibs& pane, const QString& caption) {
    for (QAction* entry : pane.Tree()->actions())
        if (entry->menu())
            for (QAction* send : entry->menu()->actions())
                if (send->text() == caption) return send;
    return nullptr;
}

}  // namespace

TEST_F(PaneTest, SendToIsForOneLibraryAndTheMakerOnlyWithAnAddress) {
    QAction* mail = sendCommand(*pane, "邮件接收者");
    QAction* release = sendCommand(*pane, "提交给作者");
    ASSERT_TRUE(mail && release);
    item(photos)->setSelected(true);
    EXPECT_FALSE(mail->isEnabled()) << "a folder is not sent";
    item(photos)->setSelected(false);
    item(a)->setSelected(true);
    EXPECT_TRUE(mail->isEnabled());
    EXPECT_FALSE(release->isEnabled()) << "no address, no submission";
    QString address;
    // The address is read through the callable each time, so setting it afterwards still counts
    // once the selection changes.
    pane->SetSubmitAddress([&] { return address; });
    address = "libs@example.org";
    item(a)->setSelected(false);
    // Deselecting and reselecting makes the pane reconsider which send-to entries are enabled.
    item(a)->setSelected(true);
    EXPECT_TRUE(release->isEnabled());
}

TEST_F(PaneTest, ACopyInTheDocumentsFolderIsReplacedOnlyWhenTheUserSaysSo) {
    // The documents folder the desktop names for this user.
    const std::string docs = dir.file("docs");
    std::filesystem::create_directories(dir.path() / "config");
    // A user-dirs.dirs file in the folder XDG_CONFIG_HOME is pointed at below names the documents
    // folder as docs.
    testsupport::writeFile(dir.path() / "config/user-dirs.dirs", [&] {
        const std::string line = "XDG_DOCUMENTS_DIR=\"" + docs + "\"\n";
        return std::vector<std::uint8_t>(line.begin(), line.end());
    }());
    ::setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
    item(a)->setSelected(true);
    QAction* documents = sendCommand(*pane, "我的文档");
    const auto send = [&] {
        // A fresh spy for each send; the first argument of Finished is an empty string when the
        // copy succeeded.
        QSignalSpy ended(pane->SendQueue(), &TSendToQueue::Finished);
        documents->trigger();
        ASSERT_TRUE(ended.wait(5000));
        EXPECT_EQ(ended.first().first().toString(), QString());
    };
    send();
    const std::string copy = docs + "/a.icl";
    ASSERT_EQ(testsupport::readFile(copy), testsupport::readFile(dir.file("a.icl")));

    // A one-byte copy, so its size afterwards shows whether it was replaced.
    testsupport::writeFile(copy, {7});
    // No keeps the 1-byte file; Yes replaces it with a full copy of a.icl.
    for (const auto& [answer, size] : {std::pair{QMessageBox::No, std::size_t{1}},
                                       std::pair{QMessageBox::Yes, testsupport::readFile(dir.file("a.icl")).size()}}) {
        QString asked;
        // The answer is copied into the handler by an init-capture.
        testsupport::NextModal reply([&, answer = answer](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            asked = box ? box->text() : QString();
            if (box) box->button(answer)->click();
        });
        send();
        EXPECT_EQ(asked, "目标文件已经存在, 请您覆盖它吗?");
        EXPECT_EQ(testsupport::readFile(copy).size(), size);
    }
    ::unsetenv("XDG_CONFIG_HOME");
}
