/*
 * Gathers facts about this process and system, then turns them into the browser engine's switches.
 * ProbeBrowserPlatform does the probing; DecideBrowserSwitches reads only the struct it is given
 * and touches no process state.
 */
#include "acquire/BrowserSandbox.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace glyphary {

namespace {

// Matches whole flags only: the match must start the list or follow a space, and end the list or
// be followed by a space or "=". So "--disable-gpu=1" counts, "--disable-gpu-compositing" does
// not.
bool hasFlag(const std::string& flags, const std::string& flag) {
    for (std::size_t pos = flags.find(flag); pos != std::string::npos; pos = flags.find(flag, pos + 1)) {
        const std::size_t end = pos + flag.size();
        if ((pos == 0 || flags[pos - 1] == ' ') && (end == flags.size() || flags[end] == ' ' || flags[end] == '='))
            return true;
    }
    return false;
}

// Child exit status 0 means unshare succeeded; a failed fork, a wait error other than EINTR or an
// abnormal exit count as no namespaces.
bool canMakeUserNamespace() {
    const pid_t child = ::fork();
    if (child < 0) return false;
    // Only a system call and _exit in the child: safe after fork in a threaded program.
    if (child == 0) ::_exit(::unshare(CLONE_NEWUSER) == 0 ? 0 : 1);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A missing /dev/dri gives false; otherwise true at the first renderD entry that opens read-write.
bool canOpenRenderNode() {
    DIR* dir = ::opendir("/dev/dri");
    if (!dir) return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, "renderD", 7) != 0) continue;
        const int fd = ::open((std::string("/dev/dri/") + entry->d_name).c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

}  // namespace

TBrowserSwitches DecideBrowserSwitches(const TBrowserPlatform& platform) {
    TBrowserSwitches switches;
    // Turned off only when the user has not decided and the sandbox cannot work; e.g. Root true
    // with SandboxSetting false gives NoSandbox true.
    switches.NoSandbox = !platform.SandboxSetting && (platform.Root || !platform.UserNamespaces);
    switches.ChromiumFlags = platform.ChromiumFlags;
    // Added only when no render node opened and the flag is absent; a space joins it to existing
    // flags, so empty flags become just "--disable-gpu".
    if (!platform.RenderNode && !hasFlag(switches.ChromiumFlags, "--disable-gpu"))
        switches.ChromiumFlags += std::string(switches.ChromiumFlags.empty() ? "" : " ") + "--disable-gpu";
    return switches;
}

TBrowserPlatform ProbeBrowserPlatform() {
    TBrowserPlatform platform;
    platform.Root = ::geteuid() == 0;
    platform.SandboxSetting = std::getenv("QTWEBENGINE_DISABLE_SANDBOX") != nullptr;
    // Root runs without the sandbox whatever namespaces allow: no need to try.
    platform.UserNamespaces = platform.Root || platform.SandboxSetting || canMakeUserNamespace();
    platform.RenderNode = canOpenRenderNode();
    if (const char* flags = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS")) platform.ChromiumFlags = flags;
    return platform;
}

}  // namespace glyphary
