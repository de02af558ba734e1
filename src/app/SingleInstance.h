#pragma once
// One running program per user: the first start owns a local socket named after the user; a
// later start hands its file names to it, one per line, and ends. The names handed over are
// absolute: the running program's current folder is not the later start's.
#include <QLocalServer>
#include <QObject>
#include <QStringList>

namespace glyphary {

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit TSingleInstance(QObject* parent = nullptr);
    // True when this process is the first; it then listens for later starts.
    bool Claim();
    // Sends the names to the running program, relative ones resolved against this process's
    // current folder; false when none answers.
    static bool SendToRunning(const QStringList& fileNames);
    // The names with relative ones put under the current folder; blank names stay blank, as
    // they ask for a file.
    static QStringList AbsoluteNames(const QStringList& fileNames);
    static QString ServerName();

signals:
    void FilesReceived(const QStringList& fileNames);

private:
    void ReadConnection();
    QLocalServer server_;
};

}  // namespace glyphary
