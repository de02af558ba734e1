// The image-to-icon dialog driven through its controls: zoom clicks and the labels, the fixed
// frame, the custom size dialog, the open dialog at the start and what the caller gets back.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "CustomSizeDialog.h"
#include "ImageToIconDialog.h"
#include "io/IconIO.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

// One icon I/O registry shared by every test, built and initialised by the lambda on first use.
TIconIO& registry() {
    static TIconIO io = [] {
        TIconIO r;
        r.Initialize("");
        return r;
    }();
    return io;
}

// An opaque picture whose every pixel tells where it is: red = x, green = y.
TBitmap positions(int width, int height) {
    // The uint8 casts wrap past 255, so x = 300 would read as 44. The tests read back only
    // coordinates below 256.
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.at(x, y);
            p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = 7, p[3] = 255;
        }
    TBitmap bitmap(width, height, 32);
    bitmap.Assign(image);
    return bitmap;
}

// Runs `act` on the modal window of type T once it is up (and `ready`); modal loops start
// after the call that opens them, so the window is looked for from a timer, for at most 5 s.
template <typename T>
void whenModal(std::function<void(T*)> act, std::function<bool(T*)> ready = {}) {
    // The timer is created on the heap and deletes itself once done, so the caller returns at once
    // and the modal call that follows can start its loop. Each 5 ms tick looks for the window;
    // after 1000 ticks, about 5 s, the test fails instead of waiting forever.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act, ready, ticks = 0]() mutable {
        T* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        // The optional ready check lets a caller wait until the window's contents are loaded, not
        // just until it is shown.
        const bool up = modal && (!ready || ready(modal));
        if (!up && ++ticks < 1000) return;
        timer->stop();
        timer->deleteLater();
        if (up)
            act(modal);
        else
            ADD_FAILURE() << "the awaited window did not come up";
    });
    timer->start();
}

// Closes the next message box, keeping its text.
void answerMessage(QString& text) {
    // Each call handles one box, so arm it again before each action that raises a message. `text`
    // is captured by reference and must outlive the box.
    whenModal<QMessageBox>([&text](QMessageBox* box) {
        text = box->text();
        box->accept();
    });
}

template <typename T>
T* child(QWidget* parent, const char* name) {
    // A missing child is reported as a failure, but null is still returned.
    T* found = parent->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QString label(QWidget* dialog, const char* name) { return child<QLabel>(dialog, name)->text(); }

// Matches on the caption among every button inside the named group.
QAbstractButton* radio(QWidget* dialog, const char* group, const QString& caption) {
    for (QAbstractButton* b : child<QWidget>(dialog, group)->findChildren<QAbstractButton*>())
        if (b->text() == caption) return b;
    ADD_FAILURE() << "no entry " << caption.toStdString();
    return nullptr;
}

}  // namespace

TEST(ImageToIconDialog, TwoZoomClicksOn256Give400At156Percent) {
    TfrmGraph dialog(nullptr, registry());
    EXPECT_EQ(label(&dialog, "lbImageSize"), "图像大小: none");
    dialog.LoadBitmap(positions(256, 256));
    EXPECT_EQ(label(&dialog, "lbSource"), "文件名: 无");
    QWidget* view = child<QWidget>(&dialog, "imageMain");
    // Two clicks zoom in twice: 256 to 400 pixels is 400 / 256 = 1.5625, shown rounded as 156%.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(view->size(), QSize(400, 400));
    EXPECT_EQ(label(&dialog, "lbImageSize"), "图像大小: 400 X 400");
    EXPECT_EQ(label(&dialog, "lbScaling"), "缩放比例: 156%");
    // Zooming out and clicking once more lands on 125%.
    child<QAbstractButton>(&dialog, "tbtnZoomOut")->click();
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(label(&dialog, "lbScaling"), "缩放比例: 125%");
}

