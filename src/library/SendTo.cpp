/*
 * Carries out the send targets. The mail target builds an xdg-email command line and runs it
 * through run. The desktop target writes a desktop entry of type Link. The folder target copies
 * the library, and asks the overwrite question first when the target already exists. Each Send
 * returns false with ErrorText built from the helper's reason, and MakeSendTo picks the target
 * from the command's kind.
 */
#include "SendTo.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "core/AtomicFile.h"
#include "core/EngineText.h"
#include "core/Icon.h"
#include "core/PathNames.h"

extern char** environ;

namespace glyphary {

namespace {

bool exists(const std::string& path) {
    struct stat st {};
    // True for anything at the path, a folder included, as long as stat succeeds.
    return ::stat(path.c_str(), &st) == 0;
}

std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// Runs a program with these arguments and waits for it; false with the reason.
bool run(const std::vector<std::string>& arguments, std::string& error) {
    std::vector<char*> argv;
    // The pointers point into `arguments`, which outlives the spawn; argv ends with the null
    // pointer that the exec interface requires.
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH for the program, and returns an error number instead of setting
    // errno.
    if (const int failed = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ)) {
        error = arguments[0] + ": " + std::strerror(failed);
        return false;
    }
    int status = 0;
    // A wait interrupted by a signal is retried; any other wait error ends the run with its text.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) {
            error = std::strerror(errno);
            return false;
        }
    // Only a normal exit with status 0 counts; a nonzero status or a death by signal fails with
    // the program's name.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    error = FillText(EngineText("engine", "%1 失败"), {arguments[0]});
    return false;
}

// A value of a desktop entry: one line, its escape character escaped.
std::string entryValue(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            // Backslash is the entry format's escape character, so it is doubled; a raw line break
            // would end the value, so it is written as backslash and n.
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    return out;
}

std::string fileUrl(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-_.~", c)) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

}  // namespace

std::vector<std::string> TSendTo_Email::Arguments(const std::string& file, const std::string& name) const {
    // Written in the user's language: the user's own mail program shows them before sending.
    const std::string subject = FillText(EngineText("engine", "图标库: %1"), {name});
    const std::string body = FillText(EngineText("engine", "图标库: %1    文件名称: %2"), {name, nameOf(file)});
    std::vector<std::string> arguments = {"xdg-email", "--utf8", "--subject", subject,
                                          "--body",    body,     "--attach",  file};
    // The recipient goes last, after the attachment, as a plain argument.
    if (!Recipient.empty()) arguments.push_back(Recipient);
    return arguments;
}

bool TSendTo_Email::Send(const std::string& file, const std::string& name) {
    // The launcher would take an address that starts like an option for one.
    if (!Recipient.empty() && Recipient[0] == '-') {
        ErrorText = FillText(EngineText("engine", "邮件地址无效: %1"), {Recipient});
        return false;
    }
    std::string error;
    if (run(Arguments(file, name), error)) return true;
    ErrorText = FillText(EngineText("engine", "启动邮件程序失败: %1"), {error});
    return false;
}

std::string TSendTo_DesktopShortcut::LinkFile(const std::string& name) const {
    std::string stem = "Shortcut to " + name;
    // A slash in the name would point into a folder, so "A/B" gives "Shortcut to A_B.desktop".
    for (char& c : stem)
        if (c == '/') c = '_';
    return withSlash(Folder) + stem + ".desktop";
}

std::string TSendTo_DesktopShortcut::LinkText(const std::string& file, const std::string& name) {
    // The Comment line shows the plain path, and the URL line holds its file URL.
    return "[Desktop Entry]\n"
           "Type=Link\n"
           "Name=" +
           entryValue("Shortcut to " + name) +
           "\n"
           "Comment=" +
           entryValue(file) +
           "\n"
           "URL=" +
           fileUrl(file) + "\n";
}

bool TSendTo_DesktopShortcut::Send(const std::string& file, const std::string& name) {
    const std::string text = LinkText(file, name);
    CreateDirectoryChain(Folder);
    std::string error;
    // Desktops open only links marked executable.
    if (writeFileAtomically(LinkFile(name), ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                            error, 0777))
        return true;
    ErrorText = FillText(EngineText("engine", "创建桌面快捷方式失败: %1"), {error});
    return false;
}

bool TSendTo_Folder::Send(const std::string& file, const std::string& /*name*/) {
    CreateDirectoryChain(Folder);
    const std::string target = withSlash(Folder) + nameOf(file);
    // With no question given, or on a no, an existing target is left as it is and the send still
    // counts as done.
    if (exists(target) && !(overwrite_ && overwrite_(target))) return true;
    std::string error;
    if (copyFileAtomically(file, target, error)) return true;
    ErrorText = FillText(EngineText("engine", "拷贝文件失败: %1"), {error});
    return false;
}

std::unique_ptr<TSendTo> MakeSendTo(const std::string& kind, const TSendToPlaces& places) {
    if (kind == "email") return std::make_unique<TSendTo_Email>();
    if (kind == "desktop") return std::make_unique<TSendTo_DesktopShortcut>(places.desktop);
    if (kind == "mydoc") return std::make_unique<TSendTo_Folder>("My Documents", places.documents, places.overwrite);
    // Any other kind, a misspelled one included, becomes a mail to submitAddress; "email" itself
    // gives a mail with no recipient.
    return std::make_unique<TSendTo_Email>(places.submitAddress);
}

}  // namespace glyphary
