// The desktop portal's screenshot, asked of a portal of our own on a private session bus.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include "PortalScreenshot.h"
#include "ScreenSource.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

// Answers Screenshot the way the portal does: the request's path at once, then the user's
// answer as the request's Response signal.
class FakePortal : public QDBusVirtualObject {
public:
    uint code = 0;
    QVariantMap results;
    QVariantMap options;

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != "Screenshot" || message.arguments().size() != 2) return false;
        options = qdbus_cast<QVariantMap>(message.arguments().at(1));
        const QString sender = message.service().mid(1).replace('.', '_');
        const QString request =
            "/org/freedesktop/portal/desktop/request/" + sender + "/" + options.value("handle_token").toString();
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QDBusMessage response = QDBusMessage::createSignal(request, "org.freedesktop.portal.Request", "Response");
        response << code << results;
        connection.send(response);
        return true;
    }
    QString introspect(const QString&) const override { return {}; }
};

}  // namespace

TEST(PortalScreenshot, ThePictureTheUsersAnswerAndAPortalThatFails) {
    const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
    if (daemon.isEmpty()) GTEST_SKIP() << "no dbus-daemon to run a private session bus";
    QProcess bus;
    bus.start(daemon, {"--session", "--nofork", "--print-address=1"});
    ASSERT_TRUE(bus.waitForReadyRead(10000));
    const QByteArray address = bus.readLine().trimmed();
    // The program's session bus is this one: nothing in these tests has used another.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    // Neither an X server (the tests run offscreen) nor a portal: the user is told so.
    EXPECT_FALSE(PortalScreenshotAvailable());
    const bool offscreen = QGuiApplication::platformName() == "offscreen";
    QString reason;
    if (offscreen) {
        EXPECT_EQ(OpenScreenSource(reason), nullptr);
        EXPECT_TRUE(reason.contains("org.freedesktop.portal.Screenshot")) << reason.toStdString();
    }

    QDBusConnection portalBus = QDBusConnection::connectToBus(QString::fromUtf8(address), "fake-portal");
    ASSERT_TRUE(portalBus.isConnected());
    // The portal answers from a thread of its own while the program waits for it.
    QThread thread;
    thread.start();
    FakePortal portal;
    portal.moveToThread(&thread);
    ASSERT_TRUE(portalBus.registerVirtualObject("/org/freedesktop/portal/desktop", &portal));
    ASSERT_TRUE(portalBus.registerService("org.freedesktop.portal.Desktop"));
    EXPECT_TRUE(PortalScreenshotAvailable());
    if (offscreen) {
        EXPECT_NE(OpenScreenSource(reason), nullptr);
    }

    testsupport::TempDir dir;
    const QString file = QString::fromStdString(dir.file("shot.png"));
    QImage screen(40, 30, QImage::Format_RGB32);
    screen.fill(qRgb(10, 200, 30));
    ASSERT_TRUE(screen.save(file));

    struct Case {
        uint code;
        QVariantMap results;
        bool ok;
        bool reason;
    };
    const Case cases[] = {
        {0, {{"uri", QUrl::fromLocalFile(file).toString()}}, true, false},
        {1, {}, false, false},  // the user said no: no message
        {2, {}, false, true},
        {0, {}, false, true},  // an answer without a picture
        {0, {{"uri", QUrl::fromLocalFile(file + ".missing").toString()}}, false, true},
    };
    for (const Case& c : cases) {
        portal.code = c.code;
        portal.results = c.results;
        QImage picture;
        QString error;
        EXPECT_EQ(TakePortalScreenshot(picture, error), c.ok) << c.code;
        EXPECT_EQ(!error.isEmpty(), c.reason) << c.code << " " << error.toStdString();
        if (c.ok) {
            EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), screen);
        }
    }
    // A screenshot taken without asking the user to frame it.
    EXPECT_EQ(portal.options.value("interactive").toBool(), false);

    portalBus.unregisterService("org.freedesktop.portal.Desktop");
    QDBusConnection::disconnectFromBus("fake-portal");
    thread.quit();
    thread.wait();
    bus.kill();
    bus.waitForFinished();
}
