/*
 * Two dialogs for editing an icon in another program. TfrmShellEdit lists the programs that can be
 * started; entries_ and the list rows are added together in AddEntry, so a row number is also an
 * index into entries_. accept() keeps the chosen command and, when the box is ticked, stores it as
 * the editor. TfrmShellEditWait starts the given QProcess once the dialog is up, blinks its notice
 * while the program runs, and accepts when the process finishes. It rejects when the process fails
 * to start or the user stops waiting.
 */
#include "ShellEditDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Text.h"

namespace glyphary {

namespace {

QString kProduct() { return QCoreApplication::translate("glyphary", "晶墨 4.0"); }
// Each tick swaps the notice colour, so a full red and black cycle takes one second.
constexpr int kBlinkMs = 500;

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// The program file a command starts: a path as it is, a bare name found along PATH; empty when
// there is no such program.
QString programFile(const std::string& command) {
    TEditorLaunch launch;
    // A command MakeEditorLaunch cannot turn into a launch has no program, so the result is empty.
    if (!MakeEditorLaunch(command, std::string(), launch)) return {};
    const QString program = fromStd(launch.Program);
    // A bare name is looked up along PATH; findExecutable gives an empty string when nothing is
    // found.
    if (!program.contains('/')) return QStandardPaths::findExecutable(program);
    const QFileInfo file(program);
    // A path counts only when it is an executable regular file. A folder or a plain data file
    // gives an empty result.
    return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
}

// The desktop entry's icon when it names one the desktop has, else the file's own.
QIcon programIcon(const std::string& iconName, const QString& file, const QStyle* style) {
    const QString name = fromStd(iconName);
    if (!name.isEmpty()) {
        // An absolute icon name is used as a file only when that file exists; otherwise the name
        // is looked up in the icon theme.
        if (QDir::isAbsolutePath(name) && QFileInfo(name).isFile()) return QIcon(name);
        const QIcon themed = QIcon::fromTheme(name);
        if (!themed.isNull()) return themed;
    }
    // When there is no usable named icon, the program file's own icon is used, and the style's
    // generic file icon if that is null too.
    const QIcon own = QFileIconProvider().icon(QFileInfo(file));
    return own.isNull() ? style->standardIcon(QStyle::SP_FileIcon) : own;
}

}  // namespace

TfrmShellEdit::TfrmShellEdit(QWidget* parent, TIconShellEdit& shellEdit) : QDialog(parent), shellEdit_(shellEdit) {
    setWindowTitle(QCoreApplication::translate("glyphary", "外部图标编辑软件"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QCoreApplication::translate("glyphary", "选择您希望用来编辑图标的应用程序"), this));
    layout->addWidget(
        new QLabel(QCoreApplication::translate("glyphary", "如果应用程序没有在列表中, 请点击[其它]按钮"), this));
    auto* group = new QGroupBox(QCoreApplication::translate("glyphary", "应用程序"), this);
    auto* groupLayout = new QVBoxLayout(group);
    listbShell_ = new QListWidget(group);
    listbShell_->setObjectName("listbShell");
    listbShell_->setIconSize(QSize(32, 32));
    listbShell_->setMinimumSize(360, 200);
    groupLayout->addWidget(listbShell_);
    auto* row = new QHBoxLayout;
    ckAlways_ = new QCheckBox(QCoreApplication::translate("glyphary", "总是使用此应用程序编辑图标(&U)"), group);
    ckAlways_->setObjectName("ckAlways");
    btnOther_ = new QPushButton(QCoreApplication::translate("glyphary", "其它(&T)"), group);
    btnOther_->setObjectName("btnOther");
    btnOther_->setAutoDefault(false);
    row->addWidget(ckAlways_, 1);
    row->addWidget(btnOther_);
    groupLayout->addLayout(row);
    layout->addWidget(group, 1);
    auto* buttons = new QDialogButtonBox(this);
    atOK_ = buttons->addButton(QCoreApplication::translate("glyphary", "确认(&O)"), QDialogButtonBox::AcceptRole);
    atOK_->setObjectName("atOK");
    atOK_->setDefault(true);
    buttons->addButton(QCoreApplication::translate("glyphary", "取消(&C)"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Rows come in a fixed order: the open command, the other commands, then the configured editor
    // if it is not listed already.
    const TIcoFileType& ico = shellEdit_.IcoType();
    AddEntry(ico.Open);
    for (const TIconShellEditItem& item : ico.Commands) AddEntry(item);
    const std::string& editor = shellEdit_.EditorCommand();
    int current = FindEntry(editor);
    // The editor is added with a caption taken from its program path. If it names no runnable
    // program, AddEntry returns -1, no row is selected and OK stays disabled.
    if (current < 0) current = AddEntry({ProgramBaseName(GetProgramPath(editor)), editor, {}});
    listbShell_->setCurrentRow(current);

    // Connected after the initial selection, so the call at the end of the constructor sets OK's
    // first state.
    connect(listbShell_, &QListWidget::currentRowChanged, this, &TfrmShellEdit::UpdateOK);
    // Goes through the accept() override, which checks the row before confirming.
    connect(listbShell_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(btnOther_, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Select program"), QString(),
                                                          QStringLiteral("Programs (*)"));
        // The path is empty when the file dialog was cancelled.
        if (!path.isEmpty()) ChooseProgram(path);
    });
    UpdateOK();
}

int TfrmShellEdit::AddEntry(const TIconShellEditItem& item) {
    // A blank command is never listed, so it takes no row.
    if (trimText(item.Command).empty()) return -1;
    const QString file = programFile(item.Command);
    // A command whose program cannot be found or run is skipped, keeping the list to programs that
    // can start.
    if (file.isEmpty()) return -1;
    TIconShellEditItem entry = item;
    // A blank caption becomes the program's base name, so every row has a label.
    if (trimText(entry.Caption).empty()) entry.Caption = ProgramBaseName(GetProgramPath(item.Command));
    listbShell_->addItem(new QListWidgetItem(programIcon(item.Icon, file, style()), fromStd(entry.Caption)));
    entries_.push_back(std::move(entry));
    // The row and the entry were appended together, so this index is the new row. For example,
    // with three entries it returns 3.
    return static_cast<int>(entries_.size()) - 1;
}

int TfrmShellEdit::FindEntry(const std::string& command) const {
    // Both sides are trimmed and compared ignoring case, so " Paint " matches "paint".
    const std::string_view wanted = trimText(command);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (sameTextIgnoringCase(trimText(entries_[i].Command), wanted)) return static_cast<int>(i);
    return -1;
}

bool TfrmShellEdit::ChooseProgram(const QString& path) {
    const std::string file = path.toStdString();
    const std::string command = QuoteCommandArgument(file);
    // The raw path and its quoted form are both looked for, so a program already listed in either
    // form is selected, not added again.
    int entry = FindEntry(file);
    if (entry < 0) entry = FindEntry(command);
    if (entry < 0) entry = AddEntry({ProgramBaseName(file), command, {}});
    // AddEntry returns -1 here only when the picked file is not a runnable program.
    if (entry < 0) {
        QMessageBox::warning(this, kProduct(),
                             QCoreApplication::translate("glyphary", "[%1] 不是可以运行的程序").arg(path));
        return false;
    }
    listbShell_->setCurrentRow(entry);
    return true;
}

void TfrmShellEdit::UpdateOK() { atOK_->setEnabled(listbShell_->currentRow() >= 0); }

void TfrmShellEdit::accept() {
    const int row = listbShell_->currentRow();
    // Guards against no selection or a row outside entries_, where the dialog stays open.
    if (row < 0 || row >= static_cast<int>(entries_.size())) return;
    const TIconShellEditItem& entry = entries_[static_cast<std::size_t>(row)];
    chosen_ = entry.Command;
    // The editor is remembered only when the box is ticked; otherwise the choice counts for this
    // edit alone.
    if (ckAlways_->isChecked()) shellEdit_.SetEditor(entry.Command, entry.Caption);
    QDialog::accept();
}

bool AskEditProgram(QWidget* parent, TIconShellEdit& shellEdit, std::string& command) {
    TfrmShellEdit dialog(parent, shellEdit);
    // Cancel, Escape or closing the dialog leaves `command` unchanged.
    if (dialog.exec() != QDialog::Accepted) return false;
    command = dialog.Command();
    return true;
}

TfrmShellEditWait::TfrmShellEditWait(QWidget* parent, QProcess& process, TEditorLaunch launch, QString iconName)
    : QDialog(parent), process_(process), launch_(std::move(launch)), iconName_(std::move(iconName)) {
    setWindowTitle(QCoreApplication::translate("glyphary", "等待外部编辑完成"));
    auto* layout = new QVBoxLayout(this);
    lbNotice_ = new QLabel(this);
    lbNotice_->setObjectName("lbNotice");
    lbNotice_->setAlignment(Qt::AlignCenter);
    lbNotice_->setWordWrap(true);
    lbNotice_->setMinimumSize(360, 80);
    layout->addWidget(lbNotice_, 1);
    btnCancel_ = new QPushButton(QCoreApplication::translate("glyphary", "取消(&A)"), this);
    btnCancel_->setObjectName("btnCancel");
    layout->addWidget(btnCancel_, 0, Qt::AlignCenter);
    // Goes through the reject() override, which sets cancel_ before the dialog closes.
    connect(btnCancel_, &QPushButton::clicked, this, &TfrmShellEditWait::reject);
    blink_ = new QTimer(this);
    blink_->setInterval(kBlinkMs);
    connect(blink_, &QTimer::timeout, this, &TfrmShellEditWait::Blink);
}

void TfrmShellEditWait::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The editor starts once the dialog is up, so that it comes up in front of it.
    if (!started_) QMetaObject::invokeMethod(this, &TfrmShellEditWait::Start, Qt::QueuedConnection);
    started_ = true;
}

void TfrmShellEditWait::Start() {
    const QString program = fromStd(launch_.ProgramName);
    lbNotice_->setText(
        QCoreApplication::translate("glyphary", "您选择了 %1 编辑图标 \"%2\", 晶墨将等待直到您完成编辑 %1")
            .arg(program, iconName_));
    // When the user cancelled before the queued Start ran, the notice is set but no process is
    // started.
    if (cancel_) return;
    QStringList arguments;
    for (const std::string& argument : launch_.Arguments) arguments << fromStd(argument);
    process_.setProgram(fromStd(launch_.Program));
    process_.setArguments(arguments);
    // Unread pipes would stall a talkative editor.
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    // Input comes from the null device, so an editor that reads stdin gets end of file rather than
    // waiting on this process.
    process_.setStandardInputFile(QProcess::nullDevice());
    connect(&process_, &QProcess::finished, this, [this] {
        // After a cancel the dialog has already been rejected, so a later finish is ignored.
        if (!cancel_) accept();
    });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Only a failure to start is handled here. Other errors, and any error after a cancel, are
        // left alone.
        if (error != QProcess::FailedToStart || cancel_) return;
        blink_->stop();
        QMessageBox::warning(this, kProduct(),
                             QCoreApplication::translate("glyphary", "创建进程 [%1] 失败")
                                 .arg(fromStd(ProgramFileName(launch_.Program))));
        // Calls the base reject, not the override, so cancel_ stays false and Cancelled() tells a
        // failed start apart from a user cancel.
        QDialog::reject();
    });
    process_.start();
    blink_->start();
}

void TfrmShellEditWait::Blink() {
    QPalette palette = lbNotice_->palette();
    // Any colour that is not black becomes black, so the first tick turns a default text colour
    // black and the next one red.
    const bool black = palette.color(QPalette::WindowText) == QColor(Qt::black);
    palette.setColor(QPalette::WindowText, black ? QColor(Qt::red) : QColor(Qt::black));
    lbNotice_->setPalette(palette);
}

void TfrmShellEditWait::reject() {
    // Set first, so the process handlers ignore anything that comes later. The process itself is
    // not stopped.
    cancel_ = true;
    blink_->stop();
    QDialog::reject();
}

bool RunAndWait(QWidget* parent, QProcess& process, const TEditorLaunch& launch, const QString& iconName) {
    TfrmShellEditWait dialog(parent, process, launch, iconName);
    // True only when the process finished while the dialog still waited.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace glyphary
