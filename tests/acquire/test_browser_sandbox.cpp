/*
 * Checks how DecideBrowserSwitches turns a TBrowserPlatform into the no-sandbox switch and the
 * Chromium flag string, and that ProbeBrowserPlatform reports root the same way geteuid does.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "acquire/BrowserSandbox.h"

using namespace glyphary;

// Table of cases; each expectation prints `what`, so a failure names its case.
TEST(BrowserSandbox, RunsWithoutTheSandboxWhereTheEngineCannotMakeIt) {
    struct Case {
        const char* what;
        TBrowserPlatform platform;
        bool noSandbox;
        const char* flags;
    } cases[] = {
        {"a user with namespaces and a GPU", {false, true, true, false, ""}, false, ""},
        {"root", {true, true, true, false, ""}, true, ""},
        {"no user namespaces", {false, false, true, false, ""}, true, ""},
        {"the user set it already", {true, false, true, true, ""}, false, ""},
        {"no render node", {false, true, false, false, ""}, false, "--disable-gpu"},
        {"flags given are kept", {false, true, false, false, "--lang=zh"}, false, "--lang=zh --disable-gpu"},
        {"the flag is not added twice", {false, true, false, false, "--disable-gpu --x"}, false, "--disable-gpu --x"},
        {"a longer flag is another flag",
         {false, true, false, false, "--disable-gpu-vsync"},
         false,
         "--disable-gpu-vsync --disable-gpu"},
    };
    for (const Case& c : cases) {
        const TBrowserSwitches switches = DecideBrowserSwitches(c.platform);
        EXPECT_EQ(switches.NoSandbox, c.noSandbox) << c.what;
        // The GPU flag is appended after a space only when the exact token is missing, so
        // "--disable-gpu-vsync" does not count as it.
        EXPECT_EQ(switches.ChromiumFlags, c.flags) << c.what;
    }
}

TEST(BrowserSandbox, ProbingFindsWhoRunsThisTest) {
    const TBrowserPlatform platform = ProbeBrowserPlatform();
    EXPECT_EQ(platform.Root, geteuid() == 0);
    if (platform.Root) {
        // As root, either the switch is set or the setting was already present, as in the table's
        // "set it already" case.
        EXPECT_TRUE(DecideBrowserSwitches(platform).NoSandbox || platform.SandboxSetting);
    }
}
