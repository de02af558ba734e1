/*
 * Writes the program's file-type definitions and desktop entry under the user's data folder. When
 * any write reports a change, it starts the desktop's database rebuild tools detached.
 */
#include "FileTypeRegistration.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include "library/FileTypes.h"

namespace glyphary {

void RegisterFileTypes(bool includeIcl) {
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // With no writable data location, nothing is registered.
    if (dataHome.isEmpty()) return;
    const std::string home = dataHome.toStdString();
    std::vector<TFileAssign> types = ProgramFileTypes(includeIcl);
    bool typesChanged = false;
    // Every type is written, and any Write may set typesChanged; one change is enough to trigger
    // the mime rebuild.
    for (TFileAssign& type : types) type.Write(home, typesChanged);
    bool entryChanged = false;
    std::string error;
    WriteDesktopEntry(home, QCoreApplication::applicationFilePath().toStdString(), types, entryChanged, error);
    // Detached: a rebuild takes a moment the start-up need not wait for.
    if (typesChanged) QProcess::startDetached("update-mime-database", {dataHome + "/mime"});
    // The applications database is rebuilt only when the desktop entry itself changed.
    if (entryChanged) QProcess::startDetached("update-desktop-database", {dataHome + "/applications"});
}

}  // namespace glyphary
