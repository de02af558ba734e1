// Editing icons in another program: the chooser, the wait, the commands and what comes back.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "ImageListView.h"
#include "MainWindow.h"
#include "MainWindowHarness.h"
#include "NextModal.h"
#include "ShellEditDialog.h"
#include "SolidIcons.h"
#include "core/Gbk.h"
#include "core/Icon.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

// Each test gets a fresh window with TMPDIR pointing into the test's own folder. TMPDIR is set
// before OpenWindow, so every process the window starts inherits it, and the editor's
// glyphary-edit-* folders land where tempFolders() can count them.
struct ShellEditFixture : ::testing::Test, testsupport::MainWindowHarness {
    TKvIcon replacement = testsupport::solidIcon(32, Qt::green);
    // This is TMPDIR as it was before the fixture changed it, or nullopt if it was unset, so the
    // destructor can restore the environment exactly.
    std::optional<std::string> tmpdir =
        std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt;

    ShellEditFixture() {
        std::filesystem::create_directory(dir.file("home"));
        // Where the editor's temporary folders go, so that the test sees them.
        std::filesystem::create_directory(dir.file("tmp"));
        ::setenv("TMPDIR", dir.file("tmp").c_str(), 1);
        OpenWindow();
        // The editor scripts copy this green icon over the file they are given, and the tests
        // compare the result with `replacement`.
        EXPECT_TRUE(replacement.SaveToIcoFile(dir.file("green.ico"), false, 0, 0));
    }
    // TMPDIR is put back so that later tests in the same process do not inherit this test's
    // folder.
    ~ShellEditFixture() override {
        if (tmpdir)
            ::setenv("TMPDIR", tmpdir->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

    TGyIconList2& doc() { return window->Session().Document(); }
    // One red icon under `name`, selected, in an untitled library saved as unchanged.
    TKvIcon& addIcon(const std::string& name) {
        TKvIcon icon = testsupport::solidIcon(32, Qt::red);
        icon.SetName(utf8ToGbk(name));
        window->Session().Icons().Add(std::make_unique<TKvIcon>(std::move(icon)));
        // The library is marked unchanged after the add, so IsModified() later tells whether the
        // edit itself changed anything.
        window->Session().Icons().SetModified(false);
        doc().AddItems(0, 0);
        doc().SetSelected(0, true);
        // The grid and the command states are refreshed explicitly, so the caller sees the icon
        // and the enabled commands without waiting for an idle update.
        window->MainGrid()->Refresh();
        window->UpdateCommands();
        // The reference is into the document; a test that clears the session gets a new one by
        // calling addIcon again.
        return *doc().GetIcon(0);
    }
    // A point on the picture or the name of the first icon.
    QPoint onFirstIcon() {
        // This walks diagonally from the cell's corner, one pixel at a time for up to 100 steps.
        // It returns the first point whose part is not the bare cell (ipCell).
        const QPoint cell = *window->MainGrid()->GetItemPos(0);
        for (int d = 0; d < 100; ++d)
            if (window->MainGrid()->ItemAtPos(cell.x() + d, cell.y() + d).part != ipCell) return cell + QPoint(d, d);
        // ADD_FAILURE marks the test failed but lets it go on with the cell corner.
        ADD_FAILURE() << "no picture";
        return cell;
    }
    // A shell script standing in for an editor: `body` runs with the last argument in $file;
    // every argument is written to args.txt, one a line.
    std::string editor(const std::string& body) {
        const std::string path = dir.file("editor.sh");
        // The script first writes "$@" one argument a line. Then `for file; do :; done` leaves
        // $file holding the last argument before `body` runs.
        std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << dir.file("args.txt")
                            << "'\nfor file; do :; done\n"
                            << body << "\n";
        // owner_all makes the script readable, writable and executable for its owner only.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }
    std::vector<std::string> arguments() {
        // If the editor never ran, args.txt is absent and the result is empty.
        std::ifstream in(dir.file("args.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    int tempFolders() {
        // Only directories directly under tmp are counted; zero means no edit folder is left.
        return static_cast<int>(
            QDir(QString::fromStdString(dir.file("tmp"))).entryList({"glyphary-edit-*"}, QDir::Dirs).size());
    }
    // The text of the message box that `run` shows (over the wait dialog, say), closing it.
    QString messageDuring(const std::function<void()>& run) {
        QString text;
        QTimer poll;
        // `run` blocks in modal loops, so the timer keeps firing inside them. Each time a message
        // box is the active modal widget, its text is kept and the box is closed. If several boxes
        // appear, the last text wins; if none appears, the result is empty.
        QObject::connect(&poll, &QTimer::timeout, [&text] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                box->close();
            }
        });
        poll.start(5);
        run();
        return text;
    }
    void useEditor(const std::string& command) {
        // The caption is always "recolor", which is why the tests expect it in the command's text
        // and status tip.
        window->ShellEdit().SetEditor(command, "recolor");
        window->UpdateCommands();
    }
};

}  // namespace

TEST_F(ShellEditFixture, CaptionsAndStatesFollowTheConfiguredEditor) {
    QAction* user = window->Command("atIcon_UserShell");
    QAction* with = window->Command("atIcon_EditWith");
    // With no editor configured, the command shows its generic caption.
    window->ShellEdit().SetEditor("", "");
    window->UpdateCommands();
    EXPECT_EQ(user->text(), "外部图标编辑 ...");
    EXPECT_EQ(user->statusTip(), "使用外部图标编辑软件编辑图标 ...");
    EXPECT_EQ(user->shortcut(), QKeySequence("Shift+E"));
    EXPECT_EQ(with->shortcut(), QKeySequence("Alt+Shift+E"));
    EXPECT_FALSE(with->isEnabled()) << "nothing selected";
    // Nothing is selected, so the popup over an empty spot has no default action.
    EXPECT_EQ(window->PreparePopup(window->MainGrid(), QPoint(5, 5))->defaultAction(), nullptr);
    addIcon("Folder");
    EXPECT_TRUE(with->isEnabled());
    // A selection alone is not enough: atIcon_UserShell also needs a configured editor, while
    // atIcon_EditWith does not.
    EXPECT_FALSE(user->isEnabled()) << "no editor";

    useEditor(QuoteCommandArgument(editor("")));
    EXPECT_EQ(user->text(), "外部图标编辑 [recolor]");
    EXPECT_EQ(user->statusTip(), "使用recolor编辑当前选中的图标");
    EXPECT_TRUE(user->isEnabled());
    // The popup menu offers editing first.
    QMenu* popup = window->PreparePopup(window->MainGrid(), onFirstIcon());
    ASSERT_NE(popup->defaultAction(), nullptr);
    EXPECT_EQ(popup->defaultAction()->objectName(), "atIcon_UserShell");
    auto* button = window->findChild<QToolButton*>("tbtnEdit");
    ASSERT_NE(button, nullptr);
    // The idle update sets it.
    auto waitFor = [button](bool enabled) {
        // The button polls up to 100 times at 50 ms, about 5 seconds, because only the idle update
        // changes it.
        for (int i = 0; i < 100 && button->isEnabled() != enabled; ++i) QTest::qWait(50);
        return button->isEnabled() == enabled;
    };
    EXPECT_TRUE(waitFor(true));
    doc().SetSelected(0, false);
    EXPECT_TRUE(waitFor(false));
    EXPECT_FALSE(user->isEnabled());

    // Remembered at the end of the run.
    window->Session().Clear();
    window->close();
    // Closing the window writes the settings, and a fresh TConfig on the settings file reads back
    // what was stored.
    TConfig saved(home->SettingsFile());
    EXPECT_EQ(saved.ReadString("Shell", "EditWithCaption"), "recolor");
    EXPECT_EQ(saved.ReadString("Shell", "EditWith"), QuoteCommandArgument(dir.file("editor.sh")));
}

TEST_F(ShellEditFixture, TheEditedIconComesBackUnderItsNameAndHostileNamesStayOneArgument) {
    const std::string script = editor("cp '" + dir.file("green.ico") + "' \"$file\"; stat -c %a \"${file%/*}\" > '" +
                                      dir.file("mode.txt") + "'");
    // The command line's own quoted "x y" must stay one argument, and %1 becomes the file path.
    // That gives exactly three recorded arguments.
    useEditor(QuoteCommandArgument(script) + " --title 'x y' %1");
    // The names carry quotes, $( ), backticks, a leading dash and Chinese text. None of them may
    // split, add or run anything in the command line.
    for (const std::string name : {R"(a b"c;$(touch pwned)`id`)", "-rf", "文件夹"}) {
        window->Session().Clear();
        TKvIcon& icon = addIcon(name);
        window->Command("atIcon_UserShell")->trigger();
        EXPECT_TRUE(icon.SameAs(replacement)) << name;
        EXPECT_EQ(gbkToUtf8(icon.Name()), name);
        EXPECT_TRUE(window->Session().Icons().IsModified());
        const std::vector<std::string> args = arguments();
        ASSERT_EQ(args.size(), 3u) << name;
        EXPECT_EQ(args[0], "--title");
        EXPECT_EQ(args[1], "x y");
        // rfind with position 0 is a prefix test: the file lies in a fresh edit folder under the
        // test's tmp.
        EXPECT_EQ(args[2].rfind(dir.file("tmp") + "/glyphary-edit-", 0), 0u) << args[2];
        EXPECT_EQ(tempFolders(), 0) << "the folder goes once the icon is back";
        std::string mode;
        std::ifstream(dir.file("mode.txt")) >> mode;
        EXPECT_EQ(mode, "700") << "the file's folder is the user's alone";
    }
    // After the loop, args.txt holds the last run's arguments, so this checks the file name used
    // for the Chinese icon name.
    EXPECT_EQ(arguments()[2].substr(arguments()[2].rfind('/') + 1), "未命名0.ico");
    // Neither the test folder nor the working folder has "pwned", so the $(touch pwned) in the
    // first name never ran.
    EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(ShellEditFixture, AnEditorThatDoesNotStartOrLeavesNoIconChangesNothing) {
    TKvIcon& icon = addIcon("Folder");
    const TKvIcon before = icon;
    // The program does not exist, so the failure message names the caption, not the path.
    useEditor("/nonexistent/recolor %f");
    EXPECT_EQ(messageDuring([&] { window->Command("atIcon_UserShell")->trigger(); }), "创建进程 [recolor] 失败");
    EXPECT_TRUE(icon.SameAs(before));
    EXPECT_FALSE(window->Session().Icons().IsModified());
    EXPECT_EQ(tempFolders(), 0);

    // The script writes plain text instead of an icon, so reading the result back fails.
    useEditor(QuoteCommandArgument(editor("echo broken > \"$file\"")));
    const QString text = messageDuring([&] { window->Command("atIcon_UserShell")->trigger(); });
    EXPECT_FALSE(text.isEmpty());
    EXPECT_TRUE(icon.SameAs(before));
    EXPECT_FALSE(window->Session().Icons().IsModified());
    // The file stays, and the message says where.
    const QString kept = text.section('\n', -1);
    EXPECT_TRUE(kept.startsWith(QString::fromStdString(dir.file("tmp") + "/glyphary-edit-"))) << text.toStdString();
    EXPECT_TRUE(QFile::exists(kept));
}

TEST_F(ShellEditFixture, CancelStopsTheWaitAndTheEditorRunsOnWithItsFile) {
    TKvIcon& icon = addIcon("Folder");
    const TKvIcon before = icon;
    const std::string marker = dir.file("ended");
    useEditor(QuoteCommandArgument(
        editor("sleep 1; cp '" + dir.file("green.ico") + "' \"$file\" && touch '" + marker + "'")));
    QString notice;
    {
        // The handler waits 100 ms, reads the notice and the title, then clicks Cancel. The braces
        // end the handler right after the trigger returns.
        testsupport::NextModal cancel([&](QWidget* modal) {
            QTest::qWait(100);
            notice = modal->findChild<QLabel*>("lbNotice")->text();
            EXPECT_EQ(modal->windowTitle(), "等待外部编辑完成");
            modal->findChild<QPushButton*>("btnCancel")->click();
        });
        window->Command("atIcon_UserShell")->trigger();
    }
    EXPECT_EQ(notice, QStringLiteral("您选择了 editor.sh 编辑图标 \"Folder\", 晶墨将等待直到您完成编辑 editor.sh"));
    EXPECT_TRUE(icon.SameAs(before));
    EXPECT_FALSE(window->Session().Icons().IsModified());
    // Right after the cancel the script is still sleeping, so its folder is still there.
    EXPECT_EQ(tempFolders(), 1) << "the editor still has its file";
    EXPECT_FALSE(std::filesystem::exists(marker));
    // The loop polls up to 200 × 50 ms, about 10 seconds, for the folder to go.
    for (int i = 0; i < 200 && tempFolders() > 0; ++i) QTest::qWait(50);
    EXPECT_TRUE(std::filesystem::exists(marker)) << "the editor went on and saved";
    EXPECT_EQ(tempFolders(), 0) << "its folder went with it";
    EXPECT_TRUE(icon.SameAs(before)) << "what it saved after the cancel is not read back";
}

TEST_F(ShellEditFixture, TheChooserListsProgramsThatExistAndRemembersTheChosenOne) {
    const std::string script = editor("cp '" + dir.file("green.ico") + "' \"$file\"");
    TIcoFileType ico;
    // The Open entry runs /bin/sh, which exists. Of the two other commands, "Gone" names a missing
    // program and is dropped, and the empty caption takes the program's name. That leaves two
    // entries.
    ico.Open = {"Shell", "/bin/sh -c true %f", ""};
    ico.Commands = {{"Gone", "/nonexistent/ed %U", ""}, {"", "true %F", ""}};
    TIconShellEdit shellEdit(*config, ico);
    {
        TfrmShellEdit chooser(window.get(), shellEdit);
        ASSERT_EQ(chooser.Entries().size(), 2u) << "a program that is not there is not listed";
        EXPECT_EQ(chooser.Entries()[1].Caption, "true") << "named after its program";
        auto* list = chooser.findChild<QListWidget*>("listbShell");
        EXPECT_EQ(list->currentRow(), 0) << "the desktop's default is the editor";

        QString text;
        testsupport::NextModal message(testsupport::closeMessageBox(&text));
        // A file that is not executable is refused, and the message box is closed by the NextModal
        // handler.
        EXPECT_FALSE(chooser.ChooseProgram(QString::fromStdString(dir.file("green.ico"))));
        EXPECT_EQ(text, QStringLiteral("[%1] 不是可以运行的程序").arg(QString::fromStdString(dir.file("green.ico"))));
        ASSERT_TRUE(chooser.ChooseProgram(QString::fromStdString(script)));
        // Choosing the same script twice adds only one entry. It is selected at row 2 and
        // captioned with the file name minus its extension.
        ASSERT_TRUE(chooser.ChooseProgram(QString::fromStdString(script)));
        EXPECT_EQ(chooser.Entries().size(), 3u) << "listed once";
        EXPECT_EQ(list->currentRow(), 2);
        EXPECT_EQ(chooser.Entries()[2].Caption, "editor");
        chooser.accept();
        EXPECT_EQ(chooser.Command(), QuoteCommandArgument(script));
        // Accepting without ckAlways returns the chosen command but leaves shellEdit's editor at
        // the Open command.
        EXPECT_EQ(shellEdit.EditorCommand(), ico.Open.Command) << "not remembered without the tick";
    }

    // Through the command, ticking "always": the icon is edited and the editor kept.
    window->ShellEdit().SetEditor("", "");
    TKvIcon& icon = addIcon("Folder");
    {
        // The handler picks the script, ticks "always" and presses OK. The icon is then edited and
        // the script stays as the editor.
        testsupport::NextModal choose([&](QWidget* modal) {
            auto* chooser = qobject_cast<TfrmShellEdit*>(modal);
            ASSERT_NE(chooser, nullptr);
            EXPECT_EQ(chooser->windowTitle(), "外部图标编辑软件");
            chooser->ChooseProgram(QString::fromStdString(script));
            chooser->findChild<QCheckBox*>("ckAlways")->setChecked(true);
            chooser->findChild<QPushButton*>("atOK")->click();
        });
        window->Command("atIcon_EditWith")->trigger();
    }
    EXPECT_TRUE(icon.SameAs(replacement));
    EXPECT_EQ(window->ShellEdit().EditorCommand(), QuoteCommandArgument(script));
    EXPECT_EQ(window->ShellEdit().EditorCaption(), "editor");
}
