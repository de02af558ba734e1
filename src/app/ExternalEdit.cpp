// Editing the selected icon in another program.
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "ImageListView.h"
#include "MainWindow.h"
#include "ShellEditDialog.h"
#include "core/Gbk.h"

namespace glyphary {

namespace {

QString kProduct() { return QCoreApplication::translate("glyphary", "晶墨 4.0"); }

// An editor the user stopped waiting for keeps running with its file; both go when it ends.
// Such a process has no parent, so that closing the window neither kills it nor takes away the
// file it may still be saving.
void LeaveRunning(QProcess* process, std::unique_ptr<QTemporaryDir> folder) {
    QTemporaryDir* kept = folder.release();
    kept->setAutoRemove(false);
    QObject::connect(process, &QProcess::finished, process, [process, kept] {
        QDir(kept->path()).removeRecursively();
        delete kept;
        process->deleteLater();
    });
}

}  // namespace

void TfrmMain::EditWithProgram(const std::string& command) {
    TGyIconList2& doc = session_.Document();
    int item = 0;
    while (item < doc.GetCount() && !doc.GetSelected(item)) ++item;
    if (item >= doc.GetCount()) return;
    TKvIcon* icon = doc.GetIcon(item);
    const QString iconName = QString::fromStdString(gbkToUtf8(icon->Name()));

    // A folder of our own: nobody else can put a file where the editor's is expected.
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/glyphary-edit-XXXXXX");
    if (!folder->isValid()) {
        QMessageBox::warning(this, kProduct(), folder->errorString());
        return;
    }
    std::string file, error;
    if (!WriteIconForEditing(*icon, folder->path().toStdString(), session_.ExportName(), file, error)) {
        QMessageBox::warning(this, kProduct(), QString::fromStdString(error));
        return;
    }
    TEditorLaunch launch;
    if (!MakeEditorLaunch(command, file, launch)) {
        QMessageBox::warning(this, kProduct(),
                             QCoreApplication::translate("glyphary", "创建进程 [%1] 失败")
                                 .arg(QString::fromStdString(ProgramFileName(GetProgramPath(command)))));
        return;
    }
    auto* process = new QProcess;
    if (!RunAndWait(this, *process, launch, iconName)) {
        if (process->state() != QProcess::NotRunning)
            LeaveRunning(process, std::move(folder));
        else
            delete process;
        return;
    }
    delete process;
    if (!ReadBackEditedIcon(io_, file, *icon, error)) {
        // The edit is not lost: the file stays where the editor left it.
        folder->setAutoRemove(false);
        QMessageBox::warning(this, kProduct(),
                             QStringLiteral("%1\n%2").arg(QString::fromStdString(error), QString::fromStdString(file)));
        return;
    }
    RefreshView(true, false);
    SelectionChanged();
    FollowSelection(true);
}

}  // namespace glyphary
