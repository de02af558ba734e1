// The icon commands of the main grid: the built-in editor, clipboard, delete and undelete,
// selection, rename, transparency and the favourites transfers.
#include <QCoreApplication>
#include "Commands.h"
#include "ImageListView.h"
#include "MainWindow.h"
#include "ShellEditDialog.h"

namespace glyphary {

// The lambdas keep references to the session's document and favourites. They rely on those objects
// outliving this command set.
void TfrmMain::AddIconCommands(TCommandSet& set) {
    TGyIconList2& doc = session_.Document();
    TGyIconList2& fav = session_.Favorites();
    // Shared enabled tests: at least one icon selected, and at least one icon present.
    auto selection = [&doc] { return doc.GetSelectedCount() > 0; };
    auto notEmpty = [&doc] { return doc.GetCount() > 0; };
    // Wraps a selection change so that every command built with it refreshes the view and then
    // reports the new selection, in that order.
    auto selectionChanged = [this](auto change) {
        return [this, change] {
            change();
            RefreshView(false, false);
            SelectionChanged();
        };
    };
    // Both show the built-in editor, which already shows the selected icon.
    set.Add({"atIcon_Properties", QT_TRANSLATE_NOOP("Commands", "内建图标编辑器(&E)..."), QKeySequence("Ctrl+P"),
             QT_TRANSLATE_NOOP("Commands", "允许您生成透明图标,  加入/删除图像格式等"), [this] { ShowEditor(); },
             [this] { return OneVisible(iconView_); }});
    set.Add({"atIcon_Transparent",
             QT_TRANSLATE_NOOP("Commands", "使图标透明(&M)"),
             {},
             "",
             [this] { MakeTransparent(); },
             selection});
    // The caption and hint come from shellEdit_ each time the action is updated. The command is
    // enabled only for a single selection with an editor configured, and execution checks the
    // editor again.
    set.Add({"atIcon_UserShell",
             "",
             QKeySequence("Shift+E"),
             "",
             [this] {
                 if (shellEdit_.HasEditor()) EditWithProgram(shellEdit_.EditorCommand());
             },
             [this, &doc] { return doc.GetSelectedCount() == 1 && shellEdit_.HasEditor(); },
             {},
             [this](QAction& action) {
                 action.setText(QString::fromStdString(shellEdit_.UserShellCaption()));
                 action.setStatusTip(QString::fromStdString(shellEdit_.UserShellHint()));
                 action.setToolTip(action.statusTip());
             }});
    set.Add({"atIcon_EditWith", QT_TRANSLATE_NOOP("Commands", "外部图标编辑器(&W)..."), QKeySequence("Alt+Shift+E"),
             QT_TRANSLATE_NOOP("Commands", "设置外部图标编辑程序"),
             [this] {
                 std::string command;
                 // The external program runs only when the user confirms the dialog, with the
                 // command it filled in.
                 if (AskEditProgram(this, shellEdit_, command)) EditWithProgram(command);
             },
             [&doc] { return doc.GetSelectedCount() == 1; }});
    set.Add({"atIcon_Cut", QT_TRANSLATE_NOOP("Commands", "剪切(&T)"), QKeySequence("Ctrl+X"),
             QT_TRANSLATE_NOOP("Commands", "删除当前选中的图标并拷贝到图标粘贴板中"),
             [this] {
                 session_.CutSelection();
                 RefreshView(true, false);
             },
             selection});
    set.Add({"atIcon_Copy", QT_TRANSLATE_NOOP("Commands", "拷贝(&C)"), QKeySequence("Ctrl+C"),
             QT_TRANSLATE_NOOP("Commands", "拷贝当前选中的图标到图标粘贴板中"), [this] { session_.CopySelection(); },
             selection});
    set.Add({"atIcon_Paste", QT_TRANSLATE_NOOP("Commands", "粘贴(&P)"), QKeySequence("Ctrl+V"),
             QT_TRANSLATE_NOOP("Commands", "从图标剪贴板拷贝图标到当前图标库中"),
             [this] {
                 // The view is refreshed only when something was actually pasted.
                 if (session_.Paste() > 0) RefreshView(true, false);
             },
             [this] { return session_.Clipboard().Count() > 0; }});
    set.Add({"atIcon_Delete", QT_TRANSLATE_NOOP("Commands", "删除(&D)"), QKeySequence(Qt::Key_Delete),
             QT_TRANSLATE_NOOP("Commands", "从当前图标库中删除当前选中的图标"), [this] { DeleteIcons(iconView_); },
             selection});
    set.Add({"atIcon_Undelete", QT_TRANSLATE_NOOP("Commands", "恢复删除(&U)"), QKeySequence("Ctrl+Z"),
             QT_TRANSLATE_NOOP("Commands", "恢复删除的图标"),
             [this, &doc] {
                 doc.Undelete();
                 RefreshView(true, false);
             },
             [&doc] { return doc.GetDeletedCount() > 0; }});
    set.Add({"atIcon_DeleteFormat",
             QT_TRANSLATE_NOOP("Commands", "删除图像格式(&E)"),
             {},
             QT_TRANSLATE_NOOP("Commands", "从当前选中的图标中删除指定的图标格式"),
             [this] { ShowEditor(); },
             [&doc] {
                 // Needs exactly one selected icon; the loop finds it and enables the command only
                 // when that icon holds more than one image, so its last format can never be
                 // deleted.
                 if (doc.GetCount() == 0 || doc.GetSelectedCount() != 1) return false;
                 for (int i = 0; i < doc.GetCount(); ++i)
                     if (doc.GetSelected(i)) return doc.GetIcon(i)->ImageCount() > 1;
                 return false;
             }});
    set.Add({"atIcon_SelectAll", QT_TRANSLATE_NOOP("Commands", "选择所有(&S)"), QKeySequence("Ctrl+A"),
             QT_TRANSLATE_NOOP("Commands", "选中所有的图标"), selectionChanged([&doc] { doc.SelectAll(); }), notEmpty});
    set.Add({"atIcon_InvertSelect",
             QT_TRANSLATE_NOOP("Commands", "反向选择(&I)"),
             {},
             QT_TRANSLATE_NOOP("Commands", "反向选择图标"),
             selectionChanged([&doc] { doc.InvertSelect(); }),
             notEmpty});
    set.Add({"atIcon_Rename", QT_TRANSLATE_NOOP("Commands", "重命名(&R)..."), QKeySequence(Qt::Key_F2),
             QT_TRANSLATE_NOOP("Commands", "重命名当前选中的图标"), [this] { RenameFirstVisible(iconView_); },
             [this] { return OneVisible(iconView_); }});
    set.Add({"atIcon_AddFav", QT_TRANSLATE_NOOP("Commands", "加入到图标收藏夹中(&F)"), QKeySequence("Alt+Shift+F"),
             QT_TRANSLATE_NOOP("Commands", "将当前选中的图标加入到图标收藏夹中"),
             [this] {
                 // Only the favourites view is refreshed, and only when icons were added.
                 if (session_.AddSelectionToFavorites() > 0) RefreshView(false, false, favView_);
             },
             selection});
    set.Add({"atIcon_CopyFavto",
             "",
             QKeySequence("Alt+Shift+C"),
             "",
             [this] {
                 // Nothing is refreshed when no icon was copied.
                 if (session_.CopyFavoritesToLibrary() == 0) return;
                 RefreshView(true, false);
                 iconView_->ScrollTo(1);
             },
             [&fav] { return fav.GetSelectedCount() > 0; },
             {},
             [this](QAction& action) {
                 const QString title = LibraryTitle();
                 action.setText(QCoreApplication::translate("glyphary", "拷贝图标到 %1").arg(title));
                 action.setStatusTip(QCoreApplication::translate("glyphary", "拷贝当前选中的图标到 %1").arg(title));
             }});
}

}  // namespace glyphary
