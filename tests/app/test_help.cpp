// The bundled help describes every command the menus offer.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include "MainWindow.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

void collect(const QMenu* menu, QList<QAction*>& actions) {
    for (QAction* action : menu->actions()) {
        if (action->menu())
            collect(action->menu(), actions);
        else if (!action->isSeparator())
            actions.append(action);
    }
}

}  // namespace

TEST(Help, EveryMenuCommandIsDescribed) {
    testsupport::TempDir dir;
    ::setenv("GLYPHARY_HOME", dir.file("home").c_str(), 1);
    const TProgramHome home = TProgramHome::FromEnvironment();
    TConfig config(home.SettingsFile());
    TfrmMain window(config, home);

    QFile file(QCoreApplication::applicationDirPath() + "/help/index.html");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the help is built beside the program";
    const QString help = QString::fromUtf8(file.readAll());

    QList<QAction*> actions;
    for (QAction* top : window.menuBar()->actions())
        if (top->menu()) collect(top->menu(), actions);
    ASSERT_FALSE(actions.isEmpty());
    // Recent files and the captions that name a file or a program change at run time.
    const QStringList runTime = {"atFile_Recent", "atIcon_UserShell", "atIcon_CopyFavto"};
    for (QAction* action : actions) {
        if (std::any_of(runTime.begin(), runTime.end(),
                        [&](const QString& n) { return action->objectName().startsWith(n); }))
            continue;
        QString caption = action->text();
        caption.remove(QRegularExpression(R"(\(&.\))")).remove('&');
        caption = caption.trimmed();
        if (caption.endsWith("...")) caption.chop(3);
        EXPECT_TRUE(help.contains(caption))
            << action->objectName().toStdString() << " \"" << caption.toStdString() << "\" is not in the help";
    }
}
