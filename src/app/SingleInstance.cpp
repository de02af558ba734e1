#include "SingleInstance.h"

#include <unistd.h>

#include <QDir>
#include <QLocalSocket>

namespace glyphary {

TSingleInstance::TSingleInstance(QObject* parent) : QObject(parent) {
    // Only this user may connect: names come from the user's own later starts.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &TSingleInstance::ReadConnection);
}

QString TSingleInstance::ServerName() { return QStringLiteral("Mutex_Quillmere_Glyphary-%1").arg(::getuid()); }

bool TSingleInstance::Claim() {
    // Listening would replace the running program's socket, so ask first whether one answers;
    // a name left by a crashed run answers no one and is taken over.
    QLocalSocket probe;
    probe.connectToServer(ServerName());
    if (probe.waitForConnected(500)) return false;
    QLocalServer::removeServer(ServerName());
    return server_.listen(ServerName());
}

bool TSingleInstance::SendToRunning(const QStringList& fileNames) {
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(2000)) return false;
    QByteArray message;
    for (const QString& name : AbsoluteNames(fileNames)) message += name.toUtf8() + '\n';
    socket.write(message);
    socket.flush();
    socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
    return true;
}

QStringList TSingleInstance::AbsoluteNames(const QStringList& fileNames) {
    QStringList names;
    const QString here = QDir::currentPath();
    for (const QString& name : fileNames) {
        // Joined, not cleaned: after a link, ".." means what the file system makes of it.
        if (name.trimmed().isEmpty() || QDir::isAbsolutePath(name))
            names << name;
        else
            names << here + QLatin1Char('/') + name;
    }
    return names;
}

void TSingleInstance::ReadConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
            const QByteArray data = socket->readAll();
            socket->deleteLater();
            if (data.isEmpty()) return;  // a later start checking that we run
            // Every name ends with a line break; an empty line is an empty name.
            QList<QByteArray> lines = data.split('\n');
            lines.removeLast();
            QStringList names;
            for (const QByteArray& line : lines) names << QString::fromUtf8(line);
            emit FilesReceived(names);
        });
    }
}

}  // namespace glyphary
