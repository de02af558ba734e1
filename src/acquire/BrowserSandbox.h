#pragma once
// How the embedded browser's engine is started here. Its renderers run in a sandbox made of
// user namespaces; the engine refuses to start as root with it and fails where namespaces
// cannot be made (containers, locked-down kernels), so there it must run without. Without a
// GPU render node it draws in software from the start instead of failing over.
#include <string>

namespace glyphary {

struct TBrowserPlatform {
    bool Root = false;            // the effective user is root
    bool UserNamespaces = true;   // this process can make a user namespace
    bool RenderNode = false;      // a GPU render node can be opened
    bool SandboxSetting = false;  // QTWEBENGINE_DISABLE_SANDBOX is set already: the user decided
    std::string ChromiumFlags;    // QTWEBENGINE_CHROMIUM_FLAGS as given
};

struct TBrowserSwitches {
    bool NoSandbox = false;     // set QTWEBENGINE_DISABLE_SANDBOX=1
    std::string ChromiumFlags;  // the value QTWEBENGINE_CHROMIUM_FLAGS is to have
};

TBrowserSwitches DecideBrowserSwitches(const TBrowserPlatform& platform);

// The facts of this process and system. Making a user namespace is tried in a child process
// that does nothing else, so this process is not changed.
TBrowserPlatform ProbeBrowserPlatform();

}  // namespace glyphary
