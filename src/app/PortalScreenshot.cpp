#include "PortalScreenshot.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

namespace glyphary {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
// Long enough for a user to answer the desktop's question whether to allow the screenshot.
constexpr int kAnswerWait = 120000;

// Receives the answer of one portal request.
class TPortalAnswer : public QObject {
    Q_OBJECT
public:
    uint code = 2;
    QVariantMap results;
    QEventLoop loop;

public slots:
    void Response(uint responseCode, const QVariantMap& values) {
        code = responseCode;
        results = values;
        loop.quit();
    }
};

}  // namespace

bool PortalScreenshotAvailable() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusConnectionInterface* names = bus.interface();
    return names && (names->isServiceRegistered(kService).value() ||
                     names->activatableServiceNames().value().contains(kService));
}

bool TakePortalScreenshot(QImage& picture, QString& error) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        error = QCoreApplication::translate("glyphary", "不能连接桌面会话总线, 无法向桌面门户请求屏幕截图.");
        return false;
    }
    // The request's path follows from our bus name and a token of our choice, so the answer is
    // listened for before the request is made and cannot be missed.
    const QString token = QStringLiteral("glyphary%1").arg(QRandomGenerator::global()->generate());
    const QString sender = bus.baseService().mid(1).replace('.', '_');
    QString request = QStringLiteral("%1/request/%2/%3").arg(kPath, sender, token);
    TPortalAnswer answer;
    bus.connect(kService, request, kRequest, "Response", &answer, SLOT(Response(uint, QVariantMap)));

    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, "org.freedesktop.portal.Screenshot", "Screenshot");
    call << QString() << QVariantMap{{"handle_token", token}, {"modal", true}, {"interactive", false}};
    const QDBusMessage reply = bus.call(call);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        error = QCoreApplication::translate("glyphary", "桌面门户不能截取屏幕: %1").arg(reply.errorMessage());
        return false;
    }
    // Older portals answer on a path of their own.
    const QString handle = reply.arguments().value(0).value<QDBusObjectPath>().path();
    if (!handle.isEmpty() && handle != request) {
        bus.disconnect(kService, request, kRequest, "Response", &answer, SLOT(Response(uint, QVariantMap)));
        request = handle;
        bus.connect(kService, request, kRequest, "Response", &answer, SLOT(Response(uint, QVariantMap)));
    }
    // A portal that never answers must not hang the program.
    QTimer::singleShot(kAnswerWait, &answer.loop, &QEventLoop::quit);
    answer.loop.exec();
    bus.disconnect(kService, request, kRequest, "Response", &answer, SLOT(Response(uint, QVariantMap)));
    if (answer.code == 1) return false;  // the user said no
    const QString file = QUrl(answer.results.value("uri").toString()).toLocalFile();
    if (answer.code != 0 || file.isEmpty()) {
        error = QCoreApplication::translate("glyphary", "桌面门户没有给出屏幕截图.");
        return false;
    }
    if (!picture.load(file)) {
        error = QCoreApplication::translate("glyphary", "不能读取桌面门户的屏幕截图: %1").arg(file);
        return false;
    }
    return true;
}

}  // namespace glyphary

#include "PortalScreenshot.moc"
