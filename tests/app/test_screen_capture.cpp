// The capture dialog's controls, and the capture steps over a screen of our own: the picks are
// driven with the mouse the way a user drives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <functional>

#include "CapturePickForms.h"
#include "ScreenCapture.h"
#include "ScreenSource.h"

using namespace glyphary;

// Each row sets the size list first and then clicks the type's radio button, so the states checked
// are those after the click: only type 3 enables the size group and the list, and only type 3 with
// entry 8 also enables the custom width, height and their label.
TEST(CaptureDialog, TheIconSizeControlsFollowTheTypeAndTheSizeEntry) {
    TfrmCapture dialog;
    auto* combo = dialog.findChild<QComboBox*>("combIconSize");
    auto* width = dialog.findChild<QSpinBox*>("editWidth");
    auto* height = dialog.findChild<QSpinBox*>("editHeight");
    ASSERT_TRUE(combo && width && height);
    // A fresh dialog starts on type 0 with the list on "32 X 32", and the custom width accepts 8
    // to 128.
    EXPECT_EQ(dialog.CaptureType(), 0);
    EXPECT_EQ(combo->currentText(), "32 X 32");
    EXPECT_EQ(width->minimum(), 8);
    EXPECT_EQ(width->maximum(), 128);

    // Each row: type, size entry, then whether the group, the list and the custom edits are on.
    struct Row {
        int type, entry;
        bool group, list, custom;
    };
    const Row rows[] = {
        {0, 2, false, false, false}, {1, 8, false, false, false}, {2, 8, false, false, false},
        {3, 2, true, true, false},   {3, 8, true, true, true},    {0, 8, false, false, false},
    };
    for (const Row& r : rows) {
        combo->setCurrentIndex(r.entry);
        dialog.findChild<QRadioButton*>(QStringLiteral("rgroupStyle%1").arg(r.type))->click();
        EXPECT_EQ(dialog.CaptureType(), r.type);
        EXPECT_EQ(dialog.findChild<QGroupBox*>("rgroupIconSize")->isEnabled(), r.group) << r.type << "/" << r.entry;
        EXPECT_EQ(combo->isEnabled(), r.list) << r.type << "/" << r.entry;
        for (QWidget* w : {static_cast<QWidget*>(width), static_cast<QWidget*>(height),
                           static_cast<QWidget*>(dialog.findChild<QLabel*>("lbIconSize"))})
            EXPECT_EQ(w->isEnabled(), r.custom) << r.type << "/" << r.entry << " " << w->objectName().toStdString();
    }

    // Entry 3 gives a fixed 48 by 48, while entry 8 takes width and height from the spin boxes, so
    // 20 by 100 shows the two need not match.
    combo->setCurrentIndex(3);
    EXPECT_EQ(dialog.IconSize(), (TIconCaptureSize{48, 48}));
    combo->setCurrentIndex(8);
    width->setValue(20);
    height->setValue(100);
    EXPECT_EQ(dialog.IconSize(), (TIconCaptureSize{20, 100}));
}

namespace {

// A screen of the primary screen's size whose every pixel tells where it is, with windows
// of our choosing.
class FakeScreen : public TScreenSource {
public:
    // Every pixel holds Colour(x, y), so any cut-out can be checked against the coordinates it
    // came from.
    QImage screen;
    // The root window covers the whole screen; tests add children to give the window pick
    // something to hover and click.
    TScreenWindow windows;
    // Counts Snapshot calls, so a test can tell how many picks started and whether a pick was
    // skipped altogether.
    int snapshots = 0;
    // Runs inside Snapshot before the picture is handed back, so a test can look at the program's
    // windows at the moment of capture.
    std::function<void()> onSnapshot = [] {};

    FakeScreen() {
        const QSize size = QGuiApplication::primaryScreen()->geometry().size();
        screen = QImage(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) screen.setPixel(x, y, Colour(x, y));
        windows = TScreenWindow{1, {0, 0, size.width(), size.height()}, {}};
    }
    // Red and green hold x and y modulo 256, and blue holds which 256-pixel block they fall in.
    // For example, (300, 40) gives qRgb(44, 40, 16). Colours stay distinct on screens under 4096
    // pixels each way.
    static QRgb Colour(int x, int y) { return qRgb(x % 256, y % 256, x / 256 * 16 + y / 256); }

