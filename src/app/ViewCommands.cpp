// The view commands: view modes, sorting, background colour and the panes.
#include <QColorDialog>
#include <QCoreApplication>
#include <QTabWidget>

#include "Commands.h"
#include "ImageListView.h"
#include "MainWindow.h"

namespace glyphary {

// Each command is built positionally as name, caption, shortcut, hint, action, then two optional
// tests: the sixth decides whether it is enabled and the seventh whether it shows checked. An
// empty slot leaves that test out. The lambdas hold `doc` by reference, so they always read the
// session's current document state rather than a copy.
void TfrmMain::AddViewCommands(TCommandSet& set) {
    TGyIconList2& doc = session_.Document();
    // Each view-mode command sets mode `which` and shows checked while the document is in that
    // mode. The sixth slot is left empty, so these commands carry no enable test.
    auto mode = [this, &doc](const char* name, const char* caption, const char* hint, int which) {
        return TCommand{name,
                        caption,
                        {},
                        hint,
                        [this, which] { SetViewMode(which); },
                        {},
                        [&doc, which] { return doc.GetViewMode() == which; }};
    };
    set.Add(mode("atView_Species", QT_TRANSLATE_NOOP("Commands", "指定模式(&S)"),
                 QT_TRANSLATE_NOOP("Commands", "显示指定的格式"), vmSpecies));
    set.Add(mode("atView_All", QT_TRANSLATE_NOOP("Commands", "原始模式(&R)"),
                 QT_TRANSLATE_NOOP("Commands", "显示每个图标的所有图标格式"), vmAll));
    set.Add(mode("atView_Desktop", QT_TRANSLATE_NOOP("Commands", "桌面模式(&D) [大图标]"),
                 QT_TRANSLATE_NOOP("Commands", "显示大图标"), vmDesktop));
    set.Add(mode("atView_Windows", QT_TRANSLATE_NOOP("Commands", "Windows模式(&W) [大图标和小图标]"),
                 QT_TRANSLATE_NOOP("Commands", "同时显示大图标和小图标"), vmWindows));
    // Each sort command rebuilds the document in the given order, then refreshes the view, so the
    // new order shows at once.
    auto sortBy = [this, &doc](TGySortMode order) {
        return [this, &doc, order] {
            doc.Rebuild(order);
            RefreshView(false, true);
        };
    };
    // Sorting a library still being read would sort part of it.
    auto whole = [this] { return !session_.IsReading(); };
    set.Add({"atView_SortName",
             QT_TRANSLATE_NOOP("Commands", "图标名称(&N)"),
             {},
             QT_TRANSLATE_NOOP("Commands", "按图标名称排序"),
             sortBy(smName),
             whole});
    set.Add({"atView_SortImageCount",
             QT_TRANSLATE_NOOP("Commands", "图标格式数目"),
             {},
             QT_TRANSLATE_NOOP("Commands", "按照图标的图标格式数目排序"),
             sortBy(smImageCount),
             whole});
    // Sorting by format has a stricter enable test: the document must be in species mode and the
    // library must not still be reading.
    set.Add({"atView_SortFormat",
             QT_TRANSLATE_NOOP("Commands", "图标格式"),
             {},
             QT_TRANSLATE_NOOP("Commands", "按照指定的图标格式排序"),
             sortBy(smFormat),
             [this, &doc] { return doc.GetViewMode() == vmSpecies && !session_.IsReading(); }});
    set.Add({"atView_BackColor",
             QT_TRANSLATE_NOOP("Commands", "改变背景颜色(&B)..."),
             {},
             QT_TRANSLATE_NOOP("Commands", "改变背景颜色"),
             [this, &doc] {
                 // The document colour is split into red, green and blue to seed the dialog. When
                 // the dialog is cancelled it returns an invalid colour, and the stored colour
                 // stays as it was.
                 const TColor c = doc.BackColor();
                 const QColor chosen = QColorDialog::getColor(QColor(ColorRed(c), ColorGreen(c), ColorBlue(c)), this);
                 if (!chosen.isValid()) return;
                 doc.SetBackColor(RgbColor(chosen.red(), chosen.green(), chosen.blue()));
                 // Only the icon view repaints, since the background colour is the only thing that
                 // changed.
                 iconView_->Refresh();
             }});
    // This command toggles the left pane, and its check mark follows the pane's visibility. It has
    // no enable test.
    set.Add({"atView_NavPane",
             QT_TRANSLATE_NOOP("Commands", "导航面板"),
             QKeySequence("Ctrl+Shift+N"),
             QT_TRANSLATE_NOOP("Commands", "显示导航面板"),
             [this] { paneLeft_->setVisible(!paneLeft_->isVisible()); },
             {},
             [this] { return paneLeft_->isVisible(); }});
    // The toggle and the check mark use `isHidden`, the pane's own hidden flag, so an ancestor
    // being hidden does not flip them. Like the tab commands below, it is enabled only while the
    // left pane shows.
    set.Add({"atView_PreviewPane", QT_TRANSLATE_NOOP("Commands", "内建图标编辑器(&E)"), QKeySequence("Ctrl+Shift+P"),
             QT_TRANSLATE_NOOP("Commands", "显示内建的图标编辑器"),
             [this] { panePreview_->setVisible(panePreview_->isHidden()); }, [this] { return paneLeft_->isVisible(); },
             [this] { return !panePreview_->isHidden(); }});
    // The folder and search tabs are switched through `ShowFolderTab` and `ShowSearchTab`, while
    // the favourites tab is switched directly on the tab widget. Each check mark follows the tab's
    // visibility.
    set.Add({"atView_FolderPane",
             QT_TRANSLATE_NOOP("Commands", "文件夹面板"),
             {},
             QT_TRANSLATE_NOOP("Commands", "显示文件夹面板"),
             [this] { ShowFolderTab(!pctrlNav_->isTabVisible(FolderTab())); },
             [this] { return paneLeft_->isVisible(); },
             [this] { return pctrlNav_->isTabVisible(FolderTab()); }});
    set.Add({"atView_SearchPane",
             QT_TRANSLATE_NOOP("Commands", "搜索面板"),
             {},
             QT_TRANSLATE_NOOP("Commands", "显示图标搜索面板"),
             [this] { ShowSearchTab(!pctrlNav_->isTabVisible(SearchTab())); },
             [this] { return paneLeft_->isVisible(); },
             [this] { return pctrlNav_->isTabVisible(SearchTab()); }});
    set.Add({"atView_FavoritePane",
             QT_TRANSLATE_NOOP("Commands", "收藏夹面板"),
             {},
             QT_TRANSLATE_NOOP("Commands", "显示收藏夹面板"),
             [this] { pctrlNav_->setTabVisible(FavoritesTab(), !pctrlNav_->isTabVisible(FavoritesTab())); },
             [this] { return paneLeft_->isVisible(); },
             [this] { return pctrlNav_->isTabVisible(FavoritesTab()); }});
}

}  // namespace glyphary
