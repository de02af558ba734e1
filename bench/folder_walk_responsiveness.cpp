// How responsive the main window stays while icons are pulled out of a large folder tree: the
// folder question answered with the tree, the walk under the progress dialog, the icons handed to
// the grid at the end. A 1 ms timer on the window's thread notes how long the event loop was
// away each time; the longest gaps are printed per phase, with the walk's time and rate, and the
// time of the same walk without any window for comparison.
//   folder-walk-responsiveness [TREE] [--files N] [--icon-every K]
// TREE is made when it does not exist: N files (100000) in folders of 1000, every K-th (50) an
// icon, every 7th a picture (counted, never read), the rest text.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MainWindow.h"
#include "SearchFolderDialog.h"
#include "SearchProgressDialog.h"
#include "core/Dib.h"

using namespace glyphary;
namespace fs = std::filesystem;

namespace {

// Builds a one-image icon file in memory from a 32x32 picture whose colours shift with the seed,
// so the icon files of the tree do not all hold the same image.
std::vector<std::uint8_t> icoFile(int seed) {
    RgbaImage image(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = image.at(x, y);
            p[0] = static_cast<std::uint8_t>(seed * 7 + x);
            p[1] = static_cast<std::uint8_t>(seed * 13 + y);
            p[2] = static_cast<std::uint8_t>(seed);
            p[3] = 255;
        }
    const std::vector<std::uint8_t> block = encodeDib(image, 32, DibKind::IconImage);
    std::vector<std::uint8_t> file = {0, 0, 1, 0, 1, 0, 32, 32, 0, 0, 1, 0, 32, 0};
    // After the fixed header come the block's size and then its offset, each as four bytes with
    // the lowest first; the offset is 22 because the 14 header bytes plus these eight come before
    // the block.
    const auto size = static_cast<std::uint32_t>(block.size());
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    for (std::uint32_t offset = 22, i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(offset >> (8 * i)));
    file.insert(file.end(), block.begin(), block.end());
    return file;
}

// Files go into folders of 1000, file 2500 into d2; a folder is made at each multiple of 1000,
// which is its first file since i counts up from 0. The icon test comes before the picture test,
// so with K = 50 file 350 is an icon.
void makeTree(const fs::path& root, int files, int iconEvery) {
    for (int i = 0; i < files; ++i) {
        const fs::path folder = root / ("d" + std::to_string(i / 1000));
        if (i % 1000 == 0) fs::create_directories(folder);
        const std::string stem = folder / ("f" + std::to_string(i));
        if (i % iconEvery == 0) {
            const auto bytes = icoFile(i);
            std::ofstream(stem + ".ico", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        } else if (i % 7 == 0) {
            // A picture holds only its signature, enough for the walk to count it.
            std::ofstream(stem + ".png", std::ios::binary) << "\x89PNG\r\n\x1a\n";
        } else {
            std::ofstream(stem + ".txt") << "text\n";
        }
    }
}

// The gaps one phase saw, kept whole so the 99th percentile can be taken at the end.
struct Phase {
    const char* name;
    double longest = 0;
    std::vector<double> gaps;
};

// Adds nothing to TSearchObserver; it gives the windowless walk an observer to report to.
struct Silent : TSearchObserver {};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::string tree;
    int files = 100000, iconEvery = 50;
    // Any argument that is not an option names the tree. The icon interval is held at 1 or more,
    // so the modulo in makeTree never divides by zero.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--files") && i + 1 < argc)
            files = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--icon-every") && i + 1 < argc)
            iconEvery = std::max(1, std::atoi(argv[++i]));
        else
            tree = argv[i];
    }
    // The process id keeps the scratch folders of runs side by side apart; the whole folder goes
    // at the end.
    const fs::path scratch = fs::temp_directory_path() / ("folder-walk-" + std::to_string(::getpid()));
    if (tree.empty()) tree = (scratch / "tree").string();
    // A tree that already exists is walked as it is, whatever --files says, though the rate
    // printed later still divides by --files.
    if (!fs::exists(tree)) {
        std::printf("making %d files under %s\n", files, tree.c_str());
        makeTree(tree, files, iconEvery);
    }

