// The HTML generator with its progress dialog, and the camera.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>

#include <filesystem>

#include "CameraDialog.h"
#include "GeneratingDialog.h"
#include "HtmlGeneratorDialog.h"
#include "ImageListView.h"
#include "MainWindow.h"
#include "MainWindowHarness.h"
#include "NextModal.h"
#include "SolidIcons.h"
#include "core/Icl.h"
#include "io/ISeeBitmap.h"
#include "library/Config.h"
#include "library/IconDocument.h"
#include "support/TestSupport.h"

using namespace glyphary;
namespace fs = std::filesystem;

namespace {

// Catches what the program would open in the browser or image viewer.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // Registers this object as the handler for the file scheme, so any QDesktopServices::openUrl
    // call on a local file lands in Open instead of starting an outside program; the tests then
    // read paths to see what the program would have shown.
    OpenedUrls() { QDesktopServices::setUrlHandler("file", this, "Open"); }
    // Removing the handler on destruction restores the normal file handling, so a later test is
    // not routed to this object.
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler("file"); }
    // Local paths in the order they were asked for; tests compare the whole list, so a second open
    // of the same page would fail them.
    QStringList paths;

public slots:
    void Open(const QUrl& url) { paths << url.toLocalFile(); }
};

// Each test gets its own temporary folder, with the settings file, icon list, document and output
// folder all inside it; program names a folder there that does not exist until something writes to
// it, which lets tests prove that nothing was written.
struct OutputDialogTest : ::testing::Test {
    testsupport::TempDir dir;
    std::unique_ptr<TConfig> config = std::make_unique<TConfig>(dir.file("glyphary.ini"));
    TKvIconList icons;
    TGyIconList2 doc;
    QString program = QString::fromStdString(dir.file("program"));

    // Appends count solid icons and marks the given indices selected; because it appends, a test
    // that reuses the fixture for several cases must clear icons first.
    void Library(int count, std::initializer_list<int> selected = {}) {
        testsupport::addSolidIcons(icons, count);
        doc.SetIconList(&icons);
        for (int i : selected) doc.SetSelected(i, true);
    }
    template <typename T>
    static T* child(QWidget* dialog, const char* name) {
        // A missing widget is a non-fatal failure that reports its object name, so the test goes
        // on and shows every other mismatch too.
        T* found = dialog->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The visible format entry, such as "JPEG (*.JPG)", rather than its index, so the checks do
    // not depend on the order of the list.
    static QString formatText(QWidget* dialog) { return child<QComboBox>(dialog, "combFormat")->currentText(); }
};

using HtmlDialogTest = OutputDialogTest;
using CameraDialogTest = OutputDialogTest;

}  // namespace