TEST(ImageToIconDialog, ReleasingTheFixedFrameAt100Selects52To100AndEnablesOk) {
    TfrmGraph dialog(nullptr, registry());
    dialog.LoadBitmap(positions(200, 200));
    QWidget* ok = child<QWidget>(&dialog, "atOK");
    // OK stays disabled until some part of the picture is selected.
    EXPECT_FALSE(ok->isEnabled()) << "nothing selected yet";
    child<QAbstractButton>(&dialog, "tbtnFMarquee")->click();
    radio(&dialog, "rgroupIconSize", "48 X 48")->click();
    EXPECT_EQ(label(&dialog, "lbSelectSize"), "选取框大小: 48 X 48");
    QWidget* view = child<QWidget>(&dialog, "imageMain");
    // The fixed 48 frame released at (100, 100) ends at that point, so it spans 52 to 99 (100 - 48
    // = 52). Because positions() stores x in red and y in green, the picked pixels read back those
    // coordinates.
    QTest::mouseMove(view, QPoint(100, 100));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(100, 100));
    const RgbaImage& selection = dialog.Converter().Selection();
    ASSERT_EQ(selection.width, 48);
    EXPECT_EQ(selection.at(0, 0)[0], 52);
    EXPECT_EQ(selection.at(0, 0)[1], 52);
    EXPECT_EQ(selection.at(47, 47)[0], 99);
    EXPECT_TRUE(ok->isEnabled());
    // The preview takes the chosen icon size, not the picture's size.
    EXPECT_EQ(child<QWidget>(&dialog, "imagePreview")->size(), QSize(48, 48));
}

TEST(ImageToIconDialog, CustomSizeKeepsItsValueOnCancelAndRefusesSizesOutOfRange) {
    TfrmGraph dialog(nullptr, registry());
    QAbstractButton* custom = radio(&dialog, "rgroupIconSize", "自定义");
    QWidget* preview = child<QWidget>(&dialog, "imagePreview");

    // Cancelled: the remembered 32 x 32.
    whenModal<TfrmCustomSize>([](TfrmCustomSize* sizes) { sizes->reject(); });
    // Cancelling the first ask keeps the remembered 32 x 32.
    custom->click();
    EXPECT_EQ(preview->size(), QSize(32, 32));

    // 15 x 32 and 257 x 32 are refused and the dialog stays; 256 x 16 is taken.
    QStringList messages;
    bool stayedOpen = true;
    whenModal<TfrmCustomSize>([&](TfrmCustomSize* sizes) {
        EXPECT_EQ(child<QSpinBox>(sizes, "seditWidth")->value(), 32);
        // 15 and 257 lie just outside the accepted 16 to 256. Each OK raises a message, answered
        // by a freshly armed answerMessage, and the size dialog must stay open.
        for (int width : {15, 257}) {
            child<QSpinBox>(sizes, "seditWidth")->setValue(width);
            QString message;
            answerMessage(message);
            child<QAbstractButton>(sizes, "btnOK")->click();
            messages << message;
            stayedOpen = stayedOpen && sizes->isVisible();
        }
        child<QSpinBox>(sizes, "seditWidth")->setValue(256);
        child<QSpinBox>(sizes, "seditHeight")->setValue(16);
        child<QAbstractButton>(sizes, "btnOK")->click();
    });
    custom->click();
    EXPECT_EQ(messages, QStringList({"无效的图标大小", "无效的图标大小"}));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(preview->size(), QSize(256, 16));

    // The next ask starts from the size last confirmed; a cancel keeps it.
    int shownWidth = 0;
    whenModal<TfrmCustomSize>([&](TfrmCustomSize* sizes) {
        shownWidth = child<QSpinBox>(sizes, "seditWidth")->value();
        sizes->reject();
    });
    // Choosing 16 x 16 first shows the custom dialog starts from the last confirmed custom size.
    // Cancelling then restores 256 x 16 rather than 16 x 16.
    radio(&dialog, "rgroupIconSize", "16 X 16")->click();
    custom->click();
    EXPECT_EQ(shownWidth, 256);
    EXPECT_EQ(preview->size(), QSize(256, 16));

    radio(&dialog, "rgroupIconSize", "256 X 256")->click();
    EXPECT_EQ(preview->size(), QSize(256, 256));
}

