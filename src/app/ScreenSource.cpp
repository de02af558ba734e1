#include "ScreenSource.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include "PortalScreenshot.h"
#include "X11Windows.h"

namespace glyphary {

QImage CutOut(const QImage& picture, const TCaptureRect& rect) {
    QImage part(rect.Width(), rect.Height(), QImage::Format_RGB32);
    part.fill(Qt::black);
    QPainter painter(&part);
    painter.drawImage(QPoint(0, 0), picture, QRect(rect.left, rect.top, rect.Width(), rect.Height()));
    return part;
}

namespace {

// An X server: live pixels of the screen, and its window tree.
class TX11Source : public TScreenSource {
public:
    explicit TX11Source(QScreen* screen) : screen_(screen) {}

    bool Snapshot(QImage& picture, QString& error) override {
        picture = screen_->grabWindow(0).toImage();
        if (!picture.isNull()) return true;
        error = QCoreApplication::translate("glyphary", "不能读取屏幕的图像.");
        return false;
    }

    bool Grab(const TCaptureRect& rect, QImage& picture, QString& error) override {
        QImage screen;
        if (!Snapshot(screen, error)) return false;
        picture = CutOut(screen, rect);
        return true;
    }

    TScreenWindow Windows() override {
        // The screen's place on the X root, in the root's pixels.
        const QPoint origin = screen_->geometry().topLeft() * screen_->devicePixelRatio();
        TScreenWindow root;
        std::string error;
        if (!ReadX11Windows(nullptr, origin.x(), origin.y(), root, error)) root = WholeScreen();
        return root;
    }

private:
    TScreenWindow WholeScreen() const {
        const QSize size = screen_->size() * screen_->devicePixelRatio();
        return TScreenWindow{0, {0, 0, size.width(), size.height()}, {}};
    }

    QScreen* screen_;
};

// The desktop portal: one screenshot per pick, and what is grabbed afterwards is cut out of the
// latest one, since asking the portal again may ask the user again.
class TPortalSource : public TScreenSource {
public:
    bool Snapshot(QImage& picture, QString& error) override {
        if (!TakePortalScreenshot(latest_, error)) return false;
        picture = latest_;
        return true;
    }

    bool Grab(const TCaptureRect& rect, QImage& picture, QString& error) override {
        if (latest_.isNull() && !TakePortalScreenshot(latest_, error)) return false;
        picture = CutOut(latest_, rect);
        return true;
    }

    // The portal tells nothing about windows: the screen is the one window to pick.
    TScreenWindow Windows() override { return TScreenWindow{0, {0, 0, latest_.width(), latest_.height()}, {}}; }

private:
    QImage latest_;
};

}  // namespace

std::unique_ptr<TScreenSource> OpenScreenSource(QString& error) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (QGuiApplication::platformName() == "xcb" && screen) return std::make_unique<TX11Source>(screen);
    if (PortalScreenshotAvailable()) return std::make_unique<TPortalSource>();
    error = QCoreApplication::translate("glyphary",
                                        "不能捕获屏幕: 这个桌面既不是X11桌面, 也没有提供桌面门户的屏幕截图服务"
                                        " (org.freedesktop.portal.Screenshot).");
    return nullptr;
}

}  // namespace glyphary