// Each case writes only some HTMLGen keys and checks what the dialog shows. In "written", the
// history "/a", "  ", " /b " becomes {"/a", "/b"}: blank entries drop out and spaces are trimmed.
// An unwritable "gif" falls back to the first format, BMP. The title is the library's base name,
// so "/libs/tools.icl" gives "tools".
TEST_F(HtmlDialogTest, StartsFromTheSettings) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> strings;
        std::vector<std::pair<const char*, int>> numbers;
        bool view;
        QString library, format, title;
        int width, height, cols, rows;
        QStringList folders;
    };
    // With no folder history the program folder is the only entry offered.
    const QString defaultFolder = program;
    const Case cases[] = {
        {"defaults", {}, {}, true, "/libs/tools.icl", "JPEG (*.JPG)", "tools", 128, 128, 4, 5, {defaultFolder}},
        {"written",
         {{"Format", "png"}, {"FolderHist1", "/a"}, {"FolderHist2", "  "}, {"FolderHist3", " /b "}},
         {{"PixelWidth", 48}, {"PixelHeight", 32}, {"Cols", 6}, {"Rows", 2}},
         false,
         "未命名",
         "Portable Network Graphics (*.PNG)",
         "未命名",
         48,
         32,
         6,
         2,
         {"/a", "/b"}},
        {"unwritable format",
         {{"Format", "gif"}},
         {},
         true,
         "x.icl",
         "Windows Bitmap (*.BMP)",
         "x",
         128,
         128,
         4,
         5,
         {defaultFolder}},
    };
    Library(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a fresh ini file, so keys written by one case cannot leak into the next.
        TConfig settings(dir.file(std::string(c.name) + ".ini"));
        for (const auto& [key, value] : c.strings) settings.WriteString("HTMLGen", key, value);
        for (const auto& [key, value] : c.numbers) settings.WriteInteger("HTMLGen", key, value);
        // Written in every case, so the check box is seen following the setting both when it is
        // true and when it is false.
        settings.WriteBool("HTMLGen", "Viewwhendone", c.view);
        TfrmHTML dialog(nullptr, settings, program, doc, c.library);
        EXPECT_EQ(dialog.windowTitle(), "HTML文件生成器");
        EXPECT_EQ(formatText(&dialog), c.format);
        EXPECT_EQ(child<QSpinBox>(&dialog, "editWidth")->value(), c.width);
        EXPECT_EQ(child<QSpinBox>(&dialog, "editHeight")->value(), c.height);
        EXPECT_EQ(child<QSpinBox>(&dialog, "editCol")->value(), c.cols);
        EXPECT_EQ(child<QSpinBox>(&dialog, "editRow")->value(), c.rows);
        EXPECT_EQ(child<QLineEdit>(&dialog, "editTitle")->text(), c.title);
        EXPECT_EQ(child<QCheckBox>(&dialog, "ckView")->isChecked(), c.view);
        auto* folder = child<QComboBox>(&dialog, "combFolder");
        QStringList entries;
        for (int i = 0; i < folder->count(); ++i) entries << folder->itemText(i);
        EXPECT_EQ(entries, c.folders);
        EXPECT_EQ(folder->currentText(), c.folders.value(0));
        EXPECT_TRUE(child<QPushButton>(&dialog, "atOK")->isEnabled());
        // A folder made only of spaces counts as empty, which disables OK.
        folder->setEditText("  ");
        EXPECT_FALSE(child<QPushButton>(&dialog, "atOK")->isEnabled()) << "no folder, no gallery";
    }
}