    // The walk alone, which also brings the tree into the file-system cache.
    TIconIO io;
    io.Initialize("");
    {
        TKvIconList found;
        Silent silent;
        QElapsedTimer clock;
        clock.start();
        const TSearchCounts counts = ScanFolder(io, found, tree, true, silent);
        std::printf("walk without a window: %d folders, %d files, %d icons in %.0f ms\n", counts.Folders, counts.Files,
                    counts.Icons, clock.nsecsElapsed() / 1e6);
    }

    ::setenv("GLYPHARY_HOME", (scratch / "home").c_str(), 1);
    const TProgramHome home = TProgramHome::FromEnvironment();
    TConfig config(home.SettingsFile());
    TfrmMain window(config, home);
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();

    // The driver moves the phase index forward; each tick files its gap under the phase current at
    // that moment.
    Phase phases[] = {{"question", 0, {}},
                      {"walk under the dialog", 0, {}},
                      {"dialog open with the result", 0, {}},
                      {"icons to the grid", 0, {}}};
    int phase = 0;
    QElapsedTimer clock, walk;
    clock.start();
    double last = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    // Each tick records the time since the one before; a stretch where the event loop is busy
    // shows up as one long gap, e.g. 40 ms away gives a gap of about 40.
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        phases[phase].gaps.push_back(now - last);
        phases[phase].longest = std::max(phases[phase].longest, now - last);
        last = now;
    });
    double walkMs = 0;
    QTimer driver;
    driver.setInterval(5);
    // Every 5 ms: on the folder question it types the tree and presses search; on the progress
    // dialog it starts the walk clock once the walk runs, stops it when it has finished, and
    // closes the dialog 200 ms later, so phase 2 covers the dialog showing its result.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* ask = qobject_cast<TfrmSearchFolder*>(modal)) {
            ask->findChild<QComboBox*>("combFolder")->setEditText(QString::fromStdString(tree));
            ask->findChild<QPushButton*>("atSearch")->click();
        } else if (auto* progress = qobject_cast<TfrmSearch*>(modal)) {
            if (phase == 0 && progress->Running()) {
                phase = 1;
                walk.start();
            } else if (phase == 1 && progress->Finished()) {
                walkMs = walk.nsecsElapsed() / 1e6;
                phase = 2;
                QTimer::singleShot(200, progress, [progress, &phase] {
                    phase = 3;
                    progress->findChild<QPushButton*>("atCancel")->click();
                });
            }
        }
    });
    ticks.start();
    driver.start();
    // Reset just before the command, so the first gap does not include the setup above.
    last = clock.nsecsElapsed() / 1e6;
    window.Command("atTool_Folders")->trigger();
    QApplication::processEvents();
    ticks.stop();
    driver.stop();

    const int icons = window.Session().Icons().Count();
    std::printf("walk under the dialog: %.0f ms, %.0f files/s, %d icons in the library\n", walkMs,
                walkMs > 0 ? files / (walkMs / 1000) : 0.0, icons);
    for (Phase& p : phases) {
        std::vector<double> sorted = p.gaps;
        std::sort(sorted.begin(), sorted.end());
        // The 99th percentile by index: with 200 gaps it is sorted[198].
        const double p99 = sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100];
        const auto over = std::count_if(sorted.begin(), sorted.end(), [](double g) { return g > 50; });
        std::printf(
            "  %-28s longest event-loop gap %6.1f ms, 99th percentile %5.1f ms, %zu ticks, %ld gaps over 50 ms\n",
            p.name, p.longest, p99, sorted.size(), static_cast<long>(over));
    }
    std::error_code ignored;
    // Removes the scratch tree and home together; a TREE named on the command line elsewhere is
    // left as it is.
    fs::remove_all(scratch, ignored);
    return 0;
}
