/*
 * Runs each library send on a QThread of its own, one at a time. TSendToQueue keeps factories
 * rather than threads, so a send that waits costs no thread until it starts. Send queues a factory
 * and starts it when nothing runs. When a thread finishes, its handler logs any error, schedules
 * the thread's deletion, clears running_, emits Finished and starts the next. run() gathers the
 * user's desktop and documents folders and asks the overwrite question on the GUI thread.
 */
#include "SendToThread.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QStandardPaths>
#include <QtDebug>

#include "library/SendTo.h"

namespace glyphary {

TSendToThread::TSendToThread(QString kind, QString file, QString name, QString submitAddress, QObject* parent)
    : QThread(parent),
      kind_(std::move(kind)),
      file_(std::move(file)),
      name_(std::move(name)),
      submitAddress_(std::move(submitAddress)) {}

void TSendToThread::run() {
    TSendToPlaces places;
    places.desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
    places.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    places.submitAddress = submitAddress_.toStdString();
    // The question belongs to the window: asked on its thread while this one waits.
    places.overwrite = [](const std::string&) {
        bool yes = false;
        QMetaObject::invokeMethod(
            qApp,
            [&yes] {
                yes = QMessageBox::question(
                          QApplication::activeWindow(), QCoreApplication::translate("glyphary", "晶墨 4.0"),
                          QCoreApplication::translate("glyphary", "目标文件已经存在, 请您覆盖它吗?"),
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) == QMessageBox::Yes;
            },
            Qt::BlockingQueuedConnection);
        return yes;
    };
    const std::unique_ptr<TSendTo> target = MakeSendTo(kind_.toStdString(), places);
    // error_ is set only on failure, so ErrorText() stays empty after a send that worked.
    if (!target->Send(file_.toStdString(), name_.toStdString())) error_ = QString::fromStdString(target->ErrorText);
}

TSendToQueue::~TSendToQueue() {
    // The window is going: what waits is dropped, what runs is let finish.
    std::queue<std::function<TSendToThread*()>>().swap(waiting_);
    if (running_) running_->wait();
}

void TSendToQueue::Send(const QString& kind, const QString& file, const QString& name, const QString& submitAddress) {
    // The strings are captured by value. The thread is built only when its turn comes, with the
    // queue as its parent.
    waiting_.push([=, this] { return new TSendToThread(kind, file, name, submitAddress, this); });
    if (!running_) StartNext();
}

void TSendToQueue::StartNext() {
    if (waiting_.empty()) return;
    running_ = waiting_.front()();
    waiting_.pop();
    // The handler is connected to the queue, so it runs on the queue's thread. It takes the thread
    // pointer by value, as running_ is cleared inside it.
    connect(running_, &QThread::finished, this, [this, thread = running_] {
        const QString error = thread->ErrorText();
        // Failures are not shown, as sending is a convenience; they are kept in the log.
        if (!error.isEmpty()) qWarning().noquote() << "发送失败:" << error;
        thread->deleteLater();
        running_ = nullptr;
        emit Finished(error);
        // StartNext runs after running_ is cleared, so the next send begins at once. When the
        // queue is empty it simply returns.
        StartNext();
    });
    running_->start();
}

}  // namespace glyphary