// Each caption carries its count, a button is enabled only when its count is above zero, and
// Selected is ticked whenever anything is selected. For 5 icons with {1, 3} that gives 5, 2 and 3.
// With all 3 selected, Unselected is disabled. With no icons, All stays ticked but is disabled.
TEST_F(HtmlDialogTest, RangeButtonsCountAndOfferOnlyWhatExists) {
    struct Case {
        int count;
        std::initializer_list<int> selected;
        QStringList captions;
        std::array<bool, 3> enabled;
        int ticked;
    };
    const Case cases[] = {
        {5, {}, {"所有 (5)", "被选中 (0)", "未选中 (5)"}, {true, false, false}, 0},
        {5, {1, 3}, {"所有 (5)", "被选中 (2)", "未选中 (3)"}, {true, true, true}, 1},
        {3, {0, 1, 2}, {"所有 (3)", "被选中 (3)", "未选中 (0)"}, {true, true, false}, 1},
        {0, {}, {"所有 (0)", "被选中 (0)", "未选中 (0)"}, {false, false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.captions.join(' ').toStdString());
        // Library appends, so the list is emptied first to make count exact for each case.
        icons.Clear();
        Library(c.count, c.selected);
        TfrmHTML dialog(nullptr, *config, program, doc, "x.icl");
        const char* names[] = {"rbtnAll", "rbtnSelect", "rbtnUnselect"};
        for (int i = 0; i < 3; ++i) {
            auto* button = child<QRadioButton>(&dialog, names[i]);
            EXPECT_EQ(button->text(), c.captions[i]);
            EXPECT_EQ(button->isEnabled(), c.enabled[static_cast<std::size_t>(i)]) << names[i];
            EXPECT_EQ(button->isChecked(), i == c.ticked) << names[i];
        }
    }
}

// The program folder starts as the only entry. Ten more choices make eleven, so the cap of ten
// drops the program folder and "/f1" ends up last. Choosing the existing "/f5" selects it without
// moving it. "/f11" then pushes "/f1" out, leaving "/f2" in tenth place.
TEST_F(HtmlDialogTest, BrowsedFoldersJoinTheHistoryNewestFirstAndTheOldestLeavesBeyondTen) {
    Library(1);
    {
        // The braces end the dialog before the settings are read, because the history reaches
        // config only when the dialog goes.
        TfrmHTML dialog(nullptr, *config, program, doc, "x.icl");
        // The program folder offered at first is the oldest entry.
        for (int i = 1; i <= 10; ++i) dialog.ChooseFolder(QStringLiteral("/f%1").arg(i));
        auto* box = child<QComboBox>(&dialog, "combFolder");
        EXPECT_EQ(box->currentText(), "/f10");
        ASSERT_EQ(box->count(), 10);
        EXPECT_EQ(box->itemText(0), "/f10");
        EXPECT_EQ(box->itemText(9), "/f1") << "the program folder left first";
        dialog.ChooseFolder("/f5");  // held already: keeps its place
        EXPECT_EQ(box->itemText(0), "/f10");
        EXPECT_EQ(box->currentText(), "/f5");
        dialog.ChooseFolder("/f11");
        EXPECT_EQ(box->count(), 10);
        EXPECT_EQ(box->itemText(0), "/f11");
        EXPECT_EQ(box->itemText(9), "/f2");
    }
    // History is stored newest first, from FolderHist1 to FolderHist10.
    EXPECT_EQ(config->ReadString("HTMLGen", "FolderHist1"), "/f11");
    EXPECT_EQ(config->ReadString("HTMLGen", "FolderHist10"), "/f2");
}

TEST_F(HtmlDialogTest, SettingsAreWrittenWhenTheDialogGoesEvenWhenCancelled) {
    Library(2);
    {
        TfrmHTML dialog(nullptr, *config, program, doc, "x.icl");
        auto* format = child<QComboBox>(&dialog, "combFormat");
        format->setCurrentIndex(format->findText("Portable Network Graphics (*.PNG)"));
        child<QSpinBox>(&dialog, "editWidth")->setValue(64);
        child<QSpinBox>(&dialog, "editHeight")->setValue(40);
        child<QSpinBox>(&dialog, "editCol")->setValue(7);
        child<QSpinBox>(&dialog, "editRow")->setValue(3);
        child<QCheckBox>(&dialog, "ckView")->setChecked(false);
        dialog.ChooseFolder("/out");
        // Rejecting generates nothing; the other values still reach config when the dialog is
        // destroyed at the closing brace.
        dialog.reject();
    }
    // The format is remembered only when it was used.
    EXPECT_EQ(config->ReadString("HTMLGen", "Format"), "jpg");
    EXPECT_EQ(config->ReadInteger("HTMLGen", "PixelWidth"), 64);
    EXPECT_EQ(config->ReadInteger("HTMLGen", "PixelHeight"), 40);
    EXPECT_EQ(config->ReadInteger("HTMLGen", "Cols"), 7);
    EXPECT_EQ(config->ReadInteger("HTMLGen", "Rows"), 3);
    EXPECT_FALSE(config->ReadBool("HTMLGen", "Viewwhendone"));
    EXPECT_EQ(config->ReadString("HTMLGen", "FolderHist1"), "/out");
    // "/out" pushes the program folder down to the second place.
    EXPECT_EQ(config->ReadString("HTMLGen", "FolderHist2"), program.toStdString());
}

// A title made only of spaces counts as blank. The message box is answered through NextModal and
// its text is kept in message.
TEST_F(HtmlDialogTest, ABlankTitleIsRefusedBeforeAnythingIsWritten) {
    Library(2);
    TfrmHTML dialog(nullptr, *config, program, doc, "x.icl");
    child<QLineEdit>(&dialog, "editTitle")->setText("   ");
    QString message;
    testsupport::NextModal answer(testsupport::closeMessageBox(&message));
    dialog.accept();
    EXPECT_EQ(message, "您必须输入页面标题");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The output folder is not even created, which shows that the refusal comes before any file
    // work.
    EXPECT_FALSE(fs::exists(program.toStdString()));
}

// Titles of the windows shown while it lives.
class ShownWindows : public QObject {
public:
    // An application-wide event filter, so every widget's Show event passes through it, including
    // windows that open and close inside a single call.
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    QStringList titles;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show && object->isWidgetType() && static_cast<QWidget*>(object)->isWindow())
            titles << static_cast<QWidget*>(object)->windowTitle();
        // Returning false only observes; every event still reaches its widget.
        return false;
    }
};

