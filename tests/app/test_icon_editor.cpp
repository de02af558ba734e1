// The built-in icon editor: its format list and preview, deleting, converting, transparency and
// saving one image; the dialog that asks for a new format; and the editor in the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "ConvertFormatDialog.h"
#include "IconEditorPane.h"
#include "ImageListView.h"
#include "MainWindow.h"
#include "MainWindowHarness.h"
#include "NextModal.h"
#include "core/Icl.h"
#include "core/IconFormatNames.h"
#include "core/PixelEngine.h"
#include "io/IconIO.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;
using testsupport::NextModal;

namespace {

// Decodes one image of the icon to RGBA. A failed decode is recorded as a test failure, but
// whatever DecodeIconImage left in the image is still returned.
RgbaImage decoded(const TKvIcon& icon, int image) {
    RgbaImage pixels;
    EXPECT_TRUE(kvicon::DecodeIconImage(icon.ImageData(image), pixels));
    return pixels;
}

// A 32 x 32 opaque image of one colour with another at (5, 7).
TKvIcon iconWithSpot(int bitCount) {
    // Each pixel is four bytes, with byte 3 as alpha; the tests read alpha through at(x, y)[3].
    RgbaImage image(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = image.at(x, y);
            const bool spot = x == 5 && y == 7;
            // The spot differs from the background in all three colour bytes. A transparency keyed
            // on either colour therefore affects only the matching pixels.
            p[0] = spot ? 250 : 20;
            p[1] = spot ? 240 : 90;
            p[2] = spot ? 10 : 200;
            p[3] = 255;
        }
    TKvIcon icon;
    // The image is encoded at the requested depth, so one helper feeds the same transparency
    // checks at 8, 24 and 32 bits.
    icon.AddImage(encodeDib(image, bitCount, DibKind::IconImage));
    return icon;
}

// Builds the editor over a fresh settings file in a temporary folder. io is declared before
// editor, so it exists when the editor takes it by reference. changed and repainted count the
// editor's two callbacks, which lets tests tell a change of formats from a repaint only.
struct EditorFixture : ::testing::Test {
    testsupport::TempDir dir;
    TIconIO io;
    TfrmIconProp editor{io};
    int changed = 0, repainted = 0;

    EditorFixture() {
        io.Initialize(dir.file("glyphary.ini"));
        editor.SetOnIconChanged([this](TfrmIconProp*) { ++changed; });
        editor.SetOnIconRepaint([this](TfrmIconProp*) { ++repainted; });
        // Given a real size and shown, the preview area has a width and height to centre in, and
        // mouse clicks reach the preview label.
        editor.resize(240, 260);
        editor.show();
    }

    // Returns the format list's entry texts in list order, for comparison with whole expected
    // lists.
    QStringList listed() const {
        QStringList texts;
        for (int i = 0; i < editor.FormatList()->count(); ++i) texts << editor.FormatList()->itemText(i);
        return texts;
    }
    // Converts a format caption to QString so the expected list entries can be built from formats.
    static QString caption(ImageFormat f) { return QString::fromStdString(FormatCaption(f)); }
};

}  // namespace

TEST_F(EditorFixture, ListsTheFirstSixteenImagesAndShowsTheFirstOneCentredOnTeal) {
    TKvIcon icon;
    // Image i is (8+i) x (8+i) at 8 bits. Only kMaxListed entries appear, so the last listed
    // entry, index 15, is 23 x 23 and images 16 to 19 are left out.
    for (int i = 0; i < 20; ++i) icon.AddImage(testsupport::iconBlock(8 + i, 8 + i, 8, i));
    editor.SetIcon(&icon);
    ASSERT_EQ(editor.FormatList()->count(), TfrmIconProp::kMaxListed);
    EXPECT_EQ(listed().first(), caption({8, 8, 8}));
    EXPECT_EQ(listed().last(), caption({23, 23, 8}));
    // Each entry carries its image index as item data; entry 15 holds 15.
    EXPECT_EQ(editor.FormatList()->itemData(15).toInt(), 15);
    EXPECT_EQ(editor.CurrentImage(), 0);

    // Another entry: shown at its own size, in the middle of the area.
    editor.FormatList()->setCurrentIndex(12);
    // Entry 12 is image 12, which is 20 x 20. The preview label takes the image's own size and
    // sits at half the leftover space on each axis.
    QLabel* preview = editor.Preview();
    const QFrame* area = editor.PreviewArea();
    EXPECT_EQ(preview->size(), QSize(20, 20));
    EXPECT_EQ(preview->pos(), QPoint((area->width() - 20) / 2, (area->height() - 20) / 2));
    // The transparent corner of the pattern shows the area's teal; the rest the image.
    const QImage shown = preview->pixmap().toImage();
    // (1, 1) lies in the pattern's transparent corner. The pixmap shows the area's window colour
    // there, so transparent pixels are drawn over that teal.
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(0, 128, 128));
    EXPECT_EQ(area->palette().color(QPalette::Window), QColor(0, 128, 128));
    EXPECT_EQ(shown.pixelColor(15, 15).alpha(), 255);
    EXPECT_NE(shown.pixelColor(15, 15), QColor(0, 128, 128));
    // Resizing the area keeps the image in the middle.
    editor.resize(300, 400);
    // Lets the resize event be handled before the position is checked again.
    QApplication::processEvents();
    EXPECT_EQ(preview->pos(), QPoint((area->width() - 20) / 2, (area->height() - 20) / 2));

    // A null icon clears the list, sets the current image to -1 and leaves the preview with no
    // pixmap.
    editor.SetIcon(nullptr);
    EXPECT_EQ(editor.FormatList()->count(), 0);
    EXPECT_EQ(editor.CurrentImage(), -1);
    EXPECT_TRUE(editor.Preview()->pixmap().isNull());
}

