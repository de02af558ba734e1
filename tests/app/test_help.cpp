// The bundled help, in each language, describes every command the menus offer.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <optional>

#include "EnglishInterface.h"
#include "MainWindowHarness.h"
#include "ProgramLanguage.h"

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

// Each language's help page names every menu command by the caption that language shows.
TEST(Help, EveryMenuCommandIsDescribedInEachLanguage) {
    struct Case {
        const char* language;
        const char* page;
    };
    for (const Case& c : {Case{kLanguageChinese, "index.html"}, Case{kLanguageEnglish, "index.en.html"}}) {
        SCOPED_TRACE(c.language);
        std::optional<testsupport::EnglishInterface> english;
        if (c.language == std::string(kLanguageEnglish)) english.emplace();
        testsupport::MainWindowHarness harness;  // after the language, so that it goes first
        harness.OpenWindow();
        QFile file(QCoreApplication::applicationDirPath() + "/help/" + c.page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the help is built beside the program";
        const QString help = QString::fromUtf8(file.readAll());

        QList<QAction*> actions;
        for (QAction* top : harness.window->menuBar()->actions())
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
            if (caption.endsWith("...")) caption.chop(3);
            caption = caption.trimmed();
            EXPECT_TRUE(help.contains(caption))
                << action->objectName().toStdString() << " \"" << caption.toStdString() << "\" is not in the help";
        }
    }
}