TEST(ImageToIconDialog, WithoutAPictureTheOpenDialogComesFirst) {
    testsupport::TempDir dir;
    struct Case {
        const char* what;
        std::vector<QStringList> chosen;  // what the open dialog gives, in turn
        bool result;
        int filesBack;
    };
    const QString a = QString::fromStdString(dir.file("a.png")), b = QString::fromStdString(dir.file("b.png")),
                  c = QString::fromStdString(dir.file("c.png"));
    // Each case lists what successive opens return, and an empty list is a cancel. Several files
    // are not converted; they are handed back in result.Files.
    for (const Case& test : {Case{"cancelled: nothing is made", {{}}, false, 0},
                             Case{"three files go back to the caller", {{a, b, c}}, true, 3}}) {
        std::size_t asked = 0;
        TImageToIconHooks hooks;
        hooks.ChooseFiles = [&](QWidget*, const QString& filter) {
            EXPECT_TRUE(filter.startsWith("所有支持的文件 (")) << filter.toStdString();
            // The filter offers pictures only, so ICO files must not appear in it.
            EXPECT_FALSE(filter.contains("*.ico")) << "icon files are not pictures here";
            return test.chosen.at(asked++);
        };
        TImageToIconResult result;
        EXPECT_EQ(AskImageToIcon(nullptr, registry(), QString(), TBitmap(), result, hooks), test.result) << test.what;
        EXPECT_EQ(result.Files.size(), test.filesBack) << test.what;
        // Exactly one ask per entry in `chosen`, no more.
        EXPECT_EQ(asked, test.chosen.size()) << test.what;
    }
}

TEST(ImageToIconDialog, AFileThatFailsIsToldAndAskedAgainThenThePictureIsConverted) {
    testsupport::TempDir dir;
    // A file that starts like a bitmap but stops after three bytes, so reading it must fail.
    testsupport::writeFile(dir.file("broken.bmp"), {'B', 'M', 0});
    // An icon file with three images, which the dialog lists as three pages.
    testsupport::writeFile(dir.file("three.ico"),
                           testsupport::icoFile({testsupport::iconBlock(16, 16, 32), testsupport::iconBlock(32, 32, 32),
                                                 testsupport::iconBlock(48, 48, 32)}));
    std::vector<QStringList> chosen = {{QString::fromStdString(dir.file("broken.bmp"))},
                                       {QString::fromStdString(dir.file("three.ico"))}};
    std::size_t asked = 0;
    TImageToIconHooks hooks;
    hooks.ChooseFiles = [&](QWidget*, const QString&) { return chosen.at(asked++); };

    QString error;
    // Armed before the call, because the error box comes up inside AskImageToIcon's own modal
    // loop.
    answerMessage(error);
    // Once the picture is in: page 2, all of it, 48 x 48 at 8 bits, a pixel made transparent.
    whenModal<TfrmGraph>(
        [](TfrmGraph* graph) {
            auto* combPage = child<QComboBox>(graph, "combPage");
            EXPECT_EQ(combPage->count(), 3);
            combPage->setCurrentIndex(2);
            // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so
            // the signal is emitted here to make the dialog switch page.
            emit combPage->activated(2);
            EXPECT_EQ(graph->Converter().Page(), 2);
            child<QAction>(graph, "atAll")->trigger();
            radio(graph, "rgroupIconSize", "48 X 48")->click();
            radio(graph, "rgroupBitCount", "256色 (8bpp)")->click();
            // Clicking the preview at (3, 4) picks the transparent point, which comes back as
            // result.X and result.Y.
            QTest::mouseClick(child<QWidget>(graph, "imagePreview"), Qt::LeftButton, {}, QPoint(3, 4));
            EXPECT_TRUE(child<QLineEdit>(graph, "editTrap")->text().isEmpty());
            child<QAbstractButton>(graph, "atOK")->click();
        },
        [](TfrmGraph* graph) { return !graph->Converter().Empty(); });

    TImageToIconResult result;
    ASSERT_TRUE(AskImageToIcon(nullptr, registry(), QString(), TBitmap(), result, hooks));
    EXPECT_EQ(asked, 2u);
    EXPECT_FALSE(error.isEmpty()) << "the broken file is not passed over in silence";
    EXPECT_EQ(result.Bitmap.Width(), 48);
    EXPECT_EQ(result.Bitmap.BitCount(), 8);
    EXPECT_TRUE(result.Transparent);
    EXPECT_EQ(result.X, 3);
    EXPECT_EQ(result.Y, 4);
    // SourceFile is the second, readable file. Files is empty because one picture was converted
    // rather than a list handed back.
    EXPECT_EQ(result.SourceFile, dir.file("three.ico"));
    EXPECT_TRUE(result.Files.isEmpty());
}