    // Always succeeds with the whole screen; the counter and the hook run first.
    bool Snapshot(QImage& picture, QString&) override {
        ++snapshots;
        onSnapshot();
        picture = screen;
        return true;
    }
    // Uses the program's own CutOut, so whatever it does at the screen's edges is what the tests
    // see.
    bool Grab(const TCaptureRect& rect, QImage& picture, QString&) override {
        picture = CutOut(screen, rect);
        return true;
    }
    TScreenWindow Windows() override { return windows; }
};

// What the user does on each pick form, in order: the form's name and the steps on it.
class PickScript {
public:
    using Steps = std::function<void(QWidget*)>;
    // Polls every 5 ms, which happens only while an event loop runs, such as the modal pick forms
    // that Run opens.
    PickScript(std::initializer_list<std::pair<const char*, Steps>> picks) : picks_(picks) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(5);
    }
    bool Done() const { return picks_.empty(); }

private:
    // Acts on the first visible top-level widget whose object name matches the front pick, with at
    // most one pick per tick. The pick is popped before its steps run, so a form that reopens
    // waits for the next tick instead of repeating it.
    void Poll() {
        if (picks_.empty()) return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == picks_.front().first) {
                const Steps steps = picks_.front().second;
                picks_.pop_front();
                steps(w);
                return;
            }
    }
    // Picks are kept in the order the forms should appear; a name repeats once for each opening of
    // that form.
    std::deque<std::pair<const char*, Steps>> picks_;
    QTimer timer_;
};

// Presses, moves through the midpoint, and then releases, all in form coordinates, so the form
// sees a drag in progress and not just a press and release.
PickScript::Steps drag(QPoint from, QPoint to) {
    return [=](QWidget* form) {
        QTest::mousePress(form, Qt::LeftButton, {}, from);
        QTest::mouseMove(form, (from + to) / 2);
        QTest::mouseMove(form, to);
        QTest::mouseRelease(form, Qt::LeftButton, {}, to);
    };
}

// The move comes before the click, so a form that follows the pointer sees it at that spot first.
PickScript::Steps moveAndClick(QPoint at) {
    return [=](QWidget* form) {
        QTest::mouseMove(form, at);
        QTest::mouseClick(form, Qt::LeftButton, {}, at);
    };
}

// Members are built in declaration order, so screen exists before capture takes it, and the
// callback collects each message the user would be shown.
struct CaptureTest : ::testing::Test {
    FakeScreen screen;
    QStringList messages;
    TScreenCapture capture{screen, 0, [this](const QString& text) { messages << text; }};
    QImage picture;
    QString error;

    // The picture shows the screen's pixels of `rect`.
    void expectCutOut(const QRect& rect) {
        // Asserted first, because the pixel checks below would read outside a smaller picture.
        ASSERT_EQ(picture.size(), rect.size());
        // Checks the top-left corner, the bottom-right corner and a point on the second row, each
        // against the screen colour at the rect's offset.
        for (const QPoint p : {QPoint(0, 0), QPoint(rect.width() - 1, rect.height() - 1), QPoint(rect.width() / 2, 1)})
            EXPECT_EQ(picture.pixel(p), FakeScreen::Colour(rect.x() + p.x(), rect.y() + p.y()))
                << p.x() << "," << p.y();
    }
};

}  // namespace

// Type 0 needs no pick: one snapshot, taken whole.
TEST_F(CaptureTest, TheDesktopIsTheWholeScreen) {
    ASSERT_TRUE(capture.Run(0, std::nullopt, picture, error));
    expectCutOut(screen.screen.rect());
    EXPECT_EQ(screen.snapshots, 1);
}

TEST_F(CaptureTest, TheProgramsWindowsLeaveTheScreenAndADialogWaitingForItsAnswerKeepsWaiting) {
    QDialog dialog;  // as a dialog that starts a capture of its own
    bool shownWhileCapturing = true;
    // Records whether the dialog's native window is visible at the snapshot; the starting value
    // true makes the test fail if no snapshot happens.
    screen.onSnapshot = [&] { shownWhileCapturing = dialog.windowHandle()->isVisible(); };
    // Runs the capture from inside the dialog's own exec loop.
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(capture.Run(0, std::nullopt, picture, error));
        EXPECT_TRUE(dialog.isVisible());
        // Answered only later: a dialog whose wait ended with the capture would not be asked.
        QTimer::singleShot(0, &dialog, &QDialog::accept);
    });
    // Accepted only if exec outlived the capture's waiting and received the later accept.
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_FALSE(shownWhileCapturing);
}

TEST_F(CaptureTest, ARegionDraggedUpAndLeftIsRefusedAndPickedAgain) {
    // The first drag goes up and left, from (300,200) to (100,50), and is refused with one
    // message. The second, from (10,20) to (50,60), gives 40 by 40 at (10,20).
    PickScript script{{"TForm2", drag({300, 200}, {100, 50})}, {"TForm2", drag({10, 20}, {50, 60})}};
    ASSERT_TRUE(capture.Run(1, std::nullopt, picture, error));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(messages, QStringList{"Error selecting rectangle, try again!"});
    EXPECT_EQ(screen.snapshots, 2);  // the second pick starts over, on a new snapshot
    expectCutOut(QRect(10, 20, 40, 40));
}

