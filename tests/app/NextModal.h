#pragma once
// Dialogs run modally inside the code under test: the test acts on the next one once it is up.
#include <functional>
#include <memory>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace testsupport {

// While it lives, runs `act` once on the next modal window other than `besides` as soon as it
// shows. Gone with its scope, so a dialog that never came does not catch a later test's.
class NextModal {
public:
    explicit NextModal(std::function<void(QWidget*)> act, QWidget* besides = nullptr)
        : poll_(std::make_unique<QTimer>()) {
        QObject::connect(poll_.get(), &QTimer::timeout, [this, act = std::move(act), besides] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == besides || !modal->isVisible()) return;
            poll_->stop();
            act(modal);
        });
        poll_->start(5);
    }
    NextModal(const NextModal&) = delete;
    NextModal& operator=(const NextModal&) = delete;

private:
    std::unique_ptr<QTimer> poll_;
};

// Closes the next message box, keeping its text in `text`.
inline std::function<void(QWidget*)> closeMessageBox(QString* text) {
    return [text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        *text = box ? box->text() : QStringLiteral("(not a message box)");
        modal->close();
    };
}

}  // namespace testsupport
