/*
 * Asks what to capture and then captures it: RunCapture opens a screen source, shows TfrmCapture,
 * and passes its type and icon size to TScreenCapture::Run. Run hides the program's native windows
 * around Capture, which either snapshots the desktop or, through PickAndGrab, lets a pick form
 * over a snapshot choose what the source grabs. Wait comes before each read of the screen.
 */
#include "ScreenCapture.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <memory>

#include "CapturePickForms.h"
#include "ScreenSource.h"

namespace glyphary {

namespace {

// The id of the fourth radio button, the icon capture; ids 0 to 2 are desktop, region and window.
constexpr int kIconType = 3;

}  // namespace

TfrmCapture::TfrmCapture(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QCoreApplication::translate("glyphary", "屏幕捕获"));
    auto* style = new QGroupBox(QCoreApplication::translate("glyphary", "截屏类型"), this);
    style->setObjectName("rgroupStyle");
    auto* styleLayout = new QVBoxLayout(style);
    rgroupStyle_ = new QButtonGroup(this);
    const char* types[] = {QT_TRANSLATE_NOOP("glyphary", "桌面"), QT_TRANSLATE_NOOP("glyphary", "区域"),
                           QT_TRANSLATE_NOOP("glyphary", "窗口或控件"), QT_TRANSLATE_NOOP("glyphary", "图标")};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QRadioButton(QCoreApplication::translate("glyphary", types[i]), style);
        button->setObjectName(QStringLiteral("rgroupStyle%1").arg(i));
        rgroupStyle_->addButton(button, i);
        styleLayout->addWidget(button);
    }
    // Desktop starts checked, so checkedId has a button to report from the start.
    rgroupStyle_->button(0)->setChecked(true);

    rgroupIconSize_ = new QGroupBox(QCoreApplication::translate("glyphary", "图标大小"), this);
    rgroupIconSize_->setObjectName("rgroupIconSize");
    combIconSize_ = new QComboBox(rgroupIconSize_);
    combIconSize_->setObjectName("combIconSize");
    for (int side : kIconCaptureSizes) combIconSize_->addItem(QStringLiteral("%1 X %1").arg(side));
    combIconSize_->addItem(QCoreApplication::translate("glyphary", "自定义"));
    combIconSize_->setCurrentIndex(2);
    auto spin = [this](const char* name) {
        auto* edit = new QSpinBox(rgroupIconSize_);
        edit->setObjectName(name);
        edit->setRange(8, 128);
        edit->setValue(32);
        return edit;
    };
    editWidth_ = spin("editWidth");
    editHeight_ = spin("editHeight");
    lbIconSize_ = new QLabel(QStringLiteral("X"), rgroupIconSize_);
    lbIconSize_->setObjectName("lbIconSize");
    auto* sizeLayout = new QVBoxLayout(rgroupIconSize_);
    sizeLayout->addWidget(combIconSize_);
    auto* custom = new QHBoxLayout;
    custom->addWidget(editWidth_);
    custom->addWidget(lbIconSize_);
    custom->addWidget(editHeight_);
    sizeLayout->addLayout(custom);

    auto* btnCapture = new QPushButton(QCoreApplication::translate("glyphary", "截屏(&S)"), this);
    btnCapture->setObjectName("btnCapture");
    btnCapture->setDefault(true);
    auto* btnAbout = new QPushButton(QCoreApplication::translate("glyphary", "取消(&C)"), this);
    btnAbout->setObjectName("btnAbout");
    connect(btnCapture, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbout, &QPushButton::clicked, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(style);
    left->addWidget(rgroupIconSize_);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnCapture);
    buttons->addWidget(btnAbout);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons);

    connect(rgroupStyle_, &QButtonGroup::idClicked, this, [this] { rgroupStyleClick(); });
    connect(combIconSize_, &QComboBox::currentIndexChanged, this, [this] { combIconSizeChange(); });
    // The signals above fire only on user changes, so the starting enabled states are set here.
    rgroupStyleClick();
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// checkedId is -1 when no button is checked; that case reads as a desktop capture.
int TfrmCapture::CaptureType() const { return std::max(0, rgroupStyle_->checkedId()); }

std::optional<TIconCaptureSize> TfrmCapture::IconSize() const {
    // The combo index and both spin values go to IconCaptureSize, which decides the size or
    // returns nothing.
    return IconCaptureSize(combIconSize_->currentIndex(), editWidth_->value(), editHeight_->value());
}

void TfrmCapture::rgroupStyleClick() {
    const bool icon = CaptureType() == kIconType;
    rgroupIconSize_->setEnabled(icon);
    combIconSize_->setEnabled(icon);
    combIconSizeChange();
}

void TfrmCapture::combIconSizeChange() {
    const bool custom = CaptureType() == kIconType && combIconSize_->currentIndex() == kCustomIconSizeEntry;
    for (QWidget* w :
         {static_cast<QWidget*>(editWidth_), static_cast<QWidget*>(editHeight_), static_cast<QWidget*>(lbIconSize_)})
        w->setEnabled(custom);
}

TScreenCapture::TScreenCapture(TScreenSource& source, int delay, std::function<void(const QString&)> tell)
    : source_(source), delay_(delay), tell_(std::move(tell)) {}

