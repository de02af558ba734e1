// Times the icon grid against Qt's own QListView in icon mode showing the same library from a
// QStandardItemModel, both 1280 x 800: a full repaint (median), paging through the whole
// library with a full repaint per page, and scrolling line by line the way the event loop
// repaints. With --first-paint it only opens the library and paints the grid once, for timing
// a whole process from start to the first painted grid.
//   grid-repaint-vs-qlistview LIBRARY.icl [--runs N]
//   grid-repaint-vs-qlistview --first-paint [LIBRARY.icl]
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ImageListView.h"
#include "MainWindow.h"
#include "core/Gbk.h"
#include "core/Icl.h"
#include "core/PixelEngine.h"
#include "library/Config.h"
#include "library/IconDocument.h"
#include "library/ProgramHome.h"

using namespace glyphary;

namespace {

constexpr int kWidth = 1280, kHeight = 800;
constexpr int kLineSteps = 300;

double millis(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double median(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(millis(work));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Lets the event loop deliver the pending repaints, as it does while a user scrolls.
void settle() {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
}

struct Figures {
    double cold = 0, repaint = 0, firstPass = 0, perPage = 0, perLine = 0;
};

bool loadLibrary(const char* fileName, TKvIconList& list) {
    TKvIcl icl;
    int added = 0;
    if (icl.LoadFromFile(fileName, list, added)) return true;
    std::fprintf(stderr, "%s: %s\n", fileName, icl.LastError().c_str());
    return false;
}

Figures timeOurs(TGyIconList2& doc, TKvImageListView2& view, int mode, int runs) {
    Figures f;
    doc.SetViewMode(mode, 32, 32, 32);
    view.Refresh();
    view.ScrollTo(0);
    f.cold = millis([&] { view.repaint(); });
    f.repaint = median(runs, [&] { view.repaint(); });
    // The first pass decodes every image it shows; the second finds them decoded.
    auto pageThrough = [&] {
        view.ScrollTo(0);
        int pages = 0;
        const double total = millis([&] {
            while (view.Grid().TopRow() < view.Grid().MaxRow()) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
                QApplication::sendEvent(&view, &key);
                view.repaint();
                ++pages;
            }
        });
        return total / std::max(pages, 1);
    };
    f.firstPass = pageThrough();
    f.perPage = pageThrough();
    view.ScrollTo(0);
    settle();
    f.perLine = millis([&] {
                    for (int i = 0; i < kLineSteps; ++i) {
                        QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                        QApplication::sendEvent(&view, &key);
                        settle();
                    }
                }) /
                kLineSteps;
    return f;
}

// Every image of the icon as a ready pixmap, the way an item model hands icons to its view.
// Counts the images that do not decode: they would leave the list view less to draw.
QIcon toQIcon(const TKvIcon& icon, int& undecoded) {
    QIcon result;
    for (int i = 0; i < icon.ImageCount(); ++i) {
        RgbaImage rgba;
        if (!kvicon::DecodeIconImage(icon.ImageData(i), rgba)) {
            ++undecoded;
            continue;
        }
        QImage image(rgba.pixels.data(), rgba.width, rgba.height, rgba.width * 4, QImage::Format_RGBA8888);
        result.addPixmap(QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
    }
    return result;
}

Figures timeListView(const TKvIconList& list, int runs, int& undecoded) {
    QStandardItemModel model;
    for (int i = 0; i < list.Count(); ++i) {
        const TKvIcon& icon = list.Items(i);
        auto* item = new QStandardItem(toQIcon(icon, undecoded), QString::fromStdString(gbkToUtf8(icon.Name())));
        item->setEditable(false);
        model.appendRow(item);
    }
    QListView view;
    view.setViewMode(QListView::IconMode);
    view.setMovement(QListView::Static);
    view.setResizeMode(QListView::Adjust);
    view.setUniformItemSizes(true);
    view.setIconSize(QSize(32, 32));
    view.setGridSize(QSize(72, 64));
    view.setModel(&model);
    view.resize(kWidth, kHeight);
    view.show();
    Figures f;
    f.cold = millis([&] {
        settle();
        view.viewport()->repaint();
    });
    f.repaint = median(runs, [&] { view.viewport()->repaint(); });
    QScrollBar* bar = view.verticalScrollBar();
    int pages = 0;
    f.perPage = millis([&] {
                    while (bar->value() < bar->maximum()) {
                        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
                        view.viewport()->repaint();
                        ++pages;
                    }
                }) /
                std::max(pages, 1);
    f.firstPass = f.perPage;  // its icons were decoded when the model was built
    bar->setValue(0);
    settle();
    f.perLine = millis([&] {
                    for (int i = 0; i < kLineSteps; ++i) {
                        QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                        QApplication::sendEvent(&view, &key);
                        settle();
                    }
                }) /
                kLineSteps;
    return f;
}

// Notes the first paint of the widget it watches.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// A user's start with the library named on the command line, without the hand-over to a
// running program: until the main window's grid has painted.
int firstPaint(const char* library) {
    const TProgramHome home = TProgramHome::FromEnvironment();
    std::string error;
    home.Create(error);
    TConfig config(home.SettingsFile());
    config.Load();
    TfrmMain window(config, home);
    PaintWatch watch;
    window.MainGrid()->installEventFilter(&watch);
    window.resize(1000, 700);
    window.show();
    window.OpenStartFiles(library ? QStringList{QString::fromLocal8Bit(library)} : QStringList{});
    QElapsedTimer waited;
    waited.start();
    while (!watch.painted && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!watch.painted || (library && window.Session().Document().GetCount() == 0)) {
        std::fprintf(stderr, "the grid did not show the library\n");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--first-paint") == 0) return firstPaint(argc >= 3 ? argv[2] : nullptr);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s LIBRARY.icl [--runs N] | --first-paint [LIBRARY.icl]\n", argv[0]);
        return 2;
    }
    const int runs = argc >= 4 && std::strcmp(argv[2], "--runs") == 0 ? std::max(1, std::atoi(argv[3])) : 30;

    TKvIconList list;
    if (!loadLibrary(argv[1], list)) return 1;
    std::printf("%d icons, %dx%d, offscreen platform, median of %d repaints\n\n", list.Count(), kWidth, kHeight, runs);

    int undecoded = 0;
    const Figures theirs = timeListView(list, runs, undecoded);
    if (undecoded > 0) {
        std::printf(
            "%d images of the library do not decode: the list view would have less to draw, so no "
            "figures\n",
            undecoded);
        return 1;
    }
    TGyIconList2 doc;
    doc.SetIconList(&list);
    TKvImageListView2 view;
    view.resize(kWidth, kHeight);
    view.SetSource(&doc);
    view.show();
    settle();

    std::printf("%-22s %8s %8s %6s  %8s %8s %6s  %8s %6s\n", "view", "first", "repaint", "ratio", "page 1st", "page",
                "ratio", "line", "ratio");
    auto row = [&](const char* name, const Figures& f) {
        std::printf("%-22s %8.2f %8.3f %6.2f  %8.3f %8.3f %6.2f  %8.3f %6.2f\n", name, f.cold, f.repaint,
                    f.repaint / theirs.repaint, f.firstPass, f.perPage, f.perPage / theirs.perPage, f.perLine,
                    f.perLine / theirs.perLine);
    };
    row("QListView (icon mode)", theirs);
    const std::pair<const char*, int> modes[] = {{"grid vmDesktop", vmDesktop},
                                                 {"grid vmWindows", vmWindows},
                                                 {"grid vmAll", vmAll},
                                                 {"grid vmSpecies 32x32", vmSpecies}};
    for (const auto& [name, mode] : modes) row(name, timeOurs(doc, view, mode, runs));
    std::printf(
        "\nmilliseconds; ratio = grid / QListView (below 1: the grid is faster)\n"
        "first: the first repaint after a mode change; repaint: median full repaint\n"
        "page 1st / page: per page through the whole library with a full repaint each, first pass "
        "(decoding) and second\nline: one row down per step, repainted by the event loop\n");
    return 0;
}
