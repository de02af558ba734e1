/*
 * Runs the main window, which turns files into the open library and keeps the session, the grid,
 * the format list, the editor pane and the status line in step. Opening goes through OpenDocument,
 * which saves or asks about the current library, reads the first screen of icons at once and
 * leaves the rest to a worker that readTimer_ polls through ContinueRead; FinishRead waits for
 * that worker whenever the whole library is needed. IdleUpdate runs every 150 ms to refresh
 * titles, labels and command states. The catalogue is loaded once, at the first activation, and
 * written back on close only if it was loaded.
 */
#include "MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "CataloguePane.h"
#include "Commands.h"
#include "DialogFilter.h"
#include "FilesPane.h"
#include "IcoPrograms.h"
#include "IconEditorPane.h"
#include "ImageListView.h"
#include "LibraryPropertiesDialog.h"
#include "LibrarySaveDialog.h"
#include "PackageImportDialog.h"
#include "ScreenCapture.h"
#include "core/Gbk.h"
#include "core/IconFormatNames.h"

namespace glyphary {

namespace {

// The window title and every message box caption use this name.
QString kProduct() { return QCoreApplication::translate("glyphary", "晶墨 4.0"); }
// Often enough for the grid to fill in smoothly, seldom enough to cost nothing.
constexpr int kReadTickMs = 40;

}  // namespace

// The order matters: the IO is set up before the session reads favourites, and the layout,
// commands and menus exist before LoadSettings shows or hides their panes. The timers and progress
// bar come after that, and IdleUpdate runs once at the end so the window is current before the
// first tick.
TfrmMain::TfrmMain(TConfig& config, const TProgramHome& home, QWidget* parent)
    : QMainWindow(parent),
      config_(config),
      home_(home),
      session_(io_),
      catalogue_(home),
      shellEdit_(config, ReadIcoFileType()) {
    io_.Initialize(home_.SettingsFile());
    io_.ScreenCapture()->SetCapture(RunCapture);
    io_.SetKeepLargePictures(config_.ReadBool("Import", "KeepLargePictures"));
    session_.LoadFavorites(home_.FavouritesFile());
    setMinimumSize(300, 200);
    CreateLayout();
    CreateCommands();
    CreateMenus();
    LoadSettings();
    // Keys shared by several commands follow the focus at once.
    connect(qApp, &QApplication::focusChanged, this, [this] { RouteSharedKeys(); });
    idle_ = new QTimer(this);
    connect(idle_, &QTimer::timeout, this, &TfrmMain::IdleUpdate);
    idle_->start(150);
    // The read timer only runs while the session is still reading a library; OpenDocument starts
    // it and ContinueRead stops it.
    readTimer_ = new QTimer(this);
    readTimer_->setInterval(kReadTickMs);
    connect(readTimer_, &QTimer::timeout, this, &TfrmMain::ContinueRead);
    readProgress_ = new QProgressBar(this);
    readProgress_->setMaximumWidth(160);
    readProgress_->setTextVisible(true);
    readProgress_->hide();
    statusBar()->addPermanentWidget(readProgress_);
    // Starts on the first navigation tab whichever tabs the settings left visible.
    pctrlNav_->setCurrentIndex(0);
    IdleUpdate();
}

// Builds the open dialog's filter from the fixed kinds plus one entry per importer. Importers with
// no extension, or with ICL, ICO or ANI, are left out because the fixed entries already list them.
// Only when at least two further kinds were added does an "all supported" entry come first,
// holding every pattern gathered; with one or none the plain list is returned.
QString TfrmMain::OpenFilter() const {
    // Libraries, icons and programs first, then every other kind the importers read.
    QString patterns = QStringLiteral("*.icl *.ico *.cur *.ani *.exe *.dll *.spl");
    QString filter = QCoreApplication::translate(
        "glyphary", "图标库 (*.icl);;图标 (*.ico *.cur *.ani);;应用程序 (*.exe *.dll);;晶墨发行库 (*.spl)");
    int added = 0;
    for (int i = 0; i < io_.ImporterCount(); ++i) {
        const TIconImport& importer = io_.Importers(i);
        const QString ext = QString::fromStdString(importer.Extension()).toUpper();
        if (ext.isEmpty() || ext == "ICL" || ext == "ICO" || ext == "ANI") continue;
        QString own = "*." + ext.toLower();
        for (const std::string& extra : importer.ExtraExtensions())
            own += " *." + QString::fromStdString(extra).toLower();
        filter += ";;" + FileTypeName(importer.Description()) + " (" + own + ")";
        patterns += " " + own;
        ++added;
    }
    return added >= 2 ? QCoreApplication::translate("glyphary", "所有支持的文件 (%1);;%2").arg(patterns, filter)
                      : filter;
}

// Already-open files return true at once, so a name given twice opens nothing new.
bool TfrmMain::OpenDocument(const QString& requested) {
    QString fileName = requested;
    if (session_.IsOpen(fileName.trimmed().toStdString())) return true;
    // A modified library is asked about first; Cancel or a failed save keeps it and returns true,
    // since that is not a read failure. An unmodified library with ConvertOnLeave set is saved
    // without asking.
    if (session_.IsModified()) {
        if (!SaveDocument(true)) return true;
    } else if (session_.ConvertOnLeave() && !session_.FileName().empty()) {
        SaveDocument(false);
    }
    // Names picked in the dialog are not passed to the libraries pane's LibraryOpened; only names
    // given directly are.
    bool fromDialog = false;
    if (fileName.trimmed().isEmpty()) {
        fileName = QFileDialog::getOpenFileName(this, QCoreApplication::translate("glyphary", "打开文件"), QString(),
                                                OpenFilter());
        if (fileName.isEmpty()) return true;
        fromDialog = true;
    }
    // A .spl package is imported into the catalogue instead of being opened as the library, and
    // the libraries pane is reloaded to show it.
    if (QFileInfo(fileName).suffix().compare("spl", Qt::CaseInsensitive) == 0) {
        ImportPackage(this, fileName, catalogue_);
        libsPane_->Reload();
        return true;
    }
    // The icons of the library left go with it.
    iconProp_->SetIcon(nullptr);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Painting is off while Open replaces the document, so the grid never draws a list half
    // swapped.
    iconView_->SetDisablePaint(true);
    int count = 0;
    std::string error;
    // Open reads this many icons before returning; whatever remains is read in the background and
    // picked up by ContinueRead.
    session_.SetFirstScreen(FirstScreenIcons());
    const bool ok = session_.Open(fileName.toStdString(), count, error);
    iconView_->SetDisablePaint(false);
    QApplication::restoreOverrideCursor();
    if (session_.IsReading()) {
        // A range of 0..0 makes the bar a busy indicator until the first poll reports a total.
        readProgress_->setRange(0, 0);
        readProgress_->show();
        readTimer_->start();
    }
    if (ok && !session_.FileName().empty() && !fromDialog) {
        if (libsPane_) libsPane_->LibraryOpened(session_.FileName(), count);
    }
    RefreshView(true, true);
    // The status line describes this library's selection, not the last one's.
    SelectionChanged();
    if (!ok) QMessageBox::warning(this, kProduct(), QString::fromStdString(error));
    return ok;
}

// Returns true when the library was saved or the user chose No, false on Cancel, a dismissed save
// dialog or a failed write. An untitled library gets the program's home and library folder created
// and a name from the save dialog, which may also ask to add it to a catalogue folder.
bool TfrmMain::SaveDocument(bool ask) {
    if (ask) {
        const auto answer = QMessageBox::question(
            this, kProduct(),
            QCoreApplication::translate("glyphary", "图标库[%1]已经被修改. 您要保存修改吗?").arg(LibraryTitle()),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::No) return true;
        if (answer != QMessageBox::Yes) return false;
    }
    // The library is written whole; a read that stops on the way leaves it untitled, so the
    // name is taken after the wait.
    FinishRead();
    QString target = QString::fromStdString(session_.FileName()).trimmed();
    TLibrarySaveChoice choice;
    if (target.isEmpty()) {
        std::string error;
        home_.Create(error);
        CreateDirectoryChain(home_.LibraryFolder());
        if (!AskLibrarySaveFile(this, catalogue_, QString::fromStdString(home_.LibraryFolder()), choice)) return false;
        target = choice.FileName;
    }
    std::string error;
    if (!session_.SaveTo(target.toStdString(), error)) {
        QMessageBox::warning(this, kProduct(), QString::fromStdString(error));
        return false;
    }
    if (choice.AddToCatalogue) {
        catalogue_.AddLibraryToFolder(session_.FileName(), choice.FolderPath.toStdString());
        if (libsPane_) libsPane_->Reload();
    }
    return true;
}

// Example: a 400×300 grid with 48×48 cells gives (400/48+1)×(300/48+1) = 9×7 = 63, raised to the
// floor of 64. The max with 1 keeps a zero cell size from dividing by zero.
int TfrmMain::FirstScreenIcons() {
    // The view mode's cells; in vmAll, where each icon sizes its own, the smallest. A row and a
    // column shown in part count.
    const TKvItemMetrics cell = session_.Document().GetItemMetrics(-1);
    constexpr int kAtLeast = 64;
    return std::max(kAtLeast, (iconView_->width() / std::max(cell.cellWidth, 1) + 1) *
                                  (iconView_->height() / std::max(cell.cellHeight, 1) + 1));
}

// Called by the read timer and by FinishRead. While reading, the grid is refreshed only when new
// icons arrived; once the read has ended, the timer stops, the bar hides and the view is refreshed
// with its formats rebuilt, since the full library may hold sizes the first screen lacked.
void TfrmMain::ContinueRead() {
    const TLibraryReadState state = session_.PollRead();
    if (state.Total > 0) {
        readProgress_->setRange(0, state.Total);
        readProgress_->setValue(state.Done);
    }
    if (!state.Ended) {
        if (state.Added > 0) iconView_->Refresh();
        return;
    }
    readTimer_->stop();
    readProgress_->hide();
    RefreshView(true, false);
    if (!state.Error.empty()) {
        const QString text = QString::fromStdString(state.Error);
        statusBar()->showMessage(text);
        QMessageBox::warning(this, kProduct(), text);
    }
}

// Does nothing when no read is running. ContinueRead is called afterwards so the final state
// reaches the view and the progress bar is hidden.
void TfrmMain::FinishRead() {
    if (!session_.IsReading()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string error;
    const bool ok = session_.WaitForRead(error);
    QApplication::restoreOverrideCursor();
    ContinueRead();
    if (!ok) {
        const QString text = QString::fromStdString(error);
        statusBar()->showMessage(text);
        QMessageBox::warning(this, kProduct(), text);
    }
}

void TfrmMain::OpenStartFiles(const QStringList& names) {
    for (const QString& name : names) {
        if (QFileInfo(names.first()).suffix().compare("spl", Qt::CaseInsensitive) == 0) {
            importAtStart_ = names.first();
            break;
        }
        OpenDocument(name);
    }
}

// Retries every 200 ms until no modal dialog is open, then opens each name and brings the window
// to the front.
void TfrmMain::OpenHandedOver(const QStringList& names) {
    // A modal dialog may be working on the open library (icons being pulled in, a question
    // about saving it): the names wait until it has closed.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(200, this, [this, names] { OpenHandedOver(names); });
        return;
    }
    for (const QString& name : names) OpenDocument(name);
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

// Each activation calls FirstActivation, which does its work only the first time.
void TfrmMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FirstActivation();
    QMainWindow::changeEvent(event);
}

void TfrmMain::showEvent(QShowEvent* event) {
    // A window shown without the focus (no window manager, or one that keeps new windows from
    // taking it) is not activated until the user clicks into it: the catalogue would look empty
    // until then and be rebuilt under that click.
    if (!activated_) QMetaObject::invokeMethod(this, &TfrmMain::FirstActivation, Qt::QueuedConnection);
    QMainWindow::showEvent(event);
}

// activated_ is set before the work, so a second activation or the queued call from showEvent
// returns at once. The start package is opened only after the catalogue is loaded, since importing
// adds to it.
void TfrmMain::FirstActivation() {
    if (activated_) return;
    activated_ = true;
    catalogue_.LoadCatalogue();
    catalogueLoaded_ = true;
    libsPane_->Reload();
    if (!importAtStart_.isEmpty()) {
        const QString package = importAtStart_;
        importAtStart_.clear();
        OpenDocument(package);
    }
}

// Closing is cancelled only when the save question is answered Cancel or the save fails. After
// that come favourites, then settings and config, then the catalogue.
void TfrmMain::closeEvent(QCloseEvent* event) {
    if (session_.IsModified()) {
        if (!SaveDocument(true)) {
            event->ignore();
            return;
        }
    } else if (session_.ConvertOnLeave() && !session_.FileName().empty()) {
        SaveDocument(false);
    }
    std::string error;
    if (session_.FavIcons().IsModified()) {
        home_.Create(error);
        session_.SaveFavorites(home_.FavouritesFile(), error);  // a failure here is not worth stopping for
    }
    SaveSettings();
    config_.Save();
    // A catalogue never loaded is not saved, so its file is not overwritten with an empty one.
    if (catalogueLoaded_) catalogue_.SaveCatalogue();
    event->accept();
}

void TfrmMain::LoadSettings() {
    std::vector<std::string> recent;
    // Four recent-file slots, FileName0 to FileName3, matching what SaveSettings writes.
    for (int i = 0; i < 4; ++i) recent.push_back(config_.ReadString("Recent", "FileName" + std::to_string(i)));
    session_.SetRecentFiles(recent);
    paneLeft_->setVisible(config_.ReadBool("Glyphary_MainForm", "NavigatePane"));
    panePreview_->setVisible(config_.ReadBool("Glyphary_MainForm", "PreviewPane"));
    paneLeft_->resize(config_.ReadInteger("Glyphary_MainForm", "LibListWidth"), paneLeft_->height());
    ShowFolderTab(config_.ReadBool("Glyphary_MainForm", "FolderPane"));
    ShowSearchTab(config_.ReadBool("Glyphary_MainForm", "SearchPane"));
    pctrlNav_->setTabVisible(FavoritesTab(), config_.ReadBool("Glyphary_MainForm", "FavoritePane"));
    // Any stored mode outside 0..2 falls back to mode 1.
    int mode = static_cast<signed char>(config_.ReadInteger("IconView", "ViewMode"));
    if (mode < 0 || mode > 2) mode = 1;
    session_.Document().SetViewMode(mode, 32, 32, 8);
    session_.Document().SetBackColor(static_cast<std::uint32_t>(config_.ReadInteger("IconView", "BackColor")));
    // The first start opens centred on the screen; later ones where the window was left.
    const QByteArray geometry =
        QByteArray::fromBase64(QByteArray::fromStdString(config_.ReadString("Glyphary_MainForm", "Geometry")));
    // Used when no geometry was stored or restoring it fails.
    if (geometry.isEmpty() || !restoreGeometry(geometry)) {
        resize(800, 600);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
}

void TfrmMain::SaveSettings() {
    const auto& recent = session_.RecentFiles();
    for (int i = 0; i < 4; ++i)
        config_.WriteString("Recent", "FileName" + std::to_string(i),
                            i < static_cast<int>(recent.size()) ? recent[i] : "");
    config_.WriteBool("Glyphary_MainForm", "NavigatePane", paneLeft_->isVisible());
    // isHidden reflects the pane's own flag, so the preview pane is recorded as shown even while
    // its parent is hidden; the navigation pane uses isVisible.
    config_.WriteBool("Glyphary_MainForm", "PreviewPane", !panePreview_->isHidden());
    config_.WriteBool("Glyphary_MainForm", "FolderPane", pctrlNav_->isTabVisible(FolderTab()));
    config_.WriteBool("Glyphary_MainForm", "SearchPane", pctrlNav_->isTabVisible(SearchTab()));
    config_.WriteBool("Glyphary_MainForm", "FavoritePane", pctrlNav_->isTabVisible(FavoritesTab()));
    if (filesPane_) filesPane_->SaveSettings();
    config_.WriteInteger("Glyphary_MainForm", "LibListWidth", paneLeft_->width());
    config_.WriteInteger("IconView", "ViewMode", session_.Document().GetViewMode());
    config_.WriteInteger("IconView", "BackColor", static_cast<int>(session_.Document().BackColor()));
    config_.WriteString("Glyphary_MainForm", "Geometry", saveGeometry().toBase64().toStdString());
    shellEdit_.Save();
}

// Without a grid the main grid is refreshed. Only the main grid follows the editor selection and
// rebuilds the format list.
void TfrmMain::RefreshView(bool rebuildFormats, bool scrollToTop, TKvImageListView2* grid) {
    if (!grid) grid = iconView_;
    // Icons may have gone.
    if (grid == iconView_) FollowSelection();
    if (rebuildFormats && grid == iconView_) {
        FillFormatsCombo();
        // In vmSpecies ApplyChosenFormat already refreshes the grid, so returning here avoids a
        // second refresh.
        if (session_.Document().GetViewMode() == vmSpecies) {
            ApplyChosenFormat();
            if (scrollToTop) iconView_->ScrollTo(0);
            return;
        }
    }
    grid->Refresh();
    if (scrollToTop) grid->ScrollTo(0);
}

// Each item keeps its format's index as data, so the list can be sorted by caption and still point
// at the right format. Signals are blocked so refilling does not apply a format. The first item is
// chosen unless vmSpecies is active and an item matches the current width, height and depth; an
// empty list chooses -1.
void TfrmMain::FillFormatsCombo() {
    TGyIconList2& doc = session_.Document();
    doc.RebuildFormats();
    combFormats_->blockSignals(true);
    combFormats_->clear();
    for (int i = 0; i < doc.GetFormatCount(); ++i) {
        const TGyIconFormat& f = doc.GetFormat(i);
        combFormats_->addItem(QString::fromUtf8(FormatCaption({f.Width, f.Height, f.BitCount})), i);
    }
    combFormats_->model()->sort(0);
    int chosen = combFormats_->count() ? 0 : -1;
    if (doc.GetViewMode() == vmSpecies)
        for (int i = 0; i < combFormats_->count(); ++i) {
            const TGyIconFormat& f = doc.GetFormat(combFormats_->itemData(i).toInt());
            if (f.Width == doc.FormatWidth() && f.Height == doc.FormatHeight() && f.BitCount == doc.FormatBits())
                chosen = i;
        }
    combFormats_->setCurrentIndex(chosen);
    combFormats_->blockSignals(false);
}

// Does nothing when no item is chosen or its stored index no longer names a format of the
// document.
void TfrmMain::ApplyChosenFormat() {
    TGyIconList2& doc = session_.Document();
    const int i = combFormats_->currentIndex();
    if (i < 0) return;
    const int position = combFormats_->itemData(i).toInt();
    if (position < 0 || position >= doc.GetFormatCount()) return;
    const TGyIconFormat& f = doc.GetFormat(position);
    doc.SetViewMode(vmSpecies, f.Width, f.Height, f.BitCount);
    iconView_->Refresh();
}

// vmSpecies takes its size and depth from the format list; the other modes get 32×32, 8 bits.
void TfrmMain::SetViewMode(int mode) {
    if (mode == vmSpecies) {
        ApplyChosenFormat();
        return;
    }
    session_.Document().SetViewMode(mode, 32, 32, 8);
    RefreshView(false, false);
}

void TfrmMain::SelectionChanged() {
    FollowSelection();
    TGyIconList2& doc = session_.Document();
    const int selected = doc.GetSelectedCount();
    if (selected >= 2) {
        statusBar()->showMessage(QCoreApplication::translate("glyphary", "选择了%1个图标").arg(selected));
    } else if (selected == 1) {
        // GetSelectedCount is 1 here, so the scan stops at a selected icon.
        int first = 0;
        while (!doc.GetSelected(first)) ++first;
        const TKvIcon* icon = doc.GetIcon(first);
        // The size shown is the name's length plus every image's size, grouped with English
        // separators, e.g. 12345 shows as "12,345".
        qint64 size = static_cast<qint64>(icon->Name().size());
        for (int i = 0; i < icon->ImageCount(); ++i) size += icon->ImageSize(i);
        QLocale grouped(QLocale::English);
        statusBar()->showMessage(QCoreApplication::translate("glyphary", "%1   - 格式(%2) 大小(%3)")
                                     .arg(QString::fromStdString(gbkToUtf8(icon->Name())))
                                     .arg(icon->ImageCount())
                                     .arg(grouped.toString(size)));
    } else {
        statusBar()->clearMessage();
    }
}

// The editor gets an icon only when exactly one is selected; otherwise it gets nullptr and shows
// nothing.
void TfrmMain::FollowSelection(bool imagesChanged) {
    TGyIconList2& doc = session_.Document();
    TKvIcon* icon = nullptr;
    if (doc.GetSelectedCount() == 1)
        for (int i = 0; i < doc.GetCount() && !icon; ++i)
            if (doc.GetSelected(i)) icon = doc.GetIcon(i);
    // An icon shown as it is keeps the image chosen in the editor.
    if (imagesChanged || !iconProp_->Shows(icon)) iconProp_->SetIcon(icon);
}

void TfrmMain::ShowEditor() {
    // Needs exactly one icon selected with its cell in view.
    if (!OneVisible(iconView_)) return;
    paneLeft_->show();
    panePreview_->show();
    FollowSelection();
}

QString TfrmMain::LibraryTitle() const { return QString::fromStdString(session_.Title()); }

void TfrmMain::IdleUpdate() {
    const bool modified = session_.IsModified();
    statusIcons_->setText(session_.Icons().Count()
                              ? QCoreApplication::translate("glyphary", "%1 个图标").arg(session_.Icons().Count())
                              : QString());
    statusModified_->setText(modified ? QCoreApplication::translate("glyphary", "已修改") : QString());
    const QString title = LibraryTitle();
    setWindowTitle(kProduct() + " -- " + title);
    paneLibTitle_->setText(title);
    combFormats_->setEnabled(session_.Document().GetViewMode() == vmSpecies);
    // The help hint fills the status line only when nothing else is shown.
    if (statusBar()->currentMessage().trimmed().isEmpty())
        statusBar()->showMessage(QCoreApplication::translate("glyphary", "如需帮助, 请按F1"));
    sbtnCloseFile_->setEnabled(session_.Document().GetCount() > 0 || modified);
    tbtnEdit_->setEnabled(session_.Document().GetSelectedCount() == 1);
    // The files pane is visible only while the folder tab is current.
    paneFiles_->setVisible(pctrlNav_->currentIndex() == FolderTab());
    // Whatever changed the selection or the icons, the editor never shows an icon gone.
    FollowSelection();
    // The tab bar hides when none of the three tabs is visible.
    pctrlNav_->tabBar()->setVisible(pctrlNav_->isTabVisible(FolderTab()) || pctrlNav_->isTabVisible(SearchTab()) ||
                                    pctrlNav_->isTabVisible(FavoritesTab()));
    UpdateCommands();
}

}  // namespace glyphary
