// What the main window's commands do to the library and the favourites.
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "DirectoryDialog.h"
#include "IconBrowser.h"
#include "IconEditorPane.h"
#include "ImageListView.h"
#include "ImageToIconDialog.h"
#include "LibraryPropertiesDialog.h"
#include "MainWindow.h"
#include "SearchFolderDialog.h"
#include "SearchProgressDialog.h"
#include "core/Gbk.h"
#include "io/IconMake.h"

namespace glyphary {

namespace {
// Title of every message box below. It goes through the translator on each call, so it follows
// whichever translation is installed.
QString kProduct() { return QCoreApplication::translate("glyphary", "晶墨 4.0"); }
}  // namespace

// The favourites grid works on the favourites list. Any other grid, null included, works on the
// open library.
TGyIconList2& TfrmMain::DocumentOf(TKvImageListView2* grid) {
    return grid == favView_ ? session_.Favorites() : session_.Document();
}

// When the library is modified and SaveDocument(true) returns false, nothing is cleared. The
// editor lets go of its icon before Clear, and the main grid is kept from painting while its items
// go away.
void TfrmMain::NewOrClose() {
    if (session_.IsModified() && !SaveDocument(true)) return;
    iconProp_->SetIcon(nullptr);
    iconView_->SetDisablePaint(true);
    session_.Clear();
    iconView_->SetDisablePaint(false);
    RefreshView(true, true);
    SelectionChanged();
}

// Empties the file name so that SaveDocument asks for one. The old name is put back when the save
// does not happen, so a cancelled Save As leaves the library bound to its file.
void TfrmMain::SaveAs() {
    // Saving without a file name asks for one.
    const std::string remembered = session_.FileName();
    session_.SetFileName("");
    if (!SaveDocument(false)) session_.SetFileName(remembered);
}

// Several files go through the extraction run; one file goes through a direct import whose error
// is shown. Either way ShowAppended then shows whatever the list gained, so icons added before a
// failure still appear. For the favourites grid the library's reading is not finished first.
void TfrmMain::ImportFiles(const QStringList& files, TKvImageListView2* grid) {
    if (files.isEmpty()) return;
    // What is added to the library comes after the library's own icons.
    if (grid == iconView_) FinishRead();
    TKvIconList& list = *DocumentOf(grid).IconList();
    const int before = list.Count();
    if (files.size() > 1) {
        RunFilesExtraction(this, io_, list, files);
    } else {
        int count = 0;
        if (!io_.ImportFile(list, files.first().toStdString(), count))
            QMessageBox::warning(this, kProduct(), QString::fromStdString(io_.LastError()));
    }
    ShowAppended(grid, before);
}

void TfrmMain::ExtractFromFolders() {
    QString folder;
    bool includeSub = true;
    if (!AskSearchFolder(this, config_, folder, includeSub)) return;
    // After the library's own icons; and icons still arriving while the walk's dialog is up would
    // be counted as found.
    FinishRead();
    const int before = session_.Icons().Count();
    RunFolderExtraction(this, io_, session_.Icons(), folder, includeSub);
    ShowAppended(iconView_, before);
}

void TfrmMain::ExtractFromWebPages() {
    // What is added to the library comes after the library's own icons.
    FinishRead();
    const int before = session_.Icons().Count();
    RunWebImport(this, config_, home_.FavoritesFolder(), session_.Icons());
    ShowAppended(iconView_, before);
}

// Adds grid items for list positions before to Count-1. With before at 10 and 13 icons now in the
// list, items 10 to 12 are added. Nothing changes when the list did not grow.
void TfrmMain::ShowAppended(TKvImageListView2* grid, int before) {
    TGyIconList2& doc = DocumentOf(grid);
    const int count = doc.IconList()->Count();
    if (count <= before) return;
    doc.AddItems(before, count - 1);
    RefreshView(true, false, grid);
    grid->ScrollTo(1);
}

// The search fills the library list that NewOrClose has just emptied, so its results become items
// 0 to Count-1. An empty result leaves the window empty.
void TfrmMain::StartSearch(const std::string& keyword, std::uint16_t sizeFlags, std::uint8_t depthFlags) {
    NewOrClose();
    if (session_.IsModified()) return;  // the save question was cancelled
    RunLibrarySearch(this, io_, session_.Icons(), catalogue_.ListLibraries(), keyword, sizeFlags, depthFlags);
    if (session_.Icons().Count() == 0) return;
    session_.Document().AddItems(0, session_.Icons().Count() - 1);
    RefreshView(true, true);
}

// Without the dialog the bitmap is used as given, not transparent, at 0,0. The dialog can instead
// hand back files, which are imported like dropped files and make no icon here.
void TfrmMain::AddIconFromImage(const QString& fileName, const TBitmap& bitmap, bool askUser) {
    TBitmap picture = bitmap;
    bool transparent = false;
    int x = 0, y = 0;
    QString source = fileName;
    if (askUser) {
        TImageToIconResult result;
        if (!AskImageToIcon(this, io_, fileName, bitmap, result)) return;
        if (!result.Files.isEmpty()) {
            ImportFiles(result.Files, iconView_);
            return;
        }
        picture = std::move(result.Bitmap);
        transparent = result.Transparent;
        x = result.X, y = result.Y;
        if (source.isEmpty()) source = QString::fromStdString(result.SourceFile);
    }
    // What the user shaped in the dialog keeps the size chosen there, 256 pixels included.
    const int sideLimit = askUser || io_.KeepLargePictures() ? TKvIcon::kLargePictureSide : TKvIcon::kPictureSide;
    auto icon = std::make_unique<TKvIcon>();
    if (!icon->AddImageFromBitmap(picture, false, 0, 0, transparent, x, y, sideLimit)) {
        QMessageBox::warning(this, kProduct(), QString::fromStdString(icon->LastError()));
        return;
    }
    // Named as the importers name icons, after the picture's file; a picture that came from
    // no file is a screen capture.
    const QString name =
        source.isEmpty() ? QCoreApplication::translate("glyphary", "屏幕捕获") : QFileInfo(source).completeBaseName();
    // Icon names are kept in GBK, so the name's UTF-8 is converted first.
    icon->SetName(utf8ToGbk(name.toStdString()));
    AppendNewIcon(std::move(icon));
}

// Make runs only when loading the source file succeeded. The wait cursor is restored before any
// message, so the box does not show it. On failure it returns false and nothing is added.
bool TfrmMain::MakeIconOfStandardSizes(const QString& fileName) {
    TIconMaker maker;
    auto icon = std::make_unique<TKvIcon>();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool made = maker.AddSourceFile(fileName.toStdString()) && maker.Make(TIconMaker::StandardSizes(), 32, *icon);
    QApplication::restoreOverrideCursor();
    if (!made) {
        QMessageBox::warning(this, kProduct(), QString::fromStdString(maker.LastError()));
        return false;
    }
    icon->SetName(utf8ToGbk(QFileInfo(fileName).completeBaseName().toStdString()));
    AppendNewIcon(std::move(icon));
    return true;
}

// Adds one grid item for the icon just appended: a list of 5 icons becomes 6, and item 5 is added.
void TfrmMain::AppendNewIcon(std::unique_ptr<TKvIcon> icon) {
    // What is added to the library comes after the library's own icons.
    FinishRead();
    TKvIconList& list = session_.Icons();
    list.Add(std::move(icon));
    session_.Document().AddItems(list.Count() - 1, list.Count() - 1);
    RefreshView(true, false);
    iconView_->ScrollTo(1);
}

// A cancelled capture ends silently; any other failure is reported.
void TfrmMain::CaptureScreen() {
    TIconImport_ScnCap& capture = *io_.ScreenCapture();
    TBitmap bitmap;
    int type = 0;
    if (!capture.GetPage("", type, &bitmap)) {
        if (capture.LastError() != TIconImport_ScnCap::kCancelled)
            QMessageBox::warning(this, kProduct(), QString::fromStdString(capture.LastError()));
        return;
    }
    // An icon-sized square is the icon as it is; larger pictures are shaped in the image-to-icon
    // dialog. An empty picture (an icon size out of range) makes nothing.
    if (bitmap.Width() > 0 && bitmap.Height() > 0) AddIconFromImage(QString(), bitmap, type != 3);
}

// Only Yes deletes; No and Cancel leave everything as it was. For the main grid, the editor lets
// go of its icon first, since the icon it shows may be one of those removed.
void TfrmMain::DeleteIcons(TKvImageListView2* grid) {
    TGyIconList2& doc = DocumentOf(grid);
    if (doc.GetSelectedCount() == 0) return;
    if (QMessageBox::question(
            this, kProduct(),
            QCoreApplication::translate("glyphary", "您确认要删除这 %1 项吗?").arg(doc.GetSelectedCount()),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    if (grid == iconView_) iconProp_->SetIcon(nullptr);
    doc.DeleteSelected();
    RefreshView(true, false, grid);
}

// Reports the count even when it is 0. The grid's items are rebuilt with smNone only when icons
// were removed, since list positions have then shifted.
void TfrmMain::RemoveDuplicates(TKvImageListView2* grid) {
    TGyIconList2& doc = DocumentOf(grid);
    int removed = 0;
    doc.IconList()->RemoveDuplicates(removed);
    if (removed > 0) {
        doc.Rebuild(smNone);
        RefreshView(true, true, grid);
    }
    QMessageBox::information(this, kProduct(),
                             QCoreApplication::translate("glyphary", "%1个重复的图标已经删除").arg(removed));
}

// True only when exactly one item is selected and that item has a position in the grid. Any other
// count, or a selection without a position, gives false.
bool TfrmMain::OneVisible(TKvImageListView2* grid) {
    TGyIconList2& doc = DocumentOf(grid);
    if (doc.GetSelectedCount() != 1) return false;
    for (int i = 0; i < doc.GetCount(); ++i)
        if (doc.GetSelected(i)) return grid->GetItemPos(i).has_value();
    return false;
}

// Starts editing the name of the first selected item that has a position in the grid. When there
// is none, nothing happens.
void TfrmMain::RenameFirstVisible(TKvImageListView2* grid) {
    TGyIconList2& doc = DocumentOf(grid);
    for (int i = 0; i < doc.GetCount(); ++i)
        if (doc.GetSelected(i) && grid->GetItemPos(i)) {
            grid->BeginEdit(i, true);
            return;
        }
}

// Every image of every selected icon gets its transparent point set to 0,0, and each changed cell
// is repainted.
void TfrmMain::MakeTransparent() {
    TGyIconList2& doc = session_.Document();
    for (int i = 0; i < doc.GetCount(); ++i) {
        if (!doc.GetSelected(i)) continue;
        TKvIcon* icon = doc.GetIcon(i);
        for (int j = 0; j < icon->ImageCount(); ++j) icon->SetTransparentPoint(j, 0, 0);
        iconView_->InvalidateItem(i);
    }
    FollowSelection(true);
}

// One selected icon is saved under a name chosen in a save dialog whose filter matches the
// extension. Any unknown extension falls back to the icon filter; for png, filters[3] is used.
// Several icons go into a folder the user picks. An extension without an exporter does nothing.
void TfrmMain::SaveSelectedAs(TKvImageListView2* grid, const QString& extension) {
    TGyIconList2& doc = DocumentOf(grid);
    const std::vector<int> positions = doc.GetSelectedIndices();
    if (positions.empty()) return;
    TIconExport* exporter = io_.FindExporter(extension.toStdString());
    if (!exporter) return;
    // Files exported from the favourites take a fixed translated prefix; files from the library
    // take the session's export name.
    const std::string prefix =
        grid == favView_ ? QCoreApplication::translate("glyphary", "收藏夹").toStdString() : session_.ExportName();
    TKvIconList& list = *doc.IconList();
    int exported = 0;
    bool ok;
    if (positions.size() == 1) {
        const QString filters[] = {QCoreApplication::translate("glyphary", "图标 (*.ico)"),
                                   QCoreApplication::translate("glyphary", "Windows位图 (*.bmp)"),
                                   QCoreApplication::translate("glyphary", "JPEG文件 (*.jpg)"),
                                   QCoreApplication::translate("glyphary", "PNG文件 (*.png)")};
        const QString filter = extension == "bmp"   ? filters[1]
                               : extension == "jpg" ? filters[2]
                               : extension == "png" ? filters[3]
                                                    : filters[0];
        QFileDialog dialog(this, QString(), QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(extension);
        if (dialog.exec() != QDialog::Accepted) return;
        const QFileInfo chosen(dialog.selectedFiles().first());
        // The files take the chosen name; the icon keeps its own.
        exporter->SetOutputName(utf8ToGbk(chosen.completeBaseName().toStdString()));
        ok = exporter->Export(list, positions, false, 0, 0, chosen.absolutePath().toStdString(), prefix, exported);
        // Cleared again so that later exports do not reuse the name chosen here.
        exporter->SetOutputName({});
    } else {
        QString folder;
        if (!AskDirectory(this, folder)) return;
        ok = exporter->Export(list, positions, false, 0, 0, folder.toStdString(), prefix, exported);
    }
    // A failed export shows the exporter's error; a successful one shows nothing.
    if (!ok) QMessageBox::warning(this, kProduct(), QString::fromStdString(exporter->LastError()));
}

// Shows the library's icons together with its file name, which is empty for an unsaved library.
void TfrmMain::ShowProperties() {
    ShowLibraryProperties(this, session_.Icons(), QString::fromStdString(session_.FileName()));
}

}  // namespace glyphary