// All 45 icons are written, even though 3 and 7 are selected, because All is ticked. With the
// default 4 columns by 5 rows, that makes 20 per page, so 20, 20 and 5 over three pages; 45 images
// plus 3 pages gives 48 files.
TEST_F(HtmlDialogTest, AWrittenGalleryClosesTheProgressAndOpensItsFirstPage) {
    Library(45, {3, 7});
    OpenedUrls opened;
    TfrmHTML dialog(nullptr, *config, program, doc, "/libs/tools.icl");
    auto* format = child<QComboBox>(&dialog, "combFormat");
    format->setCurrentIndex(format->findText("Portable Network Graphics (*.PNG)"));
    child<QRadioButton>(&dialog, "rbtnAll")->setChecked(true);
    // The progress may be gone again before a poll could see it: its showing is caught instead.
    ShownWindows shown;
    // accept runs the whole gallery before it returns, so the results can be checked right after
    // it.
    dialog.accept();
    EXPECT_TRUE(shown.titles.contains("HTML文件生成中")) << shown.titles.join(",").toStdString();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const fs::path out = program.toStdString();
    EXPECT_EQ(dialog.FirstPage().toStdString(), (out / "tools_1.htm").string());
    // View-when-done defaults to on, so the first page is opened exactly once.
    EXPECT_EQ(opened.paths, QStringList{dialog.FirstPage()});
    const auto written = testsupport::fileNamesIn(out);
    EXPECT_EQ(written.size(), 48u);
    for (const char* name : {"Icon0.PNG", "Icon44.PNG", "tools_1.htm", "tools_2.htm", "tools_3.htm"})
        EXPECT_TRUE(std::count(written.begin(), written.end(), name)) << name;
    // The dialog is still alive here, so the PNG choice has not yet been written to config.
    EXPECT_EQ(config->ReadString("HTMLGen", "Format"), "jpg") << "written when the dialog goes";
}

// The file mine.txt is placed in the output folder beforehand, so the check after cancelling can
// show that only the gallery's own files are removed.
TEST_F(HtmlDialogTest, CancelStopsARunningGalleryAndLeavesNothingBehind) {
    // Enough icons that the gallery is far from written when the first step shows.
    Library(4000);
    OpenedUrls opened;
    const fs::path out = program.toStdString();
    fs::create_directories(out);
    testsupport::writeFile(out / "mine.txt", {'x'});
    TfrmHTML dialog(nullptr, *config, program, doc, "x.icl");
    child<QComboBox>(&dialog, "combFormat")->setCurrentIndex(0);  // BMP: quick to write
    bool running = false;
    QString shown, button;
    testsupport::NextModal cancel([&](QWidget* modal) {
        auto* progress = qobject_cast<TfrmGenerating*>(modal);
        ASSERT_NE(progress, nullptr);
        // Pressed once a few images are on the disk.
        while (testsupport::fileNamesIn(out).size() < 5) QApplication::processEvents(QEventLoop::AllEvents, 5);
        // Read before the click, to prove that the cancel arrived while the worker was still
        // running.
        running = progress->Running();
        progress->findChild<QPushButton*>("btnCancel")->click();
        shown = progress->findChild<QLabel*>("lbMsg")->text();
        button = progress->findChild<QPushButton*>("btnCancel")->text();
        EXPECT_FALSE(progress->isVisible());
    });
    dialog.accept();
    EXPECT_TRUE(running);
    EXPECT_EQ(shown, "用户已取消.") << "the worker stopped before the end";
    EXPECT_EQ(button, "退出(&C)");
    // The folder existed before, so it stays along with mine.txt, while every image written before
    // the cancel is gone.
    EXPECT_EQ(testsupport::fileNamesIn(out), std::vector<std::string>{"mine.txt"});
    EXPECT_TRUE(dialog.FirstPage().isEmpty());
    EXPECT_TRUE(opened.paths.isEmpty());
}

