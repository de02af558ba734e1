// The favourites commands, for the favourites grid, its popup menu and its toolbar.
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
    set.Add({"atFav_Clear",
             "清除(&C)",
             {},
             "所有当前图标库中的所有图标",
             [this, &fav] {
                 if (QMessageBox::question(this, windowTitle(), QStringLiteral("您确认删除图标收藏夹中的所有图标吗?"),
                                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) !=
                     QMessageBox::Yes)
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
             "删除重复图标(&E)",
             {},
             "从当前图标库中删除重复图标",
             [this] { RemoveDuplicates(favView_); },
             [this] { return session_.FavIcons().Count() > 1; }});
    set.Add({"atFav_Export",
             "图标导出为(&X)...",
             {},
             "将当前选中的图标导出为17种文件格式",
             [this, &fav] { ShowExportDialog(this, io_, config_, fav, QStringLiteral("收藏夹")); },
             notEmpty});
    set.Add(
        {"atFav_Delete", "删除(&D)", {}, "从当前图标库中删除选中的图标", [this] { DeleteIcons(favView_); }, selection});
    set.Add({"atFav_Rename",
             "重命名(&R)...",
             {},
             "重命名选中的图标",
             [this] { RenameFirstVisible(favView_); },
             [this] { return OneVisible(favView_); }});
    auto refreshSelection = [this](auto change) {
        return [this, change] {
            change();
            favView_->Refresh();
        };
    };
    set.Add({"atFav_SelectAll",
             "选择所有(&S)",
             {},
             "选择所有的图标",
             refreshSelection([&fav] { fav.SelectAll(); }),
             notEmpty});
    set.Add({"atFav_InvertSelect",
             "反向选择(&I)",
             {},
             "反向选择图标",
             refreshSelection([&fav] { fav.InvertSelect(); }),
             notEmpty});
    AddSaveAsCommands(set, favView_, {"atFav_SaveICO", "atFav_SaveBMP", "atFav_SaveJPG", "atFav_SavePNG"});
}

}  // namespace glyphary