TEST_F(EditorFixture, DeletingImageThreeOfFiveLeavesFourAndShowsTheFirst) {
    // Image 2 is the only 32 x 32 image at 8 bits. The check after deletion can therefore find it
    // by format alone.
    TKvIcon icon = testsupport::makeIcon({{16, 16, 8}, {24, 24, 8}, {32, 32, 8}, {48, 48, 8}, {32, 32, 32}});
    editor.SetIcon(&icon);
    EXPECT_TRUE(editor.DeleteFormatAction()->isEnabled());
    // Entry 2 is chosen first. Each answer is given by the NextModal handler to the question box
    // the delete action opens, and the question text is recorded. Neither No nor Cancel removes
    // anything or fires the change callback.
    editor.FormatList()->setCurrentIndex(2);

    // No and Cancel keep the image.
    for (auto answer : {QMessageBox::No, QMessageBox::Cancel}) {
        QString asked;
        NextModal reply([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            asked = box->text();
            box->button(answer)->click();
        });
        editor.DeleteFormatAction()->trigger();
        EXPECT_EQ(asked, QStringLiteral("您确认删除当前的图标格式吗?"));
        EXPECT_EQ(icon.ImageCount(), 5);
        EXPECT_EQ(changed, 0);
    }

    // The flag is cleared first, so the final check proves that deleting set it.
    icon.SetModified(false);
    NextModal yes([](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click(); });
    editor.DeleteFormatAction()->trigger();
    ASSERT_EQ(icon.ImageCount(), 4);
    for (int i = 0; i < icon.ImageCount(); ++i) EXPECT_NE(icon.Format(i), (ImageFormat{32, 32, 8}));
    EXPECT_EQ(listed(),
              (QStringList{caption({16, 16, 8}), caption({24, 24, 8}), caption({48, 48, 8}), caption({32, 32, 32})}));
    // After the deletion the list goes back to entry 0, whose 16 x 16 image sets the preview size.
    // The change callback fires once.
    EXPECT_EQ(editor.FormatList()->currentIndex(), 0);
    EXPECT_EQ(editor.Preview()->size(), QSize(16, 16));
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(icon.Modified());
}

TEST_F(EditorFixture, AnIconWithOneImageCannotLoseItButConvertsAndSaves) {
    TKvIcon icon = testsupport::makeIcon({{32, 32, 8}});
    editor.SetIcon(&icon);
    // With one image the delete action is disabled. Calling DeleteFormat directly also leaves the
    // image and the callback count alone.
    EXPECT_FALSE(editor.DeleteFormatAction()->isEnabled());
    // Nothing is asked and nothing happens.
    editor.DeleteFormat();
    EXPECT_EQ(icon.ImageCount(), 1);
    EXPECT_EQ(changed, 0);
    // Convert, save-as and transparency stay available while an icon with one image is shown. All
    // three are disabled once the icon is cleared.
    EXPECT_TRUE(editor.findChild<QWidget*>("sbtnConvert")->isEnabled());
    EXPECT_TRUE(editor.findChild<QWidget*>("sbtnSaveas")->isEnabled());
    EXPECT_TRUE(editor.findChild<QWidget*>("sbtnTransparent")->isEnabled());

    editor.SetIcon(nullptr);
    for (const char* name : {"sbtnConvert", "sbtnSaveas", "sbtnTransparent"})
        EXPECT_FALSE(editor.findChild<QWidget*>(name)->isEnabled()) << name;
}