TEST_F(CaptureTest, AClickWithoutDragIsRefusedAndEscapeGivesUp) {
    PickScript script{{"TForm2", moveAndClick({70, 70})},
                      {"TForm2", [](QWidget* form) { QTest::keyClick(form, Qt::Key_Escape); }}};
    // The click without a drag draws the one message; Escape then makes Run return false, leaving
    // both error and picture empty.
    EXPECT_FALSE(capture.Run(1, std::nullopt, picture, error));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(picture.isNull());
}

TEST_F(CaptureTest, TheWindowPickHighlightsTheButtonInsideTheDialogAndCapturesIt) {
    // A dialog with a button, and a window partly off the screen's right edge.
    const int right = screen.screen.width();
    // Rects here read as left, top, right, bottom, as the 80 by 30 cut-out below shows. Window 2
    // holds child 3, and window 4 runs from 30 pixels inside the right edge to 70 past it.
    screen.windows.children = {{2, {50, 40, 250, 200}, {{3, {100, 150, 180, 180}, {}}}},
                               {4, {right - 30, 300, right + 70, 350}, {}}};
    std::vector<TCaptureRect> highlighted;
    PickScript script{{"TForm3",
                       [&](QWidget* w) {
                           auto* form = static_cast<TForm3*>(w);
                           // Hovering the dialog, then its button, then the dialog again shows
                           // that the highlight tracks the innermost window under the pointer and
                           // steps back out.
                           for (QPoint p : {QPoint(60, 50), QPoint(120, 160), QPoint(60, 50)}) {
                               QTest::mouseMove(form, p);
                               highlighted.push_back(form->Highlighted());
                           }
                           moveAndClick({120, 160})(form);
                       }},
                      {"TForm3", moveAndClick({right - 10, 320})}};
    ASSERT_TRUE(capture.Run(2, std::nullopt, picture, error));
    EXPECT_EQ(highlighted, (std::vector<TCaptureRect>{{50, 40, 250, 200}, {100, 150, 180, 180}, {50, 40, 250, 200}}));
    // The click on the button captures the button alone: 180-100 wide and 180-150 high.
    expectCutOut(QRect(100, 150, 80, 30));

    // A window reaching off the screen gives the part the screen shows.
    ASSERT_TRUE(capture.Run(2, std::nullopt, picture, error));
    EXPECT_TRUE(script.Done());
    // Only the shown part of window 4 is captured: 30 of its 100 columns and all 50 rows.
    expectCutOut(QRect(right - 30, 300, 30, 50));
}

TEST_F(CaptureTest, TheIconSquareHangsFromThePointer) {
    const QSize size = screen.screen.size();
    PickScript script{{"TForm4", moveAndClick({30, 40})},
                      {"TForm4", moveAndClick({size.width() - 10, size.height() - 20})}};
    ASSERT_TRUE(capture.Run(3, TIconCaptureSize{48, 24}, picture, error));
    // The icon's top-left corner sits at the click, (30, 40), and its size is the 48 by 24 given,
    // which need not be square.
    expectCutOut(QRect(30, 40, 48, 24));

    // Near the corner the square keeps its size; what lies off the screen is black.
    ASSERT_TRUE(capture.Run(3, TIconCaptureSize{32, 32}, picture, error));
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(picture.size(), QSize(32, 32));
    // Clicked 10 from the right and 20 from the bottom, the icon's column 9 and row 19 land on the
    // screen's last pixel; column 10 and row 20 fall off the screen and are black.
    EXPECT_EQ(picture.pixel(9, 19), FakeScreen::Colour(size.width() - 1, size.height() - 1));
    EXPECT_EQ(picture.pixel(10, 20), qRgb(0, 0, 0));
    EXPECT_TRUE(messages.isEmpty());

    // A custom size out of range captures nothing, without a pick.
    const int before = screen.snapshots;
    // A width of 130 lies past the 8 to 128 the size boxes offer; Run still returns true but gives
    // a null picture and takes no snapshot.
    ASSERT_TRUE(capture.Run(3, IconCaptureSize(kCustomIconSizeEntry, 130, 20), picture, error));
    EXPECT_TRUE(picture.isNull());
    EXPECT_EQ(screen.snapshots, before);
}

TEST(CaptureBitmap, ScreenPixelsBecomeAnOpaque24BitBitmap) {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 0));
    image.setPixel(2, 1, qRgba(200, 100, 50, 255));
    const TBitmap bitmap = BitmapFromImage(image);
    EXPECT_EQ(bitmap.BitCount(), 24);
    ASSERT_EQ(bitmap.Width(), 3);
    const std::uint8_t* p = bitmap.Pixels().at(2, 1);
    // The bytes read red, green, blue and then 255, and the fully transparent fill also reads 255,
    // so alpha is always made opaque.
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{200, 100, 50, 255}));
    EXPECT_EQ(bitmap.Pixels().at(0, 0)[3], 255);
}