TEST(ImageToIconDialog, AFileNamedAtTheStartThatCannotBeReadEndsTheDialogWithItsReason) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("broken.bmp"), {'B', 'M', 0});
    QString error;
    answerMessage(error);
    TImageToIconResult result;
    // A file given at the start that cannot be read ends the dialog with false, after a message
    // giving the reason.
    EXPECT_FALSE(
        AskImageToIcon(nullptr, registry(), QString::fromStdString(dir.file("broken.bmp")), TBitmap(), result));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ImageToIconDialog, APictureOnTheClipboardBecomesTheSource) {
    // Starting with an empty clipboard makes the paste action begin disabled; it is cleared again
    // at the end so later tests also start empty.
    QApplication::clipboard()->clear();
    TfrmGraph dialog(nullptr, registry());
    QAction* paste = child<QAction>(&dialog, "atClipboard");
    EXPECT_FALSE(paste->isEnabled()) << "nothing to paste";
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QApplication::clipboard()->setImage(image);
    // Putting an image on the clipboard must enable paste without any further call.
    ASSERT_TRUE(paste->isEnabled());
    paste->trigger();
    EXPECT_EQ(label(&dialog, "lbImageSize"), "图像大小: 30 X 20");
    EXPECT_EQ(label(&dialog, "lbSource"), "文件名: 无");
    // Red channel of a pixel from the pasted all-red picture.
    EXPECT_EQ(dialog.Converter().Working().at(5, 5)[0], 255);
    QApplication::clipboard()->clear();
}

TEST(ImageToIconDialog, ACaptureReplacesThePictureAndAFailedOneKeepsIt) {
    struct Case {
        const char* what;
        bool captured;
        std::string error;
        int widthAfter;
        bool message;
    };
    // widthAfter is 70 only when the capture succeeds; otherwise the loaded 20 x 20 picture stays.
    // A message appears only when the hook reports an error, and its text is that error.
    for (const Case& test : {Case{"captured", true, "", 70, false}, Case{"cancelled", false, "", 20, false},
                             Case{"failed", false, "无法捕获屏幕", 20, true}}) {
        TImageToIconHooks hooks;
        // The hook stands in for the capture: it fills the picture only on success and always
        // passes back the case's error text.
        hooks.Capture = [&test](QWidget*, TBitmap& picture, std::string& error) {
            if (test.captured) picture = positions(70, 40);
            error = test.error;
            return test.captured;
        };
        TfrmGraph dialog(nullptr, registry(), hooks);
        dialog.LoadBitmap(positions(20, 20));
        QString message;
        // Armed only in the failing case, so elsewhere no box is expected and `message` stays
        // empty.
        if (test.message) answerMessage(message);
        auto* capture = child<QAbstractButton>(&dialog, "btnScnCap");
        ASSERT_TRUE(capture->isEnabled()) << test.what;
        capture->click();
        EXPECT_EQ(dialog.Converter().Working().width, test.widthAfter) << test.what;
        EXPECT_EQ(message.toStdString(), test.error) << test.what;
    }
}
