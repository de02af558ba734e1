#pragma once
// The window's commands: each one object with its caption, key, hint, what it does and when it
// may, grouped in one set per area so that an area's command table reads off its code.
#include <QAction>
#include <QKeySequence>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class QMenu;
class QWidget;

namespace glyphary {

struct TCommand {
    const char* name;  // the action's object name: how menus, tests and the window find it
    QString caption;
    QKeySequence key;
    QString hint;
    std::function<void()> run;
    std::function<bool()> enabled = {};        // always when not given
    std::function<bool()> checked = {};        // given for commands that show a mark
    std::function<void(QAction&)> texts = {};  // captions and hints that follow the state
};

class TCommandSet {
public:
    // Actions are owned by `window` and reach it for their keys; `afterRun` runs after every
    // command so that the states follow at once.
    TCommandSet(QWidget* window, std::function<void()> afterRun);

    QAction* Add(TCommand command);
    // The action of the command with this name; nullptr when the set has none.
    QAction* Find(const std::string& name) const;
    // Enabled, marked and run-time texts from each command's rules.
    void Update();
    std::vector<QAction*> Actions() const;

private:
    struct Entry {
        TCommand command;
        QAction* action;
    };
    QWidget* window_;
    std::function<void()> afterRun_;
    std::vector<Entry> entries_;
};

// Fills `menu` with the named commands in order; "-" is a separator.
void AddCommands(QMenu* menu, std::initializer_list<const char*> names,
                 const std::function<QAction*(const char*)>& find);

// An entry of a popup menu that runs a command without being it: what a popup shows or hides
// never changes the window's own command, its menus or its keys. The entry takes the command's
// caption, icon, enabled state and mark each time the menu opens; `tag` is the menu's own
// mark (which entries a popup shows where); `showKey` puts the key beside the caption. "-" is a
// separator.
void AddPopupEntries(QMenu* menu, std::initializer_list<const char*> names,
                     const std::function<QAction*(const char*)>& find, int tag = 0, bool showKey = true);

}  // namespace glyphary
