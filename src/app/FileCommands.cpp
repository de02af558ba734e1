// The library file commands: new, open, close, save, properties, recent files, history, exit.
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStyle>

#include "Commands.h"
#include "MainWindow.h"

namespace glyphary {

void TfrmMain::AddFileCommands(TCommandSet& set) {
    TGyIconList2& doc = session_.Document();
    QStyle* style = QApplication::style();
    auto shows = [&doc] { return doc.GetCount() > 0; };
    set.Add({"atFile_New", QT_TRANSLATE_NOOP("Commands", "新建图标库(&N)"), QKeySequence("Ctrl+N"),
             QT_TRANSLATE_NOOP("Commands", "创建新的图标库"), [this] { NewOrClose(); }})
        ->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    set.Add({"atFile_Open", QT_TRANSLATE_NOOP("Commands", "打开(&O)..."), QKeySequence("Ctrl+O"),
             QT_TRANSLATE_NOOP("Commands", "打开文件或者图标库"), [this] { OpenDocument({}); }})
        ->setIcon(style->standardIcon(QStyle::SP_DialogOpenButton));
    set.Add({"atFile_Close",
             QT_TRANSLATE_NOOP("Commands", "关闭图标库(&C)"),
             {},
             QT_TRANSLATE_NOOP("Commands", "关闭当前图标库"),
             [this] { NewOrClose(); },
             [this, shows] { return shows() || session_.IsModified(); }});
    set.Add({"atFile_Save", QT_TRANSLATE_NOOP("Commands", "保存(&S)"), QKeySequence("Ctrl+S"),
             QT_TRANSLATE_NOOP("Commands", "保存当前图标库"),
             [this] {
                 if (session_.IsModified()) SaveDocument(false);
             },
             [this] { return session_.IsModified(); }})
        ->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
    set.Add({"atFile_Saveas",
             QT_TRANSLATE_NOOP("Commands", "将图标库另存为(&A)..."),
             {},
             QT_TRANSLATE_NOOP("Commands", "将当前图标库另存为新的图标库"),
             [this] { SaveAs(); },
             shows});
    // Commands about the whole library wait until every icon of it has been read.
    auto whole = [this] { return !session_.IsReading(); };
    set.Add({"atFile_Properties",
             QT_TRANSLATE_NOOP("Commands", "图标库属性(&P)..."),
             {},
             QT_TRANSLATE_NOOP("Commands", "图标库属性"),
             [this] { ShowProperties(); },
             whole});
    for (int i = 0; i < 4; ++i) {
        static const char* const names[] = {"atFile_Recent1", "atFile_Recent2", "atFile_Recent3", "atFile_Recent4"};
        auto entry = [this, i] {
            const auto& recent = session_.RecentFiles();
            return i < static_cast<int>(recent.size()) ? QString::fromStdString(recent[i]) : QString();
        };
        set.Add({names[i],
                 "",
                 {},
                 "",
                 [this, entry] { OpenDocument(entry()); },
                 {},
                 {},
                 [entry, i](QAction& action) {
                     const QString path = entry();
                     action.setVisible(!path.trimmed().isEmpty());
                     action.setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
                     action.setStatusTip(QCoreApplication::translate("glyphary", "打开图标库 - %1").arg(path));
                 }});
    }
    auto targetTexts = [](std::function<std::string()> target) {
        return [target](QAction& action) {
            const QString name = QFileInfo(QString::fromStdString(target())).fileName();
            action.setToolTip(name);
            action.setStatusTip(name);
        };
    };
    auto previous = [this] { return session_.PreviousTarget(); };
    auto next = [this] { return session_.NextTarget(); };
    set.Add({"atFile_Prev",
             "",
             {},
             "",
             [this, previous] { OpenDocument(QString::fromStdString(previous())); },
             [previous] { return !previous().empty(); },
             {},
             targetTexts(previous)});
    set.Add({"atFile_Next",
             "",
             {},
             "",
             [this, next] { OpenDocument(QString::fromStdString(next())); },
             [next] { return !next().empty(); },
             {},
             targetTexts(next)});
    set.Add({"atFile_Exit", QT_TRANSLATE_NOOP("Commands", "退出(&X)"), QKeySequence("Alt+F4"),
             QT_TRANSLATE_NOOP("Commands", "关闭当前图标库并退出系统"), [this] { close(); }})
        ->setIcon(style->standardIcon(QStyle::SP_DialogCloseButton));
}

}  // namespace glyphary
