/*
 * Runs icons through an external editor. The command line comes from the user or from the system's
 * ico file type, and SplitCommandLine splits it shell-style. MakeEditorLaunch then turns it into a
 * program and arguments, with the icon file placed where the command's codes say. TIconShellEdit
 * keeps the command and its caption in the config's "Shell" section and builds the menu texts from
 * them. WriteIconForEditing writes the icon to a file for the editor, and ReadBackEditedIcon reads
 * that file back into the same icon.
 */
#include "ShellEdit.h"

#include <algorithm>
#include <array>

#include "core/EngineText.h"
#include "core/Icon.h"
#include "core/IconList.h"
#include "core/Text.h"
#include "io/IconIO.h"
#include "library/Config.h"

namespace glyphary {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A desktop entry's codes for the files it opens, and the ones that stand for something else
// (icon, name, entry file, and the deprecated ones), which go.
bool isFileCode(std::string_view word) { return word == "%f" || word == "%F" || word == "%u" || word == "%U"; }
bool isOtherCode(std::string_view word) {
    static constexpr std::array<std::string_view, 9> codes = {"%i", "%c", "%k", "%d", "%D", "%n", "%N", "%v", "%m"};
    return std::find(codes.begin(), codes.end(), word) != codes.end();
}

}  // namespace

std::string GetProgramPath(std::string_view command) {
    // Examples: "C:\Program Files\x.exe" %1 in quotes and C:\Program Files\x.exe %1 without them
    // both give C:\Program Files\x.exe, while /usr/bin/gimp %f gives /usr/bin/gimp.
    const std::string_view s = trimText(command);
    // Only Windows-style paths rely on the extension to tell where a program with spaces ends.
    const bool windowsStyle = s.find('\\') != std::string_view::npos;
    std::string result;
    bool quoted = false, dot = false;
    for (char c : s) {
        // An opening quote counts only before the first character is kept; a quote later in an
        // unquoted path stays in it.
        if (c == '"' && result.empty()) {
            quoted = true;
            continue;
        }
        // Any dot seen so far, even one in a folder name, lets the next space end a Windows-style
        // path.
        if (c == '.') dot = true;
        if (c == '"' && !result.empty() && quoted) break;
        if (c == ' ' && !result.empty() && !quoted && (dot || !windowsStyle)) break;
        result += c;
    }
    return result;
}

std::string ProgramFileName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ProgramBaseName(std::string_view path) {
    std::string name = ProgramFileName(path);
    const std::size_t dot = name.rfind('.');
    // A leading dot is not taken as an extension: ".hidden" stays whole, while "gimp.exe" becomes
    // "gimp".
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

bool SplitCommandLine(std::string_view command, std::vector<std::string>& words) {
    words.clear();
    std::string word;
    bool inWord = false;
    // Follows the shell's word rules: quoted and unquoted parts that touch join into one word, so
    // ab'c d' gives "abc d".
    for (std::size_t i = 0; i < command.size(); ++i) {
        const char c = command[i];
        if (isBlank(c)) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\'') {
            // Inside single quotes nothing is special; an unclosed quote makes the whole split
            // fail.
            const std::size_t end = command.find('\'', i + 1);
            if (end == std::string_view::npos) return false;
            word += command.substr(i + 1, end - i - 1);
            i = end;
        } else if (c == '"') {
            for (++i;; ++i) {
                if (i >= command.size()) return false;
                const char d = command[i];
                if (d == '"') break;
                // Inside double quotes a backslash escapes only ", `, $ and itself; before any
                // other character it is kept.
                if (d == '\\' && i + 1 < command.size() &&
                    std::string_view("\"`$\\").find(command[i + 1]) != std::string_view::npos)
                    ++i;
                word += command[i];
            }
        } else if (c == '\\' && i + 1 < command.size()) {
            word += command[++i];
        } else {
            word += c;
        }
    }
    // A word made only of quotes, such as '', still counts: inWord was set, so it is kept as an
    // empty word.
    if (inWord) words.push_back(std::move(word));
    // False for an empty or blank command, so a caller that checks the result can rely on words[0]
    // existing.
    return !words.empty();
}

