// The add-in commands: the camera and the HTML generator.
#include <QCoreApplication>
#include "CameraDialog.h"
#include "Commands.h"
#include "HtmlGeneratorDialog.h"
#include "ImageListView.h"
#include "MainWindow.h"

namespace glyphary {

// Registers the camera and HTML generator commands. Each entry gives an id, a translatable
// caption, a shortcut, a hint, the action it runs and a predicate that decides when it is enabled.
void TfrmMain::AddAddInCommands(TCommandSet& set) {
    TGyIconList2& doc = session_.Document();
    // Evaluated each time a command runs, not at registration, so a library saved under a new name
    // is seen. A blank or whitespace-only file name is shown as the translated placeholder.
    auto libraryPath = [this] {
        const QString path = QString::fromStdString(session_.FileName());
        return path.trimmed().isEmpty() ? QCoreApplication::translate("glyphary", "未命名") : path;
    };
    // Read once at registration and copied into both actions.
    const QString programFolder = QString::fromStdString(home_.Folder());
    set.Add({"atTool_Camera", QT_TRANSLATE_NOOP("Commands", "照相机(&C)"), QKeySequence("Ctrl+Shift+C"),
             QT_TRANSLATE_NOOP("Commands", "捕获当前图标列表, 并保存为一个图像文件 "),
             [this, libraryPath, programFolder] {
                 // The picture is taken from the view when the command runs. The predicate enables
                 // the camera only while the view holds a painted picture and the document has at
                 // least one icon.
                 ShowCamera(this, config_, programFolder, iconView_->PaintBitmap(), libraryPath());
             },
             [this, &doc] { return iconView_->HasPaintBitmap() && doc.GetCount() > 0; }});
    // Enabled whenever the document has icons; the view's picture plays no part here.
    set.Add({"atTool_HTMLGen", QT_TRANSLATE_NOOP("Commands", "HTML文件生成器(&H)"), QKeySequence("Ctrl+Shift+H"),
             QT_TRANSLATE_NOOP("Commands", "为图标列表生成HTML文件"),
             [this, &doc, libraryPath, programFolder] {
                 // The gallery shows the whole library: the rest of it is read first.
                 FinishRead();
                 ShowHTMLGenerator(this, config_, programFolder, doc, libraryPath());
             },
             [&doc] { return doc.GetCount() > 0; }});
}

}  // namespace glyphary
