#pragma once
// Drives modal dialogs from inside their event loops, as a user answering them would.
#include <QString>
#include <functional>

class QWidget;

namespace testsupport {

// What the icon-search progress dialog showed when its job had ended.
struct ProgressSeen {
    bool shown = false;
    QString path, folders, files, icons;
    bool bold = false;
};

// Runs `start`, which shows the progress dialog modally; once its job has ended, notes what it
// shows and, with `close`, clicks its button. `other` is offered every other modal dialog met
// on the way.
ProgressSeen whileProgress(const std::function<void()>& start, bool close = true,
                           const std::function<void(QWidget*)>& other = {});

}  // namespace testsupport
