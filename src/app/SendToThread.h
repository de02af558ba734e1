#pragma once
// Sends a library to one place on a worker, so that a mail program that takes its time does
// not hold up the window. Sends run one after the other: a later one waits for the earlier.
#include <QObject>
#include <QString>
#include <QThread>
#include <functional>
#include <queue>

namespace glyphary {

class TSendToThread : public QThread {
    Q_OBJECT
public:
    // `kind` is "email", "desktop", "mydoc" or "release"; `file` the library's full path and
    // `name` its name. `submitAddress` is where "release" goes.
    TSendToThread(QString kind, QString file, QString name, QString submitAddress, QObject* parent);
    // Why the send failed; empty when it did not.
    const QString& ErrorText() const { return error_; }

protected:
    void run() override;

private:
    QString kind_, file_, name_, submitAddress_, error_;
};

// The sends of one pane, in order.
class TSendToQueue : public QObject {
    Q_OBJECT
public:
    explicit TSendToQueue(QObject* parent) : QObject(parent) {}
    ~TSendToQueue() override;
    void Send(const QString& kind, const QString& file, const QString& name, const QString& submitAddress);
    bool IsBusy() const { return running_ != nullptr; }

signals:
    // A send has ended; `error` is empty when it worked.
    void Finished(const QString& error);

private:
    void StartNext();

    std::queue<std::function<TSendToThread*()>> waiting_;
    TSendToThread* running_ = nullptr;
};

}  // namespace glyphary