TEST_F(EditorFixture, ClickingThePreviewMakesTheColourUnderThePointerTransparent) {
    // Runs the same click at each depth, with a new icon and a fresh repaint count each time.
    for (int bitCount : {24, 32, 8}) {
        TKvIcon icon = iconWithSpot(bitCount);
        icon.SetModified(false);
        editor.SetIcon(&icon);
        repainted = 0;
        // The preview shows the 32 x 32 image at its own size, so widget point (5, 7) is image
        // pixel (5, 7), the spot.
        QTest::mouseClick(editor.Preview(), Qt::RightButton, {}, QPoint(5, 7));
        const RgbaImage pixels = decoded(icon, 0);
        // Only pixels of the spot's colour lose their alpha. Its neighbour and the background
        // corner stay opaque.
        EXPECT_EQ(pixels.at(5, 7)[3], 0) << bitCount;
        EXPECT_EQ(pixels.at(6, 7)[3], 255) << bitCount;
        EXPECT_EQ(pixels.at(0, 0)[3], 255) << bitCount;
        EXPECT_TRUE(icon.Modified()) << bitCount;
        EXPECT_EQ(repainted, 1) << bitCount;
        EXPECT_EQ(changed, 0) << bitCount;  // the images stay the same formats
        // The preview shows it at once.
        EXPECT_EQ(editor.Preview()->pixmap().toImage().pixelColor(5, 7), QColor(0, 128, 128)) << bitCount;
        editor.SetIcon(nullptr);
    }
}

// The button uses the colour of pixel (0, 0), here the background. Every background pixel,
// including (31, 31), becomes transparent, while the spot stays opaque. One repaint is reported.
TEST_F(EditorFixture, TheTransparentButtonTakesTheTopLeftPixel) {
    TKvIcon icon = iconWithSpot(24);
    editor.SetIcon(&icon);
    editor.findChild<QAbstractButton*>("sbtnTransparent")->click();
    const RgbaImage pixels = decoded(icon, 0);
    EXPECT_EQ(pixels.at(0, 0)[3], 0);
    EXPECT_EQ(pixels.at(31, 31)[3], 0);
    EXPECT_EQ(pixels.at(5, 7)[3], 255);
    EXPECT_EQ(repainted, 1);
}

