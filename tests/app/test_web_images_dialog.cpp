// The web picture dialog driven through its controls: the filters, delete and select all,
// icons made of the pictures shown, the close-after choice and what the caller gets back.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <filesystem>

#include "ImageFileListView.h"
#include "NextModal.h"
#include "WebImagesDialog.h"
#include "core/IconList.h"
#include "library/Config.h"
#include "support/TestSupport.h"

using namespace glyphary;
using testsupport::NextModal;

namespace {

// Joins the name onto the generated/samples folder of the test corpus and returns it as a string,
// the form TKvImageFileList::Add is given here.
std::string sample(const std::string& name) { return (testsupport::corpusDir() / "generated/samples" / name).string(); }

// Five pictures of the corpus, 64 × 48 each: two PNG, one JPG, one BMP, an animated GIF.
class WebImagesDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // The order sets the indexes the tests rely on: 0 png_24, 1 jpg24_im, 2 png_32, 3 bmp24_im
        // and 4 the animated GIF.
        for (const char* name : {"png_24.png", "jpg24_im.jpg", "png_32.png", "bmp24_im.bmp", "gif_anim3_im.gif"})
            ASSERT_TRUE(files.Add(sample(name), name)) << name << ": " << files.LastError();
    }

    // Picks the item by its text and then emits activated by hand, because Qt emits activated only
    // for a user's choice and not for setCurrentIndex.
    static void choose(QComboBox* box, const QString& text) {
        const int index = box->findText(text);
        // findText gives -1 for a missing text, so a misspelt choice stops the helper here instead
        // of picking nothing.
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // Clicks the cell of shown item `index` (five cells fit on a row of the default size).
    static void clickItem(TKvImageListView* view, int index, Qt::KeyboardModifiers keys = {}) {
        // The position tests false when the index has no cell; the click lands 60 pixels right and
        // down from the cell's top-left corner.
        const auto pos = view->GetItemPos(index);
        ASSERT_TRUE(pos) << index;
        QTest::mouseClick(view, Qt::LeftButton, keys, *pos + QPoint(60, 60));
    }

    // The dialog filters, selects and deletes in this list directly, so the tests check the list
    // rather than the view.
    TKvImageFileList files;
    // The icon list that creating appends to; gtest builds a new fixture for each test, so each
    // test starts with a fresh one.
    TKvIconList target;
};

}  // namespace

TEST_F(WebImagesDialog, FiltersShowTheChosenFormatAndSizeClass) {
    // A GIF filter is set before the dialog is built; the count of 5 below shows that opening the
    // dialog clears it.
    files.ApplyFilter(true, "GIF", 0, 0);  // a filter left by the last dialog goes
    TfrmImpWebPage dialog(nullptr, files, target, true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("生成图标"));
    EXPECT_EQ(files.Count(), 5);
    // Each row picks a format and then a size class, and gives how many pictures stay shown; all
    // five 64×48 pictures fall in the 小 class, so rows with 中 or 大 show 0.
    struct Case {
        const char* type;
        const char* size;
        int shown;
    } cases[] = {
        {"PNG", "所有尺寸", 2}, {"JPG", "小", 1}, {"所有格式", "小", 5},
        {"所有格式", "中", 0},  {"BMP", "大", 0}, {"所有格式", "所有尺寸", 5},
    };
    // The rows run in order on one dialog, and each row sets both boxes, so no row depends on the
    // one before.
    for (const Case& c : cases) {
        choose(dialog.TypeBox(), QString::fromUtf8(c.type));
        choose(dialog.SizeBox(), QString::fromUtf8(c.size));
        EXPECT_EQ(files.Count(), c.shown) << c.type << " " << c.size;
        // The filter counts as on exactly when either box is past its first item, which is the all
        // choice in both boxes.
        EXPECT_EQ(files.FilterOn(), dialog.TypeBox()->currentIndex() > 0 || dialog.SizeBox()->currentIndex() > 0);
        // Creating is offered only while at least one picture is shown.
        EXPECT_EQ(dialog.ExtractAction()->isEnabled(), c.shown > 0) << c.type << " " << c.size;
    }
}

TEST_F(WebImagesDialog, DeleteRemovesTheSelectedPicturesAndSelectAllSelectsEvery) {
    TfrmImpWebPage dialog(nullptr, files, target, true);
    dialog.resize(800, 600);
    dialog.show();
    // Mouse clicks need a mapped window, so the test waits until the dialog is exposed before
    // clicking.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_FALSE(dialog.DeleteAction()->isEnabled());
    // A plain click selects item 1 (the JPG) and a Ctrl click adds item 3 (the BMP), so two items
    // are selected.
    clickItem(dialog.View(), 1);
    clickItem(dialog.View(), 3, Qt::ControlModifier);
    EXPECT_EQ(files.SelectedCount(), 2);
    ASSERT_TRUE(dialog.DeleteAction()->isEnabled());
    dialog.DeleteAction()->trigger();
    // Deleting takes the selected entries out of the list itself and keeps the rest in their
    // order.
    ASSERT_EQ(files.Count(), 3);
    EXPECT_EQ(files.Items(0).Name, "png_24.png");
    EXPECT_EQ(files.Items(1).Name, "png_32.png");
    EXPECT_EQ(files.Items(2).Name, "gif_anim3_im.gif");
    // Nothing is selected after the delete, so the delete action turns off again.
    EXPECT_FALSE(dialog.DeleteAction()->isEnabled());

    // Select all takes the three that remain; deleting them empties the list, and that also turns
    // off creating.
    dialog.SelectAllAction()->trigger();
    EXPECT_EQ(files.SelectedCount(), 3);
    dialog.DeleteAction()->trigger();
    EXPECT_EQ(files.Count(), 0);
    EXPECT_FALSE(dialog.ExtractAction()->isEnabled());
}