std::string QuoteCommandArgument(std::string_view path) {
    std::string out = "\"";
    for (char c : path) {
        // The escapes match what SplitCommandLine removes inside double quotes, and % is doubled
        // for MakeEditorLaunch's %% rule: 50%$ becomes "50%%\$", splits to 50%%$ and ends as 50%$.
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    return out + '"';
}

bool MakeEditorLaunch(std::string_view command, const std::string& file, TEditorLaunch& launch) {
    launch = {};
    std::vector<std::string> words;
    if (!SplitCommandLine(command, words)) return false;
    // %% becomes %, and %1 becomes the file only at its first occurrence across all the arguments,
    // and only when `file` is given; every later %1 stays as written.
    auto percents = [](std::string_view word, const std::string* file, bool& placed) {
        std::string out;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (word[i] == '%' && i + 1 < word.size()) {
                if (word[i + 1] == '%') {
                    out += '%';
                    ++i;
                    continue;
                }
                if (word[i + 1] == '1' && file && !placed) {
                    out += *file;
                    placed = true;
                    ++i;
                    continue;
                }
            }
            out += word[i];
        }
        return out;
    };
    bool placed = false, placedOne = false;
    // The program word never receives the file: only its %% is reduced.
    launch.Program = percents(words[0], nullptr, placedOne);
    for (std::size_t i = 1; i < words.size(); ++i) {
        // Each standalone %f, %F, %u or %U becomes the file, however often it occurs; other
        // desktop codes are dropped.
        if (isFileCode(words[i])) {
            launch.Arguments.push_back(file);
            placed = true;
        } else if (!isOtherCode(words[i])) {
            launch.Arguments.push_back(percents(words[i], &file, placedOne));
        }
    }
    // A command with no code for the file gets the file as its last argument: "gimp" runs as gimp
    // FILE.
    if (!placed && !placedOne) launch.Arguments.push_back(file);
    // As the notice names it: the program's path when the command says where the file goes,
    // else the command's file name.
    if (placed || placedOne) {
        launch.ProgramName = GetProgramPath(command);
    } else {
        std::string bare(trimText(command));
        bare.erase(std::remove(bare.begin(), bare.end(), '"'), bare.end());
        launch.ProgramName = ProgramFileName(bare);
    }
    return true;
}

TIconShellEdit::TIconShellEdit(TConfig& config, TIcoFileType icoType) : config_(config), icoType_(std::move(icoType)) {
    caption_ = std::string(trimText(config_.ReadString("Shell", "EditWithCaption")));
    command_ = std::string(trimText(config_.ReadString("Shell", "EditWith")));
    // The editor in the config comes first; the system's ico open command is taken only when none
    // is configured.
    if (command_.empty() && !trimText(icoType_.Open.Command).empty()) {
        command_ = icoType_.Open.Command;
        // Without a caption, the program's file name is shown: /usr/bin/gimp %f gives "gimp".
        caption_ = icoType_.Open.Caption.empty() ? ProgramFileName(GetProgramPath(command_)) : icoType_.Open.Caption;
    }
}

bool TIconShellEdit::HasEditor() const { return !trimText(command_).empty(); }

void TIconShellEdit::SetEditor(std::string command, std::string caption) {
    command_ = std::move(command);
    caption_ = std::move(caption);
}

void TIconShellEdit::Save() {
    // Both keys are always written, so saving an empty command means the ico file type's command
    // is used again the next time a TIconShellEdit is built.
    config_.WriteString("Shell", "EditWith", command_);
    config_.WriteString("Shell", "EditWithCaption", caption_);
}

std::string TIconShellEdit::UserShellCaption() const {
    return HasEditor() ? FillText(EngineText("engine", "外部图标编辑 [%1]"), {caption_})
                       : EngineText("engine", "外部图标编辑 ...");
}

std::string TIconShellEdit::UserShellHint() const {
    return HasEditor() ? FillText(EngineText("engine", "使用%1编辑当前选中的图标"), {caption_})
                       : EngineText("engine", "使用外部图标编辑软件编辑图标 ...");
}

bool WriteIconForEditing(TKvIcon& icon, const std::string& folder, const std::string& prefix, std::string& fileName,
                         std::string& error) {
    fileName = MakeExportFileName(icon, folder, prefix, -1, 0, "ico");
    if (icon.SaveToIcoFile(fileName, false, 0, 0)) return true;
    error = icon.LastError();
    return false;
}

bool ReadBackEditedIcon(TIconIO& io, const std::string& fileName, TKvIcon& icon, std::string& error) {
    TKvIconList edited;
    int count = 0;
    if (!io.ImportFile(edited, fileName, count)) {
        error = io.LastError();
        return false;
    }
    // A file that holds no icon leaves the icon unchanged and still counts as success.
    if (edited.Count() == 0) return true;
    const std::string name = icon.Name();
    // Only the first icon of the file is taken; the name is saved before the Assign and set back
    // afterwards, so the icon keeps its name whatever the file held.
    icon.Assign(edited.Items(0));
    icon.SetName(name);
    return true;
}

}  // namespace glyphary