bool TScreenCapture::Run(int type, std::optional<TIconCaptureSize> iconSize, QImage& picture, QString& error) {
    // Outputs are reset first, so the early return below leaves a null picture and an empty error.
    picture = QImage();
    error.clear();
    if (type == kIconType && !iconSize) return true;
    // The program's windows leave the screen so that they are not captured; the program must
    // not end while none of them shows. Their native windows are hidden, not the widgets, so
    // that a dialog waiting for its answer (one that started this capture) keeps waiting.
    const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // QPointer turns null if the active window is destroyed meanwhile.
    const QPointer<QWidget> active = QApplication::activeWindow();
    std::vector<QPointer<QWindow>> hidden;
    // Only visible plain windows and dialogs that have a native handle are hidden; other top-level
    // kinds stay.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowHandle() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)) {
            hidden.emplace_back(w->windowHandle());
            w->windowHandle()->hide();
        }
    const bool ok = Capture(type, iconSize, picture, error);
    for (const QPointer<QWindow>& w : hidden)
        if (w) w->show();
    if (active) active->activateWindow();
    // Restored only after the windows are back, so the program cannot quit while none of them
    // shows.
    QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
    return ok;
}

bool TScreenCapture::Capture(int type, const std::optional<TIconCaptureSize>& iconSize, QImage& picture,
                             QString& error) {
    if (type == 0) {
        Wait();
        return source_.Snapshot(picture, error);
    }
    // Run has already returned for an icon capture without a size, so the 32 by 32 fallback only
    // fills the argument for the other types.
    return PickAndGrab(type, iconSize.value_or(TIconCaptureSize{32, 32}), picture, error);
}

bool TScreenCapture::PickAndGrab(int type, const TIconCaptureSize& iconSize, QImage& picture, QString& error) {
    // Repeats only when a region or icon selection cannot be captured; every other way out
    // returns.
    for (;;) {
        // Each round waits first, so the program's windows and any earlier pick form are off the
        // screen.
        Wait();
        QImage snapshot;
        if (!source_.Snapshot(snapshot, error)) return false;
        TCaptureRect rect;
        if (type == 2) {
            TForm3 form(snapshot, source_.Windows());
            form.setObjectName("TForm3");
            // A false Pick means the user gave up; the capture ends with false.
            if (!form.Pick()) return false;
            // The wait lets the pick form leave before the window tree is read again.
            Wait();
            // The window under the pointer now, within the screen: a window reaching far off it
            // gives no picture of a size the screen never showed.
            const TScreenWindow windows = source_.Windows();
            const TScreenWindow* window = WindowAt(windows, form.ReleasePoint().x(), form.ReleasePoint().y());
            // No window under the release point: success with a null picture.
            if (!window) return true;
            const TCaptureRect& r = window->rect;
            // Example: a window at left -10, top 20, right 1930, bottom 500 on a 1920 by 1080
            // snapshot becomes 0, 20, 1920, 500.
            rect = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, snapshot.width()),
                    std::min(r.bottom, snapshot.height())};
            // A clamped rectangle that IsCapturableRect rejects ends with success and a null
            // picture; this branch never loops.
            return !IsCapturableRect(rect) || source_.Grab(rect, picture, error);
        }
        if (type == kIconType) {
            TForm4 form(snapshot, iconSize);
            form.setObjectName("TForm4");
            if (!form.Pick()) return false;
            rect = form.Selection();
        } else {
            TForm2 form(snapshot);
            form.setObjectName("TForm2");
            if (!form.Pick()) return false;
            rect = form.Selection();
        }
        if (IsCapturableRect(rect)) {
            Wait();
            return source_.Grab(rect, picture, error);
        }
        // Then the loop starts over with a fresh snapshot and a new pick.
        tell_(QStringLiteral("Error selecting rectangle, try again!"));
    }
}

void TScreenCapture::Wait() {
    // The event loop runs meanwhile, so that the windows that left really are off the screen.
    QEventLoop loop;
    // Quitting the local loop after delay_ milliseconds blocks the caller while events still run.
    QTimer::singleShot(delay_, &loop, &QEventLoop::quit);
    loop.exec();
}

TBitmap BitmapFromImage(const QImage& image) {
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    RgbaImage pixels(rgba.width(), rgba.height());
    for (int y = 0; y < rgba.height(); ++y) {
        std::memcpy(pixels.at(0, y), rgba.constScanLine(y), static_cast<std::size_t>(rgba.width()) * 4);
        // Alpha is forced to 255, so the 24-bit bitmap is built from fully opaque pixels whatever
        // the image held.
        for (int x = 0; x < rgba.width(); ++x) pixels.at(x, y)[3] = 255;
    }
    TBitmap bitmap(rgba.width(), rgba.height(), 24);
    bitmap.Assign(pixels);
    return bitmap;
}

bool RunCapture(TBitmap& picture, int& captureType, std::string& error) {
    QString reason;
    // The source is opened before the dialog shows, so a desktop that cannot be captured is
    // reported without asking anything.
    std::unique_ptr<TScreenSource> source = OpenScreenSource(reason);
    if (!source) {
        error = reason.toStdString();
        return false;
    }
    TfrmCapture dialog(QApplication::activeWindow());
    // A cancelled dialog returns false with error untouched.
    if (dialog.exec() != QDialog::Accepted) return false;
    // The message box has no parent, since the program's windows are hidden during the capture.
    TScreenCapture capture(*source, kCaptureDelay, [](const QString& text) {
        QMessageBox::information(nullptr, QCoreApplication::translate("glyphary", "晶墨 4.0"), text);
    });
    QImage image;
    if (!capture.Run(dialog.CaptureType(), dialog.IconSize(), image, reason)) {
        error = reason.toStdString();
        return false;
    }
    // Nothing captured still counts as success, with an empty bitmap.
    picture = image.isNull() ? TBitmap() : BitmapFromImage(image);
    captureType = dialog.CaptureType();
    return true;
}

}  // namespace glyphary
