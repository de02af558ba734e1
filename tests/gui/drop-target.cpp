// A window that takes dropped files as a file manager's folder does: each dropped file is copied
// into the folder named on the command line the moment it arrives, and its name is printed.
//   glyphary_drop_target FOLDER
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QWidget>
#include <cstdio>

namespace {

class DropFolder : public QWidget {
public:
    explicit DropFolder(QString folder) : folder_(std::move(folder)) {
        setWindowTitle("drop target");
        setAcceptDrops(true);
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(0x30, 0x30, 0x90));
        setPalette(colours);
    }

protected:
    // Like a file manager, looks at the names while the drag passes, and says how many of the
    // files exist by then.
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (!event->mimeData()->hasUrls()) return;
        int existing = 0;
        const QList<QUrl> urls = event->mimeData()->urls();
        for (const QUrl& url : urls) existing += QFileInfo::exists(url.toLocalFile());
        std::printf("looked at %lld names, %d files\n", static_cast<long long>(urls.size()), existing);
        std::fflush(stdout);
        event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override {
        for (const QUrl& url : event->mimeData()->urls()) {
            const QFileInfo file(url.toLocalFile());
            const bool copied = QFile::copy(file.filePath(), QDir(folder_).filePath(file.fileName()));
            std::printf("%s %s\n", copied ? "copied" : "missing", qPrintable(file.fileName()));
        }
        std::fflush(stdout);
        event->acceptProposedAction();
    }

private:
    QString folder_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) return 2;
    DropFolder window(QString::fromLocal8Bit(argv[1]));
    window.setGeometry(900, 500, 300, 300);
    window.show();
    return app.exec();
}