TEST(ConvertFormatDialog, StartsOnTheEntriesOfTheImage) {
    // Each case gives the image's format and the expected starting state: the size radio entry,
    // the depth radio entry and the width and height boxes.
    struct Case {
        ImageFormat format;
        int sizeEntry, depthEntry, width, height;
    } cases[] = {
        {{32, 32, 32}, 2, 4, 32, 32},   {{20, 20, 8}, 9, 2, 20, 20},  {{16, 16, 1}, 0, 0, 32, 32},
        {{128, 128, 4}, 7, 1, 32, 32},  {{48, 32, 16}, 9, 3, 48, 32}, {{24, 24, 15}, 1, 4, 32, 32},
        {{256, 256, 32}, 8, 4, 32, 32},
    };
    // Traced from the cases: sizes 16, 24, 32, 128 and 256 pick entries 0, 1, 2, 7 and 8, and
    // sizes not in that list (20 x 20, 48 x 32) pick entry 9. Depths 1, 4, 8 and 16 pick entries 0
    // to 3, and both 15 and 32 pick entry 4. The width and height boxes hold the image's size only
    // on entry 9; otherwise they show 32 x 32.
    for (const Case& k : cases) {
        const TKvIcon icon = testsupport::makeIcon({k.format});
        TfrmConvertFormat dialog(nullptr, &icon, k.format.width, k.format.height, k.format.bitCount);
        const std::string which = QString::fromStdString(FormatCaption(k.format)).toStdString();
        EXPECT_EQ(dialog.SizeEntry(), k.sizeEntry) << which;
        EXPECT_EQ(dialog.DepthEntry(), k.depthEntry) << which;
        EXPECT_EQ(dialog.findChild<QSpinBox*>("editWidth")->value(), k.width) << which;
        EXPECT_EQ(dialog.findChild<QSpinBox*>("editHeight")->value(), k.height) << which;
        // The custom size takes input only with "自定义".
        EXPECT_EQ(dialog.findChild<QGroupBox*>("groupbCustom")->isEnabled(), k.sizeEntry == 9) << which;
        // OK is enabled in every case, including formats the icon already has.
        EXPECT_TRUE(dialog.findChild<QPushButton*>("atOK")->isEnabled());
    }
    const TKvIcon icon = testsupport::makeIcon({{32, 32, 32}});
    TfrmConvertFormat dialog(nullptr, &icon, 32, 32, 32);
    auto* sizes = dialog.findChild<QButtonGroup*>("rgroupIconSize");
    auto* depths = dialog.findChild<QButtonGroup*>("rgroupBitCount");
    ASSERT_TRUE(sizes && depths);
    EXPECT_EQ(sizes->button(2)->text(), "32 X 32");
    EXPECT_EQ(sizes->button(8)->text(), "256 X 256");
    EXPECT_EQ(sizes->button(9)->text(), QStringLiteral("自定义"));
    EXPECT_EQ(depths->button(4)->text(), QStringLiteral("真彩色 (24 Bits)"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("转换图标格式"));
    // Choosing entry 9 enables the size boxes. Their range is 8 to 256.
    sizes->button(9)->setChecked(true);
    EXPECT_TRUE(dialog.findChild<QSpinBox*>("editWidth")->isEnabled());
    EXPECT_EQ(dialog.findChild<QSpinBox*>("editWidth")->minimum(), 8);
    EXPECT_EQ(dialog.findChild<QSpinBox*>("editWidth")->maximum(), 256);
}

TEST(ConvertFormatDialog, AFormatTheIconHasKeepsTheDialogOpen) {
    // The dialog starts on 32 x 32 and depth entry 4, which is 32 x 32 at 24 bits, an image the
    // icon already holds.
    const TKvIcon icon = testsupport::makeIcon({{32, 32, 32}, {32, 32, 24}});
    TfrmConvertFormat dialog(nullptr, &icon, 32, 32, 32);
    dialog.show();
    ASSERT_EQ(dialog.SizeEntry(), 2);
    ASSERT_EQ(dialog.DepthEntry(), 4);  // 32 x 32 at 24 bits: there already
    QString said;
    {
        // The handler closes the refusal box and keeps its text. The block ends the handler before
        // the next step installs another.
        NextModal close(testsupport::closeMessageBox(&said), &dialog);
        dialog.findChild<QPushButton*>("atOK")->click();
    }
    EXPECT_EQ(said, QStringLiteral("您选择的图标格式在当前图标中已经存在"));
    // After the refusal the dialog is still shown and not accepted.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // A custom 32 x 32 is the same format.
    dialog.findChild<QButtonGroup*>("rgroupIconSize")->button(9)->setChecked(true);
    // The size boxes still hold 32 x 32 from construction. Entry 9 with those values names the
    // same existing format and is refused the same way.
    said.clear();
    {
        NextModal close(testsupport::closeMessageBox(&said), &dialog);
        dialog.findChild<QPushButton*>("atOK")->click();
    }
    EXPECT_EQ(said, QStringLiteral("您选择的图标格式在当前图标中已经存在"));
    EXPECT_TRUE(dialog.isVisible());

    // 40 x 20 at depth entry 1, which is 4 bits, is new to the icon. OK accepts it, and the chosen
    // values read back as typed.
    dialog.findChild<QSpinBox*>("editWidth")->setValue(40);
    dialog.findChild<QSpinBox*>("editHeight")->setValue(20);
    dialog.findChild<QButtonGroup*>("rgroupBitCount")->button(1)->setChecked(true);
    dialog.findChild<QPushButton*>("atOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenWidth(), 40);
    EXPECT_EQ(dialog.ChosenHeight(), 20);
    EXPECT_EQ(dialog.ChosenBitCount(), 4);
}

// Size entry 0 and depth entry 2 ask for 16 x 16 at 8 bits. The new image is appended as image 1,
// the list shows it second, the current image stays 0, and the change callback fires once.
TEST_F(EditorFixture, ConvertingAddsTheChosenFormatAndKeepsTheTransparency) {
    TKvIcon icon = testsupport::makeIcon({{32, 32, 32}});
    editor.SetIcon(&icon);
    {
        NextModal choose([](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmConvertFormat*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QButtonGroup*>("rgroupIconSize")->button(0)->setChecked(true);
            dialog->findChild<QButtonGroup*>("rgroupBitCount")->button(2)->setChecked(true);
            dialog->findChild<QPushButton*>("atOK")->click();
        });
        editor.findChild<QAbstractButton*>("sbtnConvert")->click();
    }
    ASSERT_EQ(icon.ImageCount(), 2);
    EXPECT_EQ(icon.Format(1), (ImageFormat{16, 16, 8}));
    EXPECT_EQ(listed(), (QStringList{caption({32, 32, 32}), caption({16, 16, 8})}));
    EXPECT_EQ(editor.CurrentImage(), 0);
    EXPECT_EQ(changed, 1);
    // The pattern's transparent top-left quarter stays transparent.
    const RgbaImage pixels = decoded(icon, 1);
    EXPECT_EQ(pixels.at(1, 1)[3], 0);
    EXPECT_EQ(pixels.at(12, 12)[3], 255);

    // Cancelled: nothing.
    {
        // Rejecting the dialog adds nothing and fires no callback.
        NextModal cancel([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        editor.ConvertFormat();
    }
    EXPECT_EQ(icon.ImageCount(), 2);
    EXPECT_EQ(changed, 1);
}

TEST_F(EditorFixture, SavingAnImageNamesTheFileAfterTheChosenOne) {
    // Entry 1, the 48 x 48 image at 8 bits, is the one saved throughout. Its size and colour count
    // (256 for 8 bits) are added to each file name as _48_48_256.
    TKvIcon icon = testsupport::makeIcon({{32, 32, 32}, {48, 48, 8}});
    icon.SetName("icon");
    editor.SetIcon(&icon);
    editor.FormatList()->setCurrentIndex(1);
    const std::filesystem::path out = dir.path() / "out";
    std::filesystem::create_directories(out);
    auto path = [&](const char* name) { return QString::fromStdString((out / name).string()); };
    // The image exporters write their extension in capitals, as the export dialog does.
    auto written = [&](const char* name) {
        for (const auto& entry : std::filesystem::directory_iterator(out))
            if (QString::fromStdString(entry.path().filename().string()).compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };

    // Kind 2 writes BMP, kind 4 PNG, kind 1 ICO and kind 3 JPG, as the menu action's data confirms
    // for JPG. The given base name gets the format suffix.
    ASSERT_TRUE(editor.SaveImageTo(2, path("page.bmp")));
    EXPECT_TRUE(written("page_48_48_256.bmp"));
    ASSERT_TRUE(editor.SaveImageTo(2, path("图标.bmp")));
    // For the second base name the expected file is Page1_48_48_256.bmp, not one built from that
    // name.
    EXPECT_TRUE(written("Page1_48_48_256.bmp"));
    ASSERT_TRUE(editor.SaveImageTo(4, path("page.png")));
    EXPECT_TRUE(written("page_48_48_256.png"));

    // An ICO file replaces the chosen one and holds that image alone.
    testsupport::writeFile(out / "page.ico", {'o', 'l', 'd'});
    // The three-byte file already at this path is overwritten in place: no page_1.ico appears.
    // Reading it back gives one icon holding only the 48 x 48 image at 8 bits. The icon in the
    // editor keeps both images and its name.
    ASSERT_TRUE(editor.SaveImageTo(1, path("page.ico")));
    TKvIconList read;
    int count = 0;
    ASSERT_TRUE(io.ImportFile(read, (out / "page.ico").string(), count));
    ASSERT_EQ(read.Count(), 1);
    ASSERT_EQ(read.Items(0).ImageCount(), 1);
    EXPECT_EQ(read.Items(0).Format(0), (ImageFormat{48, 48, 8}));
    EXPECT_FALSE(std::filesystem::exists(out / "page_1.ico"));
    EXPECT_EQ(icon.ImageCount(), 2);
    EXPECT_EQ(icon.Name(), "icon");

    // Through the menu and the save dialog.
    QString title;
    {
        // Records the save dialog's title, picks menu.jpg and accepts, so the chosen name gets the
        // same size suffix.
        NextModal save([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            dialog->selectFile(path("menu.jpg"));
            static_cast<QDialog*>(dialog)->accept();  // as the Save button does
        });
        QMenu* menu = editor.SaveAsMenu();
        QAction* jpg = menu->findChild<QAction*>("atTool_SaveJPG");
        ASSERT_NE(jpg, nullptr);
        // The JPG action carries kind 3, the same number SaveImageTo takes for JPG.
        EXPECT_EQ(jpg->data().toInt(), 3);
        EXPECT_EQ(jpg->text(), QStringLiteral("保存为JPG文件(&J)"));
        jpg->trigger();
    }
    EXPECT_EQ(title, QStringLiteral("保存图像页为文件"));
    EXPECT_TRUE(written("menu_48_48_256.jpg"));
    // Cancelled: nothing written.
    {
        NextModal cancel([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        // Rejecting the save dialog writes nothing.
        editor.SaveImageAs(2);
    }
    // Five files: the two BMPs, the PNG, page.ico and the JPG.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 5);
}

// The editor in the main window.
namespace {

// The harness supplies window, config, home and dir; the constructor opens the main window before
// each test.
struct EditorWindowFixture : ::testing::Test, testsupport::MainWindowHarness {
    EditorWindowFixture() { OpenWindow(); }

    // Icons of 1, 2 and 3 images.
    void openLibrary() {
        TKvIconList list;
        list.Add(std::make_unique<TKvIcon>(testsupport::makeIcon({{32, 32, 8}}, 0)));
        list.Add(std::make_unique<TKvIcon>(testsupport::makeIcon({{32, 32, 8}, {16, 16, 8}}, 1)));
        list.Add(std::make_unique<TKvIcon>(testsupport::makeIcon({{32, 32, 8}, {16, 16, 8}, {48, 48, 32}}, 2)));
        for (int i = 0; i < list.Count(); ++i) list.Items(i).SetName("icon" + std::to_string(i));
        TKvIcl icl;
        ASSERT_TRUE(icl.SaveToFile(dir.file("lib.icl"), list));
        ASSERT_TRUE(window->OpenDocument(QString::fromStdString(dir.file("lib.icl"))));
    }
    TGyIconList2& doc() { return window->Session().Document(); }
    // Clears every selection on the document, sets the given indices, then emits the grid's
    // SelectedChange and refreshes command states. The editor and the checked commands then
    // reflect the new selection.
    void select(const std::vector<int>& items) {
        for (int i = 0; i < doc().GetCount(); ++i) doc().SetSelected(i, false);
        for (int i : items) doc().SetSelected(i, true);
        emit window->MainGrid()->SelectedChange();
        window->UpdateCommands();
    }
    TfrmIconProp* editor() { return window->EditorPane(); }
};

// Collects the object names of plain entries in menu order, skipping separators and submenus.
std::vector<std::string> names(QMenu* menu) {
    std::vector<std::string> found;
    for (QAction* entry : menu->actions())
        if (!entry->isSeparator() && !entry->menu()) found.push_back(entry->objectName().toStdString());
    return found;
}

// Finds a menu-bar menu by its exact text, including the mnemonic; returns nullptr when none
// matches.
QMenu* menuTitled(QMainWindow* window, const QString& title) {
    for (QAction* entry : window->menuBar()->actions())
        if (entry->text() == title) return entry->menu();
    return nullptr;
}

}  // namespace

TEST_F(EditorWindowFixture, TheEditorFollowsTheSelectionOfTheMainGrid) {
    openLibrary();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->Icon(), nullptr);
    // Selecting one icon shows it: icon 2's three images fill the list. Two icons selected, or
    // none, leave the editor empty.
    select({2});
    EXPECT_EQ(editor()->Icon(), doc().GetIcon(2));
    EXPECT_EQ(editor()->FormatList()->count(), 3);
    editor()->FormatList()->setCurrentIndex(2);
    // The same icon again keeps the image chosen.
    select({2});
    EXPECT_EQ(editor()->FormatList()->currentIndex(), 2);
    select({1, 2});
    EXPECT_EQ(editor()->Icon(), nullptr);
    select({1});
    EXPECT_EQ(editor()->Icon(), doc().GetIcon(1));
    select({});
    EXPECT_EQ(editor()->Icon(), nullptr);

    // Deleting the icon shown, New and Open show nothing.
    select({0});
    {
        NextModal yes([](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click(); });
        // Deleting the shown icon empties the editor and leaves two icons.
        window->Command("atIcon_Delete")->trigger();
    }
    EXPECT_EQ(doc().GetCount(), 2);
    EXPECT_EQ(editor()->Icon(), nullptr);
    select({0});
    ASSERT_NE(editor()->Icon(), nullptr);
    {
        NextModal no([](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click(); });
        // The box that New opens is answered No. The document ends up empty and the editor shows
        // nothing.
        window->Command("atFile_New")->trigger();
    }
    EXPECT_EQ(doc().GetCount(), 0);
    EXPECT_EQ(editor()->Icon(), nullptr);
    openLibrary();
    select({1});
    ASSERT_NE(editor()->Icon(), nullptr);
    // Marks the icons unmodified before opening the second library; no modal handler is installed
    // for that open.
    window->Session().Icons().SetModified(false);
    TKvIconList other;
    other.Add(std::make_unique<TKvIcon>(testsupport::makeIcon({{16, 16, 4}})));
    other.Items(0).SetName("other");
    TKvIcl icl;
    ASSERT_TRUE(icl.SaveToFile(dir.file("other.icl"), other));
    ASSERT_TRUE(window->OpenDocument(QString::fromStdString(dir.file("other.icl"))));
    EXPECT_EQ(editor()->Icon(), nullptr);
}

TEST_F(EditorWindowFixture, EditorCommandsAndTheirPlaces) {
    openLibrary();
    struct State {
        std::vector<int> selection;
        bool properties, deleteFormat;
    } states[] = {{{}, false, false}, {{0}, true, false}, {{1}, true, true}, {{2}, true, true}, {{1, 2}, false, false}};
    for (const State& s : states) {
        select(s.selection);
        EXPECT_EQ(window->Command("atIcon_Properties")->isEnabled(), s.properties) << s.selection.size();
        EXPECT_EQ(window->Command("atIcon_DeleteFormat")->isEnabled(), s.deleteFormat) << s.selection.size();
    }
    QAction* properties = window->Command("atIcon_Properties");
    EXPECT_EQ(properties->text(), QStringLiteral("内建图标编辑器(&E)..."));
    EXPECT_EQ(properties->shortcut(), QKeySequence("Ctrl+P"));
    EXPECT_EQ(window->Command("atView_PreviewPane")->shortcut(), QKeySequence("Ctrl+Shift+P"));
    EXPECT_EQ(window->Command("atIcon_DeleteFormat")->text(), QStringLiteral("删除图像格式(&E)"));

    // The editor command shows the panes, with the editor on the selected icon.
    QWidget* pane = window->PreviewPane();
    window->Command("atView_NavPane")->trigger();
    window->UpdateCommands();
    EXPECT_FALSE(window->Command("atView_PreviewPane")->isEnabled());
    select({2});
    properties->trigger();
    window->UpdateCommands();
    EXPECT_TRUE(pane->isVisible());
    EXPECT_TRUE(window->Command("atView_PreviewPane")->isEnabled());
    EXPECT_TRUE(window->Command("atView_PreviewPane")->isChecked());
    EXPECT_EQ(editor()->Icon(), doc().GetIcon(2));

    // The toggle and the pane's close button.
    window->Command("atView_PreviewPane")->trigger();
    // The toggle hides the pane and unchecks itself. Triggering delete-format makes the pane
    // visible again, and its close button hides it.
    window->UpdateCommands();
    EXPECT_FALSE(pane->isVisible());
    EXPECT_FALSE(window->Command("atView_PreviewPane")->isChecked());
    window->Command("atIcon_DeleteFormat")->trigger();
    EXPECT_TRUE(pane->isVisible());
    pane->findChild<QAbstractButton*>("sbtncloseEditor")->click();
    EXPECT_FALSE(pane->isVisible());
    window->UpdateCommands();
    EXPECT_FALSE(window->Command("atView_PreviewPane")->isChecked());

    // Checks the Icons menu order: Properties first, Transparent second, delete-format straight
    // after Undelete and before SelectAll.
    QMenu* icons = menuTitled(window.get(), QStringLiteral("图标(&I)"));
    ASSERT_NE(icons, nullptr);
    const std::vector<std::string> iconEntries = names(icons);
    ASSERT_GE(iconEntries.size(), 2u);
    EXPECT_EQ(iconEntries[0], "atIcon_Properties");
    EXPECT_EQ(iconEntries[1], "atIcon_Transparent");
    // Returns the name's position, or the list's size when the name is absent.
    const auto at = [](const std::vector<std::string>& v, const char* n) {
        return std::find(v.begin(), v.end(), n) - v.begin();
    };
    EXPECT_EQ(at(iconEntries, "atIcon_DeleteFormat"), at(iconEntries, "atIcon_Undelete") + 1);
    EXPECT_LT(at(iconEntries, "atIcon_DeleteFormat"), at(iconEntries, "atIcon_SelectAll"));
    // In the View menu the preview-pane toggle comes straight after the navigation pane submenu.
    QMenu* view = menuTitled(window.get(), QStringLiteral("显示(&V)"));
    ASSERT_NE(view, nullptr);
    const QList<QAction*> viewEntries = view->actions();
    int navigation = -1, preview = -1;
    for (int i = 0; i < viewEntries.size(); ++i) {
        if (viewEntries[i]->menu() && viewEntries[i]->text() == QStringLiteral("导航面板")) navigation = i;
        if (viewEntries[i]->objectName() == "atView_PreviewPane") preview = i;
    }
    EXPECT_GE(navigation, 0);
    EXPECT_EQ(preview, navigation + 1);
}

TEST_F(EditorWindowFixture, ThePaneIsShownAtFirstAndRemembered) {
    // The pane is visible in a new window.
    EXPECT_TRUE(window->PreviewPane()->isVisible());
    window->UpdateCommands();
    EXPECT_TRUE(window->Command("atView_PreviewPane")->isChecked());
    // Closing with the pane hidden writes false under PreviewPane. A new window built on the same
    // settings then starts with it hidden and unchecked.
    window->Command("atView_PreviewPane")->trigger();
    window->close();
    EXPECT_FALSE(config->ReadBool("Glyphary_MainForm", "PreviewPane"));
    window = std::make_unique<TfrmMain>(*config, *home);
    window->show();
    EXPECT_FALSE(window->PreviewPane()->isVisible());
    window->UpdateCommands();
    EXPECT_FALSE(window->Command("atView_PreviewPane")->isChecked());
    // Hidden with the navigation pane, it keeps its own state.
    window->Command("atView_PreviewPane")->trigger();
    // Turning the pane on and then hiding the navigation pane stores true and false: the two panes
    // are saved under separate keys.
    window->Command("atView_NavPane")->trigger();
    window->close();
    EXPECT_TRUE(config->ReadBool("Glyphary_MainForm", "PreviewPane"));
    EXPECT_FALSE(config->ReadBool("Glyphary_MainForm", "NavigatePane"));
}

TEST_F(EditorWindowFixture, ChangesInTheEditorReachTheLibraryAndTheGrid) {
    openLibrary();
    select({1});
    // The freshly opened library starts unmodified.
    EXPECT_FALSE(window->Session().IsModified());

    // Transparency marks the library modified.
    QTest::mouseClick(editor()->Preview(), Qt::LeftButton, {}, QPoint(20, 20));
    // Making a pixel of icon 1's preview transparent marks the session modified right away. The
    // status bar label follows only after the idle update the wait allows.
    EXPECT_TRUE(window->Session().IsModified());
    QTest::qWait(200);  // an idle update
    bool marked = false;
    for (QLabel* label : window->statusBar()->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("已修改")) marked = true;
    EXPECT_TRUE(marked);

    // A format deleted: the grid and the status line follow.
    {
        NextModal yes([](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click(); });
        editor()->DeleteFormatAction()->trigger();
    }
    // Deleting one of icon 1's two formats leaves one. The editor keeps the same icon with one
    // entry, the status message shows the count of 1, and delete-format is disabled again.
    EXPECT_EQ(doc().GetIcon(1)->ImageCount(), 1);
    EXPECT_EQ(editor()->Icon(), doc().GetIcon(1));
    EXPECT_EQ(editor()->FormatList()->count(), 1);
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(QStringLiteral("格式(1)")));
    window->UpdateCommands();
    EXPECT_FALSE(window->Command("atIcon_DeleteFormat")->isEnabled());
}

TEST_F(EditorWindowFixture, TheGridsPopupOffersTheEditorEntries) {
    openLibrary();
    TKvImageListView2* grid = window->MainGrid();
    // A point on the picture or the name of icon 1.
    QPoint cell;
    // Walks diagonally from icon 1's origin in steps of 2, up to 98 pixels, until the hit falls on
    // that item outside ipCell.
    const QPoint origin = *grid->GetItemPos(1);
    for (int d = 0; d < 100 && cell.isNull(); d += 2) {
        const TKvItemHit hit = grid->ItemAtPos(origin.x() + d, origin.y() + d);
        if (hit.index == 1 && hit.part != ipCell) cell = origin + QPoint(d, d);
    }
    ASSERT_FALSE(cell.isNull());
    // Builds the grid's context menu for that point. Among its visible, non-separator entries the
    // editor's come first, and delete-format follows Undelete.
    QMenu* popup = window->PreparePopup(grid, cell);
    std::vector<std::string> shown;
    for (QAction* entry : popup->actions())
        if (entry->isVisible() && !entry->isSeparator()) shown.push_back(entry->objectName().toStdString());
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(shown[0], "atIcon_Properties");
    EXPECT_EQ(shown[1], "atIcon_Transparent");
    const auto undelete = std::find(shown.begin(), shown.end(), "atIcon_Undelete");
    ASSERT_NE(undelete, shown.end());
    EXPECT_EQ(*(undelete + 1), "atIcon_DeleteFormat");
}
