// Times the file pane filling from a folder of many files while the event loop keeps a 5 ms
// timer running: when the first rows show, when every row is listed, when every icon count is
// in, and the longest gap between two ticks of the timer (how long the window stopped answering
// at worst). A second run changes the filter while the list fills.
//   files-pane-fill [--files N] [--folder DIR]
// Without --folder a private folder of N hard links to one small icon is made and removed.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <time.h>

#include "FileListModel.h"
#include "FilesPane.h"
#include "core/Dib.h"
#include "core/Icon.h"
#include "io/IconIO.h"
#include "library/Config.h"

using namespace glyphary;
namespace fs = std::filesystem;

namespace {

struct Figures {
    double firstRows = -1, allRows = -1, allCounts = -1, longestGap = 0, longestGapAt = 0, longestGapCpu = 0;
    // The most processor time the window's thread spent between two ticks: on a busy machine
    // a long gap may be the thread waiting for a processor rather than working.
    double longestBusy = 0;
    int gapsOver50 = 0, rows = 0, counted = 0;
};

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs `start` inside the event loop and watches the pane until its scan has ended.
Figures watch(TfrmFile& pane, int expectedRows, const std::function<void()>& start,
              const std::function<void(double)>& during = {}) {
    Figures f;
    QElapsedTimer clock, sinceTick;
    QEventLoop loop;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(5);
    bool started = false;
    double cpuAtTick = threadCpuMs();
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double gap = ms(sinceTick), cpu = threadCpuMs() - cpuAtTick;
        sinceTick.restart();
        cpuAtTick = threadCpuMs();
        f.longestBusy = std::max(f.longestBusy, cpu);
        if (gap > f.longestGap) {
            f.longestGap = gap;
            f.longestGapAt = started ? ms(clock) : 0;
            f.longestGapCpu = cpu;
        }
        if (gap > 50) ++f.gapsOver50;
        if (!started) {
            started = true;
            clock.start();
            start();
            return;
        }
        const double now = ms(clock);
        const int rows = pane.Model().rowCount();
        if (rows > 0 && f.firstRows < 0) f.firstRows = now;
        if (rows >= expectedRows && f.allRows < 0) f.allRows = now;
        if (during) during(now);
        if (!pane.Scanning()) {
            f.allCounts = now;
            f.rows = rows;
            for (int r = 0; r < rows; ++r) f.counted += pane.Model().IconCount(r) > 0;
            loop.quit();
        }
    });
    sinceTick.start();
    ticker.start();
    loop.exec();
    return f;
}

void report(const char* what, const Figures& f) {
    if (f.rows == 0) {
        std::printf(
            "%s\n  longest gap between 5 ms ticks: %.1f ms, %.1f ms of it working (%d gaps over 50 ms)\n"
            "  most work between two ticks: %.1f ms\n",
            what, f.longestGap, f.longestGapCpu, f.gapsOver50, f.longestBusy);
        return;
    }
    std::printf(
        "%s\n  rows listed: %d, with their icon count: %d\n  first rows after:      %8.1f ms\n  every row after:       "
        "%8.1f ms\n"
        "  every icon count after:%8.1f ms\n  longest gap between 5 ms ticks: %.1f ms, ending %.1f ms in, %.1f ms of "
        "it working (%d gaps over 50 ms)\n"
        "  most work between two ticks: %.1f ms\n",
        what, f.rows, f.counted, f.firstRows, f.allRows, f.allCounts, f.longestGap, f.longestGapAt, f.longestGapCpu,
        f.gapsOver50, f.longestBusy);
}

bool makeFolder(const std::string& folder, int files) {
    fs::create_directories(folder);
    // A 16 x 16 icon at 8 bits; the other files are hard links to it, so the folder costs
    // directory entries only.
    TKvIcon icon;
    RgbaImage picture(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = picture.at(x, y);
            p[0] = static_cast<std::uint8_t>(x * 16);
            p[1] = static_cast<std::uint8_t>(y * 16);
            p[2] = 128;
            p[3] = 255;
        }
    const std::string first = folder + "/0.ico";
    if (!icon.AddImage(encodeDib(picture, 8, DibKind::IconImage)) || !icon.SaveToIcoFile(first, false, 0, 0)) {
        std::fprintf(stderr, "cannot write %s\n", first.c_str());
        return false;
    }
    // A file system allows only so many links to one file: a fresh copy now and then.
    std::error_code error;
    std::string target = first;
    for (int i = 1; i < files && !error; ++i) {
        const std::string name = folder + "/" + std::to_string(i) + ".ico";
        if (i % 50000 == 0) {
            fs::copy_file(first, name, error);
            target = name;
        } else {
            fs::create_hard_link(target, name, error);
        }
    }
    if (error) std::fprintf(stderr, "cannot make the folder: %s\n", error.message().c_str());
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int files = 100000;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--files") && i + 1 < argc)
            files = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--folder") && i + 1 < argc)
            folder = argv[++i];
    }
    QTemporaryDir scratch;
    if (folder.empty()) {
        folder = scratch.filePath("files").toStdString();
        QElapsedTimer made;
        made.start();
        if (!makeFolder(folder, files)) return 1;
        std::printf("made %d files in %.0f ms\n", files, ms(made));
    }
    TIconIO io;
    io.Initialize("");
    TConfig config(scratch.filePath("glyphary.ini").toStdString());
    TfrmFile pane(config, io);
    pane.resize(800, 400);
    pane.show();
    QApplication::processEvents();

    report("whole folder, all files", watch(pane, files, [&] { pane.SetFolder(QString::fromStdString(folder)); }));

    // Changing the filter while the list fills: the old scan must not hold the window up.
    bool switched = false;
    report("filter changed to icon libraries 50 ms into a new scan", watch(
                                                                         pane, 0, [&] { pane.Rescan(); },
                                                                         [&](double now) {
                                                                             if (!switched && now >= 50) {
                                                                                 switched = true;
                                                                                 pane.ChooseFilter(2);
                                                                             }
                                                                         }));
    return 0;
}
