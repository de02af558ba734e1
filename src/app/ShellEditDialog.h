#pragma once
// Editing an icon in another program: choosing the program, and waiting while it runs.
#include <QDialog>
#include <string>
#include <vector>

#include "library/ShellEdit.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QProcess;
class QPushButton;
class QTimer;

namespace glyphary {

// The program chooser: the programs the desktop offers for .ico images, the configured editor,
// and any program file the user picks.
class TfrmShellEdit : public QDialog {
    Q_OBJECT
public:
    TfrmShellEdit(QWidget* parent, TIconShellEdit& shellEdit);

    // Lists a program that can be started: its position, or -1 when the command names no
    // program that exists.
    int AddEntry(const TIconShellEditItem& item);
    // The first entry whose command is `command`, both trimmed, ignoring case; -1 for none.
    int FindEntry(const std::string& command) const;
    // What [其它] does with the program file the user picked: lists it (once) and selects it.
    // False, after saying so, when the file is no program.
    bool ChooseProgram(const QString& path);
    // The command of the chosen entry, once confirmed.
    const std::string& Command() const { return chosen_; }
    const std::vector<TIconShellEditItem>& Entries() const { return entries_; }

    // Confirms the selected entry; remembers it as the editor when asked to.
    void accept() override;

private:
    void UpdateOK();

    TIconShellEdit& shellEdit_;
    std::vector<TIconShellEditItem> entries_;
    std::string chosen_;
    QListWidget* listbShell_;
    QCheckBox* ckAlways_;
    QPushButton* btnOther_;
    QPushButton* atOK_;
};

// True with the chosen program's command when the user confirmed a choice.
bool AskEditProgram(QWidget* parent, TIconShellEdit& shellEdit, std::string& command);

// Shown while the editor runs, so that nothing changes the library under it; Cancel stops the
// waiting, not the editor.
class TfrmShellEditWait : public QDialog {
    Q_OBJECT
public:
    TfrmShellEditWait(QWidget* parent, QProcess& process, TEditorLaunch launch, QString iconName);

    bool Cancelled() const { return cancel_; }
    // Cancel, Escape and closing the window: stop waiting.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Start();
    void Blink();

    QProcess& process_;
    TEditorLaunch launch_;
    QString iconName_;
    bool cancel_ = false;
    bool started_ = false;
    QLabel* lbNotice_;
    QPushButton* btnCancel_;
    QTimer* blink_;
};

// Runs the editor in `process` and waits in the dialog: true when it started and has ended.
// False when it could not start (the user was told) or the user stopped waiting; the process
// may then still run.
bool RunAndWait(QWidget* parent, QProcess& process, const TEditorLaunch& launch, const QString& iconName);

}  // namespace glyphary
