/*
 * Polls the active modal widget every 5 ms while start runs, since the dialog blocks inside its
 * own event loop. Other modal widgets are handed to other, and the progress dialog is read once
 * its job has finished.
 */
#include "ModalDriver.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "SearchProgressDialog.h"

namespace testsupport {

ProgressSeen whileProgress(const std::function<void()>& start, bool close, const std::function<void(QWidget*)>& other) {
    ProgressSeen seen;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* progress = qobject_cast<glyphary::TfrmSearch*>(modal);
        if (!progress) {
            if (modal && other) other(modal);
            return;
        }
        // Recording only once keeps the first finished state, so later ticks change nothing until
        // the dialog closes.
        if (!progress->Finished() || seen.shown) return;
        auto text = [progress](const char* name) { return progress->findChild<QLabel*>(name)->text(); };
        seen = {true,
                text("lbPath"),
                text("lbDirCount"),
                text("lbFileCount"),
                text("lbRetCount"),
                progress->findChild<QLabel*>("lbPath")->font().bold()};
        if (close) progress->findChild<QPushButton*>("atCancel")->click();
    });
    timer.start();
    start();
    return seen;
}

}  // namespace testsupport