TEST_F(HtmlDialogTest, AFailureStaysOnTheScreenUntilTheUserHasReadIt) {
    Library(3);
    OpenedUrls opened;
    testsupport::writeFile(dir.path() / "file", {'x'});
    TfrmHTML dialog(nullptr, *config, program, doc, "x.icl");
    // Because "file" is a regular file, the gallery folder below it cannot be made, so the work
    // fails.
    dialog.ChooseFolder(QString::fromStdString(dir.file("file/gallery")));  // under a file: no folder possible
    QString shown, button;
    bool stayed = false;
    testsupport::NextModal read([&](QWidget* modal) {
        auto* progress = qobject_cast<TfrmGenerating*>(modal);
        ASSERT_NE(progress, nullptr);
        // Waits until the worker has stopped and the button has turned into the exit button, which
        // marks the end of the run.
        while (progress->Running() || progress->findChild<QPushButton*>("btnCancel")->text() != "退出(&C)")
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        // One more round of events lets anything queued after the end be handled, so a hide that
        // was about to happen would show up in isVisible.
        QApplication::processEvents();
        stayed = progress->isVisible();
        shown = progress->findChild<QLabel*>("lbMsg")->text();
        button = progress->findChild<QPushButton*>("btnCancel")->text();
        // Only this click dismisses the failed progress window, which lets accept return.
        progress->findChild<QPushButton*>("btnCancel")->click();
    });
    dialog.accept();
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_NE(shown, "完成");
    EXPECT_EQ(button, "退出(&C)");
    EXPECT_TRUE(dialog.FirstPage().isEmpty());
    EXPECT_TRUE(opened.paths.isEmpty());
    // The file that blocked the folder is left untouched.
    EXPECT_TRUE(fs::is_regular_file(dir.file("file")));
}

namespace {

// A 600 x 400 grid picture: red on the left, blue on the right.
QImage gridPicture() {
    // Columns 0 to 299 are red and 300 to 599 are blue, so any scaling keeps the left half red and
    // the right half blue.
    QImage picture(600, 400, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 300; ++x) picture.setPixel(x, y, qRgb(255, 0, 0));
    return picture;
}

}  // namespace

// The target is the program folder plus the library's base name plus the remembered extension in
// lower case, so "PNG" with "/libs/tools.icl" gives "tools.png". A gif that cannot be written
// still keeps ".gif" in the target and a description built from the extension, while the list
// shows its first entry. Width and height start at the picture's 600 by 400.
TEST_F(CameraDialogTest, StartsFromTheSettingsAndTheLibraryName) {
    struct Case {
        const char* remembered;
        bool open;
        QString library, format, target, description;
    };
    const QString folder = program + "/";
    const Case cases[] = {
        {nullptr, true, "未命名", "Windows Bitmap (*.BMP)", folder + "未命名.bmp", "Windows Bitmap"},
        {"PNG", false, "/libs/tools.icl", "Portable Network Graphics (*.PNG)", folder + "tools.png",
         "Portable Network Graphics"},
        // No longer writable: the first entry shows, the remembered extension stays chosen.
        {"gif", true, "/libs/tools.icl", "Windows Bitmap (*.BMP)", folder + "tools.gif", "gif 文件"},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        // number gives camera1.ini, camera2.ini and so on, a fresh file for each case.
        TConfig settings(dir.file("camera" + std::to_string(++number) + ".ini"));
        if (c.remembered) settings.WriteString("Camera", "Format", c.remembered);
        settings.WriteBool("Camera", "Openwhendone", c.open);
        TfrmCamera dialog(nullptr, settings, program, gridPicture(), c.library);
        EXPECT_EQ(dialog.windowTitle(), "照相机");
        EXPECT_EQ(formatText(&dialog), c.format);
        EXPECT_EQ(dialog.Target(), c.target);
        EXPECT_EQ(dialog.Description(), c.description);
        EXPECT_EQ(child<QSpinBox>(&dialog, "editWidth")->value(), 600);
        EXPECT_EQ(child<QSpinBox>(&dialog, "editHeight")->value(), 400);
        EXPECT_EQ(child<QCheckBox>(&dialog, "ckOpen")->isChecked(), c.open);
    }
}

