#pragma once
// The main window over a private program home in the test's own folder.
#include <cstdlib>
#include <memory>

#include "MainWindow.h"
#include "library/Config.h"
#include "library/ProgramHome.h"
#include "support/TestSupport.h"

namespace testsupport {

struct MainWindowHarness {
    TempDir dir;
    std::unique_ptr<glyphary::TProgramHome> home;
    std::unique_ptr<glyphary::TConfig> config;
    std::unique_ptr<glyphary::TfrmMain> window;

    // The program home and its settings in the test's folder; no window yet.
    MainWindowHarness() {
        ::setenv("GLYPHARY_HOME", dir.file("home").c_str(), 1);
        home = std::make_unique<glyphary::TProgramHome>(glyphary::TProgramHome::FromEnvironment());
        config = std::make_unique<glyphary::TConfig>(home->SettingsFile());
    }

    // A window over that home, shown at a fixed size, as a start of the program makes one.
    void OpenWindow() {
        window = std::make_unique<glyphary::TfrmMain>(*config, *home);
        window->resize(900, 700);
        window->show();
    }
};

}  // namespace testsupport
