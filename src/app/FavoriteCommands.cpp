// The favourites commands, for the favourites grid, its popup menu and its toolbar.
#include <QCoreApplication>
#include <QMessageBox>

#include "Commands.h"
#include "ExportDialog.h"
#include "ImageListView.h"
#include "MainWindow.h"

namespace glyphary {

void TfrmMain::AddFavoriteCommands(TCommandSet& set) {
    TGyIconList2& fav = session_.Favorites();
    auto notEmpty = [&fav] { return fav.GetCount() > 0; };
    auto selection = [&fav] { return fav.GetSelectedCount() > 0; };
    set.Add(
        {"atFav_Clear",
         QT_TRANSLATE_NOOP("Commands", "清除(&C)"),
         {},
         QT_TRANSLATE_NOOP("Commands", "所有当前图标库中的所有图标"),
         [this, &fav] {
             if (QMessageBox::question(this, windowTitle(),
                                       QCoreApplication::translate("glyphary", "您确认删除图标收藏夹中的所有图标吗?"),
                                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) != QMessageBox::Yes)
                 return;
             favView_->SetDisablePaint(true);
             fav.SelectAll();
             fav.DeleteSelected();
             fav.ClearDeleted();
             favView_->SetDisablePaint(false);
             RefreshView(true, true, favView_);
         },
         notEmpty});
    set.Add({"atFav_Clean",
             QT_TRANSLATE_NOOP("Commands", "删除重复图标(&E)"),
             {},
             QT_TRANSLATE_NOOP("Commands", "从当前图标库中删除重复图标"),
             [this] { RemoveDuplicates(favView_); },
             [this] { return session_.FavIcons().Count() > 1; }});
    set.Add(
        {"atFav_Export",
         QT_TRANSLATE_NOOP("Commands", "图标导出为(&X)..."),
         {},
         QT_TRANSLATE_NOOP("Commands", "将当前选中的图标导出为17种文件格式"),
         [this, &fav] { ShowExportDialog(this, io_, config_, fav, QCoreApplication::translate("glyphary", "收藏夹")); },
         notEmpty});
    set.Add({"atFav_Delete",
             QT_TRANSLATE_NOOP("Commands", "删除(&D)"),
             {},
             QT_TRANSLATE_NOOP("Commands", "从当前图标库中删除选中的图标"),
             [this] { DeleteIcons(favView_); },
             selection});
    set.Add({"atFav_Rename",
             QT_TRANSLATE_NOOP("Commands", "重命名(&R)..."),
             {},
             QT_TRANSLATE_NOOP("Commands", "重命名选中的图标"),
             [this] { RenameFirstVisible(favView_); },
             [this] { return OneVisible(favView_); }});
    auto refreshSelection = [this](auto change) {
        return [this, change] {
            change();
            favView_->Refresh();
        };
    };
    set.Add({"atFav_SelectAll",
             QT_TRANSLATE_NOOP("Commands", "选择所有(&S)"),
             {},
             QT_TRANSLATE_NOOP("Commands", "选择所有的图标"),
             refreshSelection([&fav] { fav.SelectAll(); }),
             notEmpty});
    set.Add({"atFav_InvertSelect",
             QT_TRANSLATE_NOOP("Commands", "反向选择(&I)"),
             {},
             QT_TRANSLATE_NOOP("Commands", "反向选择图标"),
             refreshSelection([&fav] { fav.InvertSelect(); }),
             notEmpty});
    AddSaveAsCommands(set, favView_, {"atFav_SaveICO", "atFav_SaveBMP", "atFav_SaveJPG", "atFav_SavePNG"});
}

}  // namespace glyphary