TEST_F(CameraDialogTest, PickingAFormatChangesTheTargetsExtension) {
    TfrmCamera dialog(nullptr, *config, program, gridPicture(), "/libs/tools.icl");
    auto* format = child<QComboBox>(&dialog, "combFormat");
    auto* target = child<QLineEdit>(&dialog, "editTarget");
    target->setText("/pictures/grid.bmp");
    const int jpg = format->findText("JPEG (*.JPG)");
    ASSERT_GE(jpg, 0);
    // activated is emitted directly because Qt emits it only for a user's pick and not for
    // setCurrentIndex; it is the signal the dialog reacts to.
    emit format->activated(jpg);
    // Only the extension changes; the folder and the base name "grid" are kept.
    EXPECT_EQ(target->text(), "/pictures/grid.jpg");
    EXPECT_EQ(dialog.Extension(), "jpg");
    EXPECT_EQ(dialog.Description(), "JPEG");
    target->clear();
    EXPECT_FALSE(child<QPushButton>(&dialog, "atOK")->isEnabled());
    emit format->activated(format->findText("Portable Network Graphics (*.PNG)"));
    // A new format does not invent a file name for an empty target, so OK stays disabled.
    EXPECT_EQ(target->text(), "") << "a blank target stays blank";
}

TEST_F(CameraDialogTest, SavesTheScaledPictureIntoNewFoldersAndOpensIt) {
    OpenedUrls opened;
    // Neither "new" nor "deeper" exists yet, so saving must create both folders.
    const std::string target = dir.file("new/deeper/grid.png");
    {
        TfrmCamera dialog(nullptr, *config, program, gridPicture(), "x.icl");
        auto* format = child<QComboBox>(&dialog, "combFormat");
        emit format->activated(format->findText("Portable Network Graphics (*.PNG)"));
        child<QLineEdit>(&dialog, "editTarget")->setText(QString::fromStdString(target));
        child<QSpinBox>(&dialog, "editWidth")->setValue(300);
        child<QSpinBox>(&dialog, "editHeight")->setValue(200);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    TISeeBitmap saved;
    saved.LoadFromFile(target);
    ASSERT_EQ(saved.LastError(), "");
    // 600 by 400 halved to 300 by 200, so the red half now spans x from 0 to 149.
    EXPECT_EQ(saved.Width(), 300);
    EXPECT_EQ(saved.Height(), 200);
    EXPECT_EQ(saved.BitCountLoaded(), 24);
    // (50, 100) lies in the left half and (250, 100) in the right half of the 300-wide picture.
    EXPECT_GT(saved.Pixels().at(50, 100)[0], 200);   // red stays left
    EXPECT_GT(saved.Pixels().at(250, 100)[2], 200);  // blue right
    EXPECT_EQ(opened.paths, QStringList{QString::fromStdString(target)});
    EXPECT_EQ(config->ReadString("Camera", "Format"), "png");
    // Open-when-done was never changed, and its default is on, which is why the saved picture was
    // opened.
    EXPECT_TRUE(config->ReadBool("Camera", "Openwhendone"));
}

// A gif cannot be written, so accept shows a message and the dialog stays open, with nothing
// created and nothing opened.
TEST_F(CameraDialogTest, AFormatThatCannotBeWrittenIsRefusedAndTheDialogStays) {
    OpenedUrls opened;
    config->WriteString("Camera", "Format", "gif");
    TfrmCamera dialog(nullptr, *config, program, gridPicture(), "x.icl");
    child<QCheckBox>(&dialog, "ckOpen")->setChecked(false);
    QString message;
    testsupport::NextModal answer(testsupport::closeMessageBox(&message));
    dialog.accept();
    EXPECT_EQ(message, "不支持保存为这种格式");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(fs::exists(program.toStdString()));
    EXPECT_TRUE(opened.paths.isEmpty());
}

TEST(AddInCommands, SitInTheirMenuAndHandTheLibraryToTheirDialogs) {
    testsupport::MainWindowHarness harness;
    harness.OpenWindow();
    TfrmMain& window = *harness.window;
    const testsupport::TempDir& dir = harness.dir;

    QStringList titles;
    for (QAction* top : window.menuBar()->actions()) titles << top->text();
    // indexOf returns -1 when the menu is missing; requiring more than zero also makes sure a menu
    // exists before it for the check below.
    const int addIns = static_cast<int>(titles.indexOf("插件(&A)"));
    ASSERT_GT(addIns, 0);
    EXPECT_EQ(titles[addIns - 1], "工具(&T)");
    QStringList entries;
    for (QAction* entry : window.menuBar()->actions()[addIns]->menu()->actions()) entries << entry->objectName();
    EXPECT_EQ(entries, (QStringList{"atTool_Camera", "atTool_HTMLGen"}));
    QAction* camera = window.Command("atTool_Camera");
    QAction* html = window.Command("atTool_HTMLGen");
    EXPECT_EQ(camera->text(), "照相机(&C)");
    EXPECT_EQ(camera->shortcut(), QKeySequence("Ctrl+Shift+C"));
    EXPECT_EQ(html->text(), "HTML文件生成器(&H)");
    EXPECT_EQ(html->shortcut(), QKeySequence("Ctrl+Shift+H"));

    window.UpdateCommands();
    // With no library open, neither add-in command can run.
    EXPECT_FALSE(camera->isEnabled()) << "an empty library";
    EXPECT_FALSE(html->isEnabled());

    TKvIconList list;
    testsupport::addSolidIcons(list, 3);
    TKvIcl icl;
    ASSERT_TRUE(icl.SaveToFile(dir.file("lib.icl"), list));
    ASSERT_TRUE(window.OpenDocument(QString::fromStdString(dir.file("lib.icl"))));
    // Waits for at most 20 rounds of events for the grid to finish its picture, which the camera
    // takes as its image.
    for (int i = 0; i < 20 && !window.MainGrid()->HasPaintBitmap(); ++i) QApplication::processEvents();
    window.UpdateCommands();
    EXPECT_TRUE(camera->isEnabled());
    EXPECT_TRUE(html->isEnabled());

    QString title, all;
    // Each callback reads the dialog that opens next and closes it, so trigger returns.
    testsupport::NextModal readHtml([&](QWidget* modal) {
        title = modal->findChild<QLineEdit*>("editTitle")->text();
        all = modal->findChild<QRadioButton*>("rbtnAll")->text();
        modal->close();
    });
    html->trigger();
    // The title comes from the library file's base name, "lib".
    EXPECT_EQ(title, "lib");
    EXPECT_EQ(all, "所有 (3)");

    QString target;
    int width = 0;
    testsupport::NextModal readCamera([&](QWidget* modal) {
        target = modal->findChild<QLineEdit*>("editTarget")->text();
        width = modal->findChild<QSpinBox*>("editWidth")->value();
        modal->close();
    });
    camera->trigger();
    // With no remembered format the target is BMP in the home folder, named after the library.
    EXPECT_EQ(target.toStdString(), harness.home->Folder() + "/lib.bmp");
    // The camera starts at the width of the grid's picture, and the width is above zero, so a
    // picture was actually passed on.
    EXPECT_EQ(width, window.MainGrid()->PaintBitmap().width());
    EXPECT_GT(width, 0);
}

#include "test_output_dialogs.moc"