TEST_F(WebImagesDialog, ClicksBesideTheItemsSelectNothing) {
    TfrmImpWebPage dialog(nullptr, files, target, true);
    // At 500 pixels the five pictures sit three on the first row and two on the second, so the
    // third cell of the second row is empty.
    dialog.resize(500, 600);  // three full columns of 138 pixels
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    TKvImageListView* view = dialog.View();
    clickItem(view, 0);
    // Ctrl on the empty cell after the last picture changes nothing.
    QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, QPoint(2 * 138 + 60, 141 + 60));
    // The Ctrl click at (2·138+60, 141+60) = (336, 201) fell in that empty cell and kept the one
    // selection made by the first click.
    EXPECT_EQ(files.SelectedCount(), 1);
    // Right of the last full column: no picture.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(3 * 138 + 5, 60));
    // A plain click at x 419, past 3 × 138 = 414, hits no item, so it clears both the selection
    // and the current item, which becomes -1.
    EXPECT_EQ(files.SelectedCount(), 0);
    EXPECT_EQ(view->CurrentSelected(), -1);
}

TEST_F(WebImagesDialog, AnimatedPicturesInViewMoveToTheirNextFrame) {
    TfrmImpWebPage dialog(nullptr, files, target, true);
    dialog.resize(800, 600);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Once a picture with frames is in view, animation is on with a 300 ms step.
    EXPECT_TRUE(dialog.View()->IsAnimate());
    EXPECT_EQ(dialog.View()->AnimateInterval(), 300);
    std::vector<int> frames;
    // Records the GIF's frame before each step: from 0 the steps give 1, 2 and then wrap back to
    // 0.
    for (int step = 0; step < 4; ++step) {
        frames.push_back(files.FrameIndex(4));
        // The test calls the step directly instead of waiting for the timer, so the frames it
        // records do not depend on timing.
        dialog.View()->AnimateStep();
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(files.FrameIndex(0), 0);  // a still picture stays
}

TEST_F(WebImagesDialog, CreatingMakesOneIconPerShownPictureAndReportsTheCloseChoice) {
    // One icon is already held, so the test can see that creating appends after it rather than
    // replacing it.
    target.Add(std::make_unique<TKvIcon>());
    // closeAfter starts true so that the false read afterwards can only come from the dialog.
    bool closeAfter = true, ok = false;
    // The callback is handed the modal window that ShowWebImages opens, and it drives the dialog
    // from there while that call waits.
    NextModal act([&](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmImpWebPage*>(modal);
        ASSERT_TRUE(dialog);
        // The box starts from the closeAfter value passed in; the cancel test checks the unchecked
        // case.
        EXPECT_TRUE(dialog->CloseBox()->isChecked());
        dialog->CloseBox()->setChecked(false);
        choose(dialog->TypeBox(), QStringLiteral("PNG"));
        // Creating with only the PNG filter shown should make two icons, from png_24 and png_32 in
        // list order.
        dialog->ExtractAction()->trigger();
    });
    // ok reports that creating ran, and closeAfter comes back holding the box's final state.
    ok = ShowWebImages(nullptr, files, target, closeAfter);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(closeAfter);
    ASSERT_EQ(target.Count(), 3);  // the icon held before and one per PNG picture
    EXPECT_EQ(target.Items(1).Name(), "png_24.png");
    EXPECT_EQ(target.Items(2).Name(), "png_32.png");
}

TEST_F(WebImagesDialog, CancelAppendsNothing) {
    bool closeAfter = false;
    NextModal act([&](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmImpWebPage*>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_FALSE(dialog->CloseBox()->isChecked());
        // Rejecting closes the dialog without creating anything, so the call returns false and
        // target keeps its zero icons.
        dialog->reject();
    });
    EXPECT_FALSE(ShowWebImages(nullptr, files, target, closeAfter));
    EXPECT_EQ(target.Count(), 0);
}

TEST_F(WebImagesDialog, PicturesGoneFromDiskGiveTheNoIconMessage) {
    testsupport::TempDir dir;
    const std::string copy = dir.file("copy.png");
    std::filesystem::copy_file(sample("png_24.png"), copy);
    TKvImageFileList gone;
    // Add reads the copy while it exists; removing the file afterwards leaves an entry with no
    // file to make an icon from.
    ASSERT_TRUE(gone.Add(copy, "copy"));
    std::filesystem::remove(copy);
    TfrmImpWebPage dialog(nullptr, gone, target, true);
    QString text;
    // Closes the message box that creating shows and stores its text in text.
    NextModal answer(testsupport::closeMessageBox(&text), &dialog);
    dialog.ExtractAction()->trigger();
    EXPECT_EQ(text, QStringLiteral("没有发现任何图标"));
    // The dialog still ends as accepted even though no icon was made, and nothing is appended.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(target.Count(), 0);
}

TEST_F(WebImagesDialog, TheCloseChoiceIsKeptInTheSettings) {
    testsupport::TempDir dir;
    // The settings file sits in a fresh temporary folder, so the choice is read and written there
    // alone.
    TConfig config{dir.file("settings.ini")};
    // Before the dialog has written anything, the close choice reads as true.
    EXPECT_TRUE(config.ReadBool("ImportWeb", "CloseAfterExtract"));
    bool closeAfter = true;
    NextModal act([&](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmImpWebPage*>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->CloseBox()->isChecked());
        dialog->CloseBox()->setChecked(false);
        dialog->reject();
    });
    // This overload takes the settings; the unchecked box is stored even though the dialog was
    // cancelled.
    EXPECT_FALSE(ShowWebImages(nullptr, config, files, target, closeAfter));
    EXPECT_FALSE(config.ReadBool("ImportWeb", "CloseAfterExtract"));
}
