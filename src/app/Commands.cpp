#include "Commands.h"

#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

namespace glyphary {

TCommandSet::TCommandSet(QWidget* window, std::function<void()> afterRun)
    : window_(window), afterRun_(std::move(afterRun)) {}

QAction* TCommandSet::Add(TCommand command) {
    // The command tables hold the Chinese source texts; the loaded translation is looked up here.
    command.caption = QCoreApplication::translate("Commands", command.caption.toUtf8().constData());
    if (!command.hint.isEmpty())
        command.hint = QCoreApplication::translate("Commands", command.hint.toUtf8().constData());
    auto* action = new QAction(command.caption, window_);
    action->setObjectName(command.name);
    if (!command.key.isEmpty()) action->setShortcut(command.key);
    action->setStatusTip(command.hint);
    // Without a hint, the tooltip falls back to the translated caption with its mnemonic
    // ampersands removed, so "&Open" shows as "Open".
    action->setToolTip(command.hint.isEmpty() ? QString(command.caption).remove('&') : command.hint);
    // Only commands that have a checked rule can carry a mark, and Update later sets that mark
    // from the rule.
    action->setCheckable(static_cast<bool>(command.checked));
    // run and afterRun are captured by copy, so the connection does not depend on entries_, which
    // may reallocate as it grows. An empty afterRun is skipped.
    QObject::connect(action, &QAction::triggered, window_, [run = command.run, after = afterRun_] {
        run();
        if (after) after();
    });
    // Adding the action to the window lets its shortcut fire even when the action sits on no menu
    // or toolbar.
    window_->addAction(action);
    entries_.push_back({std::move(command), action});
    return action;
}

QAction* TCommandSet::Find(const std::string& name) const {
    // A linear search by name; when names repeat, the first command added wins.
    for (const Entry& e : entries_)
        if (name == e.command.name) return e.action;
    return nullptr;
}

void TCommandSet::Update() {
    for (Entry& e : entries_) {
        if (e.command.texts) e.command.texts(*e.action);
        // A command without an enabled rule stays enabled.
        e.action->setEnabled(!e.command.enabled || e.command.enabled());
        if (e.command.checked) e.action->setChecked(e.command.checked());
    }
}

std::vector<QAction*> TCommandSet::Actions() const {
    std::vector<QAction*> actions;
    for (const Entry& e : entries_) actions.push_back(e.action);
    return actions;
}

void AddCommands(QMenu* menu, std::initializer_list<const char*> names,
                 const std::function<QAction*(const char*)>& find) {
    for (const char* name : names) {
        // Names the lookup cannot find are skipped without notice, leaving no gap in the menu.
        if (QString(name) == "-")
            menu->addSeparator();
        else if (QAction* action = find(name))
            menu->addAction(action);
    }
}

namespace {

// Only the tag, name and status tip are copied now. The text, icon, enabled state and mark are
// read from the command in aboutToShow, so the entry shows the command's state at the moment the
// menu opens. Triggering the entry triggers the command, which then also runs afterRun.
void addPopupEntry(QMenu* menu, QAction* command, int tag, bool showKey) {
    auto* entry = new QAction(menu);
    entry->setData(tag);
    entry->setObjectName(command->objectName());
    entry->setStatusTip(command->statusTip());
    QObject::connect(entry, &QAction::triggered, command, &QAction::trigger);
    QObject::connect(menu, &QMenu::aboutToShow, entry, [entry, command, showKey] {
        const QString key = command->shortcut().toString(QKeySequence::NativeText);
        entry->setText(showKey && !key.isEmpty() ? command->text() + '\t' + key : command->text());
        entry->setIcon(command->icon());
        entry->setStatusTip(command->statusTip());
        entry->setEnabled(command->isEnabled());
        entry->setCheckable(command->isCheckable());
        entry->setChecked(command->isChecked());
    });
    menu->addAction(entry);
}

}  // namespace

void AddPopupEntries(QMenu* menu, std::initializer_list<const char*> names,
                     const std::function<QAction*(const char*)>& find, int tag, bool showKey) {
    for (const char* name : names) {
        if (QString(name) == "-")
            menu->addSeparator();
        else if (QAction* action = find(name))
            addPopupEntry(menu, action, tag, showKey);
    }
}

}  // namespace glyphary
