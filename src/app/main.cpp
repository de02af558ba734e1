#include <QApplication>
#include <QMessageBox>

#include "FileTypeRegistration.h"
#include "MainWindow.h"
#include "ProgramLanguage.h"
#include "SingleInstance.h"
#include "library/Config.h"
#include "library/ProgramHome.h"

int main(int argc, char** argv) {
    using namespace glyphary;
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    // Kept absolute from the start: they go into the recent list and the catalogue, and to the
    // running program when there is one.
    const QStringList names = TSingleInstance::AbsoluteNames(arguments);

    TSingleInstance instance;
    if (!instance.Claim()) {
        // Another start runs: it opens our names; without names there is nothing to do.
        if (!names.isEmpty()) TSingleInstance::SendToRunning(names);
        return 0;
    }
    InstallProgramLanguage(app);
    const TProgramHome home = TProgramHome::FromEnvironment();
    std::string error;
    home.Create(error);
    TConfig config(home.SettingsFile());
    config.Load();
    TfrmMain window(config, home);
    RegisterFileTypes(true);
    QObject::connect(&instance, &TSingleInstance::FilesReceived, &window, &TfrmMain::OpenHandedOver);
    window.resize(1000, 700);
    window.show();
    window.OpenStartFiles(names);
    return QApplication::exec();
}
