#pragma once
// Editing an icon in another program: the editor the user chose (remembered in the settings),
// the programs the desktop offers for .ico images, how an editor's command line becomes a
// program and its arguments, and writing the icon out for the editor and reading it back.
#include <string>
#include <string_view>
#include <vector>

namespace glyphary {

class TConfig;
class TIconIO;
class TKvIcon;

// A program that can edit icons: what the user sees and the command line that starts it.
struct TIconShellEditItem {
    std::string Caption;
    std::string Command;  // a desktop entry's Exec line, or a quoted program path
    std::string Icon;     // the desktop's icon name or an icon file; "" when the entry names none
};

// The programs the desktop registers for .ico images.
struct TIcoFileType {
    TIconShellEditItem Open;                   // the default one; empty Command when there is none
    std::vector<TIconShellEditItem> Commands;  // the others
};

// The program part of a command line, for what the user reads: a leading quoted part, else the
// text up to the first space that ends a program name. Windows-style commands (with a
// backslash) keep unquoted spaces until a dot has been seen; this desktop's commands end their
// program at the first unquoted space.
std::string GetProgramPath(std::string_view command);
// The last component of a path ('/' or '\' separated), and the same without its extension.
std::string ProgramFileName(std::string_view path);
std::string ProgramBaseName(std::string_view path);

// Splits a command line into words as a desktop entry's Exec line is split: blanks separate,
// double quotes group (a backslash in them escapes " ` $ \), single quotes group literally, a
// backslash outside quotes escapes the next character. Nothing else is special: no variables,
// no substitutions, no separators between commands. False for an unterminated quote or an
// empty line.
bool SplitCommandLine(std::string_view command, std::vector<std::string>& words);
// `path` as one word of a command line: double-quoted, with " ` $ \ escaped and % doubled.
std::string QuoteCommandArgument(std::string_view path);

// What starting an editor on a file comes to.
struct TEditorLaunch {
    std::string Program;                 // the first word of the command
    std::vector<std::string> Arguments;  // the others, the file among them as one argument
    std::string ProgramName;             // how the wait notice names the program
};
// The editor's command with `file` put in: the first "%1" in an argument, or an argument that
// is a desktop entry's file code (%f %F %u %U), becomes the file; the entry's other codes go,
// "%%" becomes "%". Without any of these the file is the last argument. The file never takes
// part in the splitting, so no name can add or change an argument. False when the command
// cannot be split.
bool MakeEditorLaunch(std::string_view command, const std::string& file, TEditorLaunch& launch);

// The external editor the user configured, kept under "Shell"/"EditWith" and
// "Shell"/"EditWithCaption". Without one, the desktop's default program for .ico images is used.
class TIconShellEdit {
public:
    TIconShellEdit(TConfig& config, TIcoFileType icoType);

    const std::string& EditorCaption() const { return caption_; }
    const std::string& EditorCommand() const { return command_; }
    bool HasEditor() const;
    void SetEditor(std::string command, std::string caption);
    const TIcoFileType& IcoType() const { return icoType_; }
    // Writes the editor to the settings.
    void Save();

    // The caption and hint of the command that edits with the configured editor.
    std::string UserShellCaption() const;
    std::string UserShellHint() const;

private:
    TConfig& config_;
    TIcoFileType icoType_;
    std::string caption_, command_;
};

// Writes `icon` with all its images to a new ICO file in `folder`, named as an export of it is
// (`prefix` and 0 when its name has no usable characters). False with the reason in `error`.
bool WriteIconForEditing(TKvIcon& icon, const std::string& folder, const std::string& prefix, std::string& fileName,
                         std::string& error);
// Reads an edited file back: the images of its first icon replace the icon's, which keeps its
// name and counts as changed. False with the reader's text, the icon unchanged.
bool ReadBackEditedIcon(TIconIO& io, const std::string& fileName, TKvIcon& icon, std::string& error);

}  // namespace glyphary
