/*
 * Tests how an external icon editor is chosen, launched and read back. GetProgramPath and
 * SplitCommandLine take apart a stored command line. MakeEditorLaunch turns a command and the file
 * to edit into a program and an argument list with no shell in between. TIconShellEdit picks
 * between the editor saved in the config and the desktop's default .ico handler.
 * WriteIconForEditing and ReadBackEditedIcon move an icon out to a file for the editor and bring
 * the edited images back into it.
 */
#include <gtest/gtest.h>

#include "core/Gbk.h"
#include "core/IconList.h"
#include "io/IconIO.h"
#include "library/Config.h"
#include "library/ShellEdit.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;

// Each row pairs a command with the program path GetProgramPath must find. The rows mix
// Windows-style paths containing spaces with the desktop's own commands, whose program ends at the
// first unquoted space.
TEST(ShellEdit, ProgramPathOfACommand) {
    const struct {
        const char* command;
        const char* program;
    } cases[] = {
        {R"("C:\Tools\Ed.exe" "%1")", R"(C:\Tools\Ed.exe)"},
        {R"(C:\My Tools\Ed.exe %1)", R"(C:\My Tools\Ed.exe)"},
        {R"(C:\Program Files\Editor\ed %1)", R"(C:\Program Files\Editor\ed %1)"},  // no dot, no quotes: whole
        {"notepad", "notepad"},
        {R"(""C:\Ed\ed.exe" %1)", R"(C:\Ed\ed.exe)"},  // two leading quotes are both skipped
        {R"(  "C:\Ed\ed.exe"  )", R"(C:\Ed\ed.exe)"},
        // This desktop's commands: a program ends at the first unquoted space.
        {"eog %U", "eog"},
        {"/usr/bin/display-im6.q16 -nostdin %F", "/usr/bin/display-im6.q16"},
        {R"("/opt/My Tools/ed" %f)", "/opt/My Tools/ed"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetProgramPath(c.command), c.program) << c.command;
    EXPECT_EQ(ProgramFileName(R"(C:\Ed\ed.exe)"), "ed.exe");
    // ProgramBaseName drops both the folder and the extension, and leaves a name without an
    // extension as it is.
    EXPECT_EQ(ProgramBaseName("/home/u/recolor.sh"), "recolor");
    EXPECT_EQ(ProgramBaseName("/usr/bin/gimp"), "gimp");
}

TEST(ShellEdit, CommandLinesSplitAsDesktopEntriesDoAndNothingElseIsSpecial) {
    const struct {
        const char* command;
        std::vector<std::string> words;
    } cases[] = {
        {"ed  a\tb", {"ed", "a", "b"}},
        {R"("/opt/My Ed/ed" "%1")", {"/opt/My Ed/ed", "%1"}},
        {R"("a \"b\" \$x \`y\` \\ \n")", {R"(a "b" $x `y` \ \n)"}},
        {R"('it''s' x\ y)", {"its", "x y"}},
        {"sh -c 'rm -rf ~; echo $(id)' %f", {"sh", "-c", "rm -rf ~; echo $(id)", "%f"}},
        {R"(a"b c"d)", {"ab cd"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words;
        ASSERT_TRUE(SplitCommandLine(c.command, words)) << c.command;
        EXPECT_EQ(words, c.words) << c.command;
    }
    std::vector<std::string> words;
    // Empty or blank input, an unclosed double quote and an unclosed single quote all make
    // SplitCommandLine fail.
    for (const char* bad : {"", "   ", R"("/opt/ed %1)", "ed 'x"}) EXPECT_FALSE(SplitCommandLine(bad, words)) << bad;

    // A quoted program path splits back to itself, whatever it holds.
    for (const char* path : {"/a b/ed", R"(/x"$(rm)`id`\;/e)", "/100%/e", "/it's/e"}) {
        ASSERT_TRUE(SplitCommandLine(QuoteCommandArgument(path), words)) << path;
        TEditorLaunch launch;
        ASSERT_TRUE(MakeEditorLaunch(QuoteCommandArgument(path), "/t/f.ico", launch));
        EXPECT_EQ(launch.Program, path);
    }
}

TEST(ShellEdit, TheFileIsOneArgumentWhateverItsNameHolds) {
    const std::vector<std::string> files = {
        "/tmp/glyphary-edit-x/Folder.ico",
        R"(/tmp/glyphary-edit-x/a b"c;$(touch pwned)`id`.ico)",
        "/tmp/glyphary-edit-x/-rf.ico",
        "/tmp/glyphary-edit-x/%1 %f %%.ico",
    };
    // before and after are the arguments expected around the file. The file replaces the first of
    // %1, %f, %F or %U even inside quotes, or is appended when none is present. %% becomes %, a
    // second %1 stays literal, and %i, %c and %k vanish. ProgramName is the program as written
    // when the command has a placeholder, and only its file name when it has none.
    const struct {
        const char* command;
        std::string program;
        std::vector<std::string> before, after;  // the arguments around the file
        std::string notice;
    } cases[] = {
        {R"("C:\Ed\ed.exe" "%1")", R"(C:\Ed\ed.exe)", {}, {}, R"(C:\Ed\ed.exe)"},
        {R"("C:\Ed\ed.exe")", R"(C:\Ed\ed.exe)", {}, {}, "ed.exe"},
        {R"("/home/u/My Tools/recolor.sh")", "/home/u/My Tools/recolor.sh", {}, {}, "recolor.sh"},
        {"/usr/bin/display-im6.q16 -nostdin %F",
         "/usr/bin/display-im6.q16",
         {"-nostdin"},
         {},
         "/usr/bin/display-im6.q16"},
        {"gimp %U --new %i %c %k", "gimp", {}, {"--new"}, "gimp"},
        {"ed '%1' 100%% %1", "ed", {}, {"100%", "%1"}, "ed"},  // only the first %1
        {"sh -c 'ed \"$0\"' %f", "sh", {"-c", "ed \"$0\""}, {}, "sh"},
    };
    // Every command is tried with every file name, including names with quotes, shell syntax, a
    // leading dash and percent signs, to show the name is never split or expanded.
    for (const auto& c : cases)
        for (const std::string& file : files) {
            TEditorLaunch launch;
            ASSERT_TRUE(MakeEditorLaunch(c.command, file, launch)) << c.command;
            std::vector<std::string> expected = c.before;
            expected.push_back(file);
            expected.insert(expected.end(), c.after.begin(), c.after.end());
            EXPECT_EQ(launch.Program, c.program) << c.command;
            EXPECT_EQ(launch.Arguments, expected) << c.command << " with " << file;
            EXPECT_EQ(launch.ProgramName, c.notice) << c.command;
        }
    TEditorLaunch launch;
    // A placeholder inside a word is replaced in place, so the prefix stays in the same argument.
    EXPECT_TRUE(MakeEditorLaunch("ed --file=%1", files[1], launch));
    EXPECT_EQ(launch.Arguments, std::vector<std::string>{"--file=" + files[1]});
    EXPECT_FALSE(MakeEditorLaunch(R"("/opt/ed %1)", files[0], launch)) << "an unterminated quote";
}

TEST(ShellEdit, TheEditorIsRememberedAndOtherwiseTheDesktopsDefault) {
    testsupport::TempDir dir;
    const std::string file = dir.file("glyphary.ini");
    TIcoFileType ico;
    // The desktop's default .ico handler, given as a caption, a command and a program name.
    ico.Open = {"ImageMagick", "/usr/bin/display-im6.q16 -nostdin %F", "display-im6.q16"};
    {
        TConfig config(file);
        // With no saved editor and no default, HasEditor is false and the menu texts take their
        // generic form.
        TIconShellEdit none(config, {});
        EXPECT_FALSE(none.HasEditor());
        EXPECT_EQ(none.UserShellCaption(), "外部图标编辑 ...");
        EXPECT_EQ(none.UserShellHint(), "使用外部图标编辑软件编辑图标 ...");

        // With no saved editor, the default's command is used and its caption goes into the menu
        // text and hint.
        TIconShellEdit fallback(config, ico);
        EXPECT_EQ(fallback.EditorCommand(), ico.Open.Command);
        EXPECT_EQ(fallback.UserShellCaption(), "外部图标编辑 [ImageMagick]");
        EXPECT_EQ(fallback.UserShellHint(), "使用ImageMagick编辑当前选中的图标");

        // SetEditor records the quoted path. Save puts it in the config under Shell/EditWith, and
        // config.Save writes the file that the second TConfig reads back.
        fallback.SetEditor(QuoteCommandArgument("/home/u/recolor.sh"), "recolor");
        fallback.Save();
        ASSERT_TRUE(config.Save());
    }
    TConfig config(file);
    EXPECT_EQ(config.ReadString("Shell", "EditWith"), R"("/home/u/recolor.sh")");
    // The saved editor wins over the default, and its given name replaces the default's in the
    // caption.
    TIconShellEdit remembered(config, ico);
    EXPECT_EQ(remembered.EditorCommand(), R"("/home/u/recolor.sh")") << "the remembered editor wins";
    EXPECT_EQ(remembered.UserShellCaption(), "外部图标编辑 [recolor]");

    // Blank settings count as none: the desktop's default comes back.
    config.WriteString("Shell", "EditWith", "   ");
    EXPECT_EQ(TIconShellEdit(config, ico).EditorCommand(), ico.Open.Command);
}

TEST(ShellEdit, TheIconGoesOutUnderItsNameAndComesBackKeepingIt) {
    testsupport::TempDir dir;
    TKvIcon icon = testsupport::makeIcon({{16, 16, 8}, {32, 32, 8}}, 1);
    icon.SetName(utf8ToGbk("文件夹"));
    icon.SetModified(false);
    std::string file, error;
    // This icon's name yields no usable file name, so the fallback passed in is used with a 0
    // suffix.
    ASSERT_TRUE(WriteIconForEditing(icon, dir.path().string(), "未命名", file, error)) << error;
    EXPECT_EQ(file, dir.file("未命名0.ico")) << "a name with no usable characters";
    icon.SetName("Folder");
    icon.SetModified(false);
    // A plain ASCII name is used as it is, with .ico appended.
    ASSERT_TRUE(WriteIconForEditing(icon, dir.path().string(), "lib", file, error)) << error;
    EXPECT_EQ(file, dir.file("Folder.ico"));

    TIconIO io;
    io.Initialize("");
    TKvIconList read;
    int count = 0;
    // The written file imports back as one icon identical to the original, with all its images.
    ASSERT_TRUE(io.ImportFile(read, file, count));
    EXPECT_TRUE(read.Items(0).SameAs(icon)) << "every image went out";

    // The editor saved other images: they replace the icon's, which keeps its name.
    const TKvIcon first = testsupport::makeIcon({{48, 48, 32}}, 7);
    const auto block = testsupport::iconBlock(48, 48, 32, 7);
    // The file is overwritten with a single 48x48 image built from the same seed as first, as an
    // editor would save it.
    testsupport::writeFile(file, testsupport::icoFile({block}));
    // Read-back replaces the icon's images with the file's, keeps the name Folder and marks the
    // icon modified.
    ASSERT_TRUE(ReadBackEditedIcon(io, file, icon, error)) << error;
    EXPECT_TRUE(icon.SameAs(first));
    EXPECT_EQ(icon.Name(), "Folder");
    EXPECT_TRUE(icon.Modified());

    // A file that is no longer an icon leaves the icon as it was.
    testsupport::writeFile(file, {'n', 'o', 't'});
    // A file that no longer decodes, or one that is gone, makes read-back fail with a message and
    // leaves the icon's images as they were.
    ASSERT_FALSE(ReadBackEditedIcon(io, file, icon, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(icon.SameAs(first));
    std::filesystem::remove(file);
    ASSERT_FALSE(ReadBackEditedIcon(io, file, icon, error)) << "the editor removed the file";
    EXPECT_TRUE(icon.SameAs(first));
}
