// The import/export and tool commands: icons from files and folders, duplicate removal, saving selected
// icons as image files, searching the catalogued libraries and finding libraries on disk.
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>

#include "CataloguePane.h"
#include "Commands.h"
#include "DialogFilter.h"
#include "ExportDialog.h"
#include "IconSearchPane.h"
#include "ImageListView.h"
#include "LibraryDiscoveryDialog.h"
#include "MainWindow.h"
#include "core/Bitmap.h"
#include "core/Gbk.h"

namespace glyphary {

// Registers the tool commands. Each entry gives a name, caption, shortcut, hint and action; some
// add further functions returning bool, such as Export's and Clean's document checks, or the
// keep-large-pictures state.
void TfrmMain::AddToolCommands(TCommandSet& set) {
    set.Add({"atTool_Files", QT_TRANSLATE_NOOP("Commands", "从文件中提取图标(&F)..."), QKeySequence(Qt::Key_F3),
             QT_TRANSLATE_NOOP("Commands", "从ICO, CUR, ICL, EXE, DLL, CPL, OCX文件中提取图标并插入到当前图标库中"),
             [this] {
                 const QStringList files =
                     QFileDialog::getOpenFileNames(this, QCoreApplication::translate("glyphary", "从文件中提取图标"),
                                                   QString(), DialogFilter(io_.GetFilter(2, nullptr)));
                 // The list is empty when the dialog was cancelled, and then nothing is imported.
                 if (!files.isEmpty()) ImportFiles(files, iconView_);
             }});
    set.Add({"atTool_Images", QT_TRANSLATE_NOOP("Commands", "从图像文件中创建图标(&I)..."), QKeySequence(Qt::Key_F4),
             QT_TRANSLATE_NOOP("Commands", "从24种图像格式文件中创建图标并插入到当前图标库中"),
             [this] { AddIconFromImage(QString(), TBitmap(), true); }});
    set.Add({"atTool_MakeIcon",
             QT_TRANSLATE_NOOP("Commands", "用所有标准尺寸生成图标(&M)..."),
             {},
             QT_TRANSLATE_NOOP(
                 "Commands", "选择一个图像, 生成含有所有标准尺寸 (16, 24, 32, 48, 64, 256) 的图标并插入到当前图标库中"),
             [this] {
                 const QString file = QFileDialog::getOpenFileName(
                     this, QCoreApplication::translate("glyphary", "用所有标准尺寸生成图标"), QString(),
                     DialogFilter(io_.GetFilter(1, nullptr)));
                 if (!file.isEmpty()) MakeIconOfStandardSizes(file);
             }});
    set.Add({"atTool_KeepLargePictures",
             QT_TRANSLATE_NOOP("Commands", "大图片保留256像素图像(&K)"),
             {},
             QT_TRANSLATE_NOOP("Commands",
                               "从大于128像素的图片创建图标时, 保留最大256像素的图像 (PNG压缩), 而不是缩小到128像素"),
             [this] {
                 // Flips the flag in io_ and writes it to the configuration, so the choice is kept
                 // for later runs.
                 const bool keep = !io_.KeepLargePictures();
                 io_.SetKeepLargePictures(keep);
                 config_.WriteBool("Import", "KeepLargePictures", keep);
             },
             {},
             [this] { return io_.KeepLargePictures(); }});
    set.Add({"atTool_ScnCap", QT_TRANSLATE_NOOP("Commands", "从屏幕捕获创建图标(&S)..."), QKeySequence(Qt::Key_F6),
             QT_TRANSLATE_NOOP("Commands", "从屏幕捕获创建图标并插入到当前图标库中"), [this] { CaptureScreen(); }});
    set.Add({"atTool_Folders", QT_TRANSLATE_NOOP("Commands", "从硬盘目录中提取图标(&D)..."), QKeySequence(Qt::Key_F5),
             QT_TRANSLATE_NOOP("Commands", "搜索硬盘目录, 提取图标并插入到当前图标库中"),
             [this] { ExtractFromFolders(); }});
    set.Add({"atTool_WebPage", QT_TRANSLATE_NOOP("Commands", "从WEB页面中提取图标(&W)..."), QKeySequence(Qt::Key_F7),
             QT_TRANSLATE_NOOP("Commands", "从WEB页面中提取图标并插入到当前图标库中"),
             [this] { ExtractFromWebPages(); }});
    set.Add({"atTool_Export", QT_TRANSLATE_NOOP("Commands", "图标导出为(&X)..."), QKeySequence(Qt::Key_F8),
             QT_TRANSLATE_NOOP("Commands", "将当前选中的图标导出为17种格式"),
             [this] {
                 // "All" means the whole library, not the part read so far.
                 FinishRead();
                 ShowExportDialog(this, io_, config_, session_.Document(),
                                  QString::fromStdString(session_.ExportName()));
             },
             [this] { return session_.Document().GetCount() > 0; }});
    set.Add({"atTool_Clean", QT_TRANSLATE_NOOP("Commands", "删除重复图标(&E)"), QKeySequence("Ctrl+L"),
             QT_TRANSLATE_NOOP("Commands", "从当前图标库中删除重复图标"), [this] { RemoveDuplicates(iconView_); },
             [this] { return session_.Icons().Count() > 1 && !session_.IsReading(); }});
    // The four names are paired in order with the ICO, BMP, JPG and PNG kinds.
    AddSaveAsCommands(set, iconView_, {"atTool_SaveICO", "atTool_SaveBMP", "atTool_SaveJPG", "atTool_SavePNG"});
    set.Add({"atTool_Search", QT_TRANSLATE_NOOP("Commands", "搜索图标(&S)..."), QKeySequence("Ctrl+F"),
             QT_TRANSLATE_NOOP("Commands", "从所有图标库中, 按照关键词, 图标大小, 图标位深搜索图标"), [this] {
                 // The left pane and the search tab are shown first, so that switching to the tab
                 // and focusing the keyword field take effect.
                 paneLeft_->show();
                 ShowSearchTab(true);
                 pctrlNav_->setCurrentIndex(SearchTab());
                 searchPane_->KeyEdit()->setFocus();
             }});
    set.Add({"atTool_SearchICL",
             QT_TRANSLATE_NOOP("Commands", "搜索图标库(&L)..."),
             {},
             QT_TRANSLATE_NOOP("Commands", "从本地硬盘中搜索图标库并插入到库列表中"),
             [this] { SearchLibraries(); }});
}

void TfrmMain::WMStartSearch() {
    // Without a search pane there is no request to run.
    if (!searchPane_) return;
    const TIconSearchRequest& request = searchPane_->Request();
    // The keyword is held as UTF-8 in the request and converted to GBK before the search starts.
    StartSearch(utf8ToGbk(request.Keyword.toStdString()), request.SizeFlags, request.DepthFlags);
}

void TfrmMain::SearchLibraries() {
    // New libraries join the catalogue as it is on disk, never an empty one saved over it.
    FirstActivation();
    // The callback reloads the library pane so the added libraries appear.
    RunLibraryDiscovery(this, config_, catalogue_, [this] {
        libsPane_->Reload();
        // Kept at once, as the pane's own inserts are: a walk over a large disk is not redone
        // because the program ended badly.
        catalogue_.SaveCatalogue();
    });
}

// Adds one save command per name. names[i] takes the caption, hint and extension of kinds[i], and
// both arrays hold four items.
void TfrmMain::AddSaveAsCommands(TCommandSet& set, TKvImageListView2* grid, const std::array<const char*, 4>& names) {
    struct Kind {
        const char* caption;
        const char* hint;
        const char* extension;
    };
    static const Kind kinds[] = {
        {QT_TRANSLATE_NOOP("Commands", "保存为ICO文件(&I)..."),
         QT_TRANSLATE_NOOP("Commands", "将当前选中的图标保存为ICO文件"), "ico"},
        {QT_TRANSLATE_NOOP("Commands", "保存为BMP文件(&B)..."),
         QT_TRANSLATE_NOOP("Commands", "将当前选中的图标存为BMP文件"), "bmp"},
        {QT_TRANSLATE_NOOP("Commands", "保存为JPG文件(&J)..."),
         QT_TRANSLATE_NOOP("Commands", "将当前选中的图标保存为JPG文件"), "jpg"},
        {QT_TRANSLATE_NOOP("Commands", "保存为PNG文件(&P)..."),
         QT_TRANSLATE_NOOP("Commands", "将当前选中的图标保存为PNG文件"), "png"},
    };
    // The predicates capture a reference to the document, so the document has to outlive the
    // registered commands.
    TGyIconList2& doc = DocumentOf(grid);
    for (std::size_t i = 0; i < names.size(); ++i)
        set.Add({names[i],
                 kinds[i].caption,
                 {},
                 kinds[i].hint,
                 [this, grid, extension = QString(kinds[i].extension)] { SaveSelectedAs(grid, extension); },
                 [&doc] { return doc.GetSelectedCount() > 0; }});
}

}  // namespace glyphary
