/*
 * Tests the send-to targets built by MakeSendTo: mail through a launcher named xdg-email found on
 * PATH, a desktop link file, and a copy into a folder that asks before replacing a file.
 * FakeMailer writes a shell script named xdg-email into a temporary bin folder, puts that folder
 * first on PATH, and restores PATH on destruction. The script prints each argument it receives on
 * its own line into a file, so the tests can compare the exact argument list.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "library/SendTo.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

std::string text(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = testsupport::readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// Puts a stand-in mail launcher first on PATH that writes its arguments, one per line.
struct FakeMailer {
    testsupport::TempDir bin;
    // PATH is captured during member initialization, before the constructor prepends bin to it.
    std::string oldPath = std::getenv("PATH");
    FakeMailer() {
        std::ofstream(bin.file("xdg-email"))
            << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << bin.file("args") << "\"\n";
        ::chmod(bin.file("xdg-email").c_str(), 0755);
        ::setenv("PATH", (bin.path().string() + ":" + oldPath).c_str(), 1);
    }
    ~FakeMailer() { ::setenv("PATH", oldPath.c_str(), 1); }
};

}  // namespace

// Each kind string maps to a target with a fixed caption. Only mail targets carry a Recipient: the
// release address from places for "release", and empty for "email".
TEST(SendTo, EachKindGoesToItsPlace) {
    const TSendToPlaces places{"/home/u/Desktop", "/home/u/Documents", "libs@example.org", {}};
    const struct {
        const char* kind;
        const char* caption;
        std::string recipient;
    } cases[] = {
        {"email", "Mail Receiptor", ""},
        {"release", "Mail Receiptor", "libs@example.org"},
        {"desktop", "Desktop Shortcut", ""},
        {"mydoc", "My Documents", ""},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<TSendTo> target = MakeSendTo(c.kind, places);
        EXPECT_EQ(target->Caption, c.caption) << c.kind;
        if (auto* mail = dynamic_cast<TSendTo_Email*>(target.get())) {
            EXPECT_EQ(mail->Recipient, c.recipient) << c.kind;
        }
    }
}

TEST(SendTo, MailAttachesTheLibraryAndNoNameReachesAShell) {
    FakeMailer mailer;
    // The path and library name hold spaces, a semicolon, $() and backticks.
    const std::string file = "/libs/a b;$(touch x)`id`.icl";
    TSendTo_Email mail("libs@example.org");
    ASSERT_TRUE(mail.Send(file, "a b;$(touch x)`id`")) << mail.ErrorText;
    // Each argument arrives verbatim: the subject and body are built from the library name, the
    // path follows --attach, and the recipient comes last.
    EXPECT_EQ(text(mailer.bin.file("args")),
              "--utf8\n--subject\n图标库: a b;$(touch x)`id`\n--body\n"
              "图标库: a b;$(touch x)`id`    文件名称: a b;$(touch x)`id`.icl\n"
              "--attach\n/libs/a b;$(touch x)`id`.icl\nlibs@example.org\n");
    // A recipient that starts with dashes would be read by the launcher as an option, so Send
    // refuses it.
    TSendTo_Email option("--help");
    EXPECT_FALSE(option.Send(file, "x")) << "an address that reads as an option is refused";
}

TEST(SendTo, DesktopLinkOpensTheLibrary) {
    testsupport::TempDir desktop;
    TSendTo_DesktopShortcut link(desktop.path().string());
    ASSERT_TRUE(link.Send("/图标/my libs/Flags.icl", "Flags")) << link.ErrorText;
    const std::string path = desktop.file("Shortcut to Flags.desktop");
    // The link is a Type=Link desktop entry. Comment keeps the plain path, while URL
    // percent-encodes the path's non-ASCII bytes and its space.
    EXPECT_EQ(text(path),
              "[Desktop Entry]\nType=Link\nName=Shortcut to Flags\nComment=/图标/my libs/Flags.icl\n"
              "URL=file:///%E5%9B%BE%E6%A0%87/my%20libs/Flags.icl\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR) << "desktops open only executable links";
    // A newline in the name is written as the two characters backslash and n, which keeps the Name
    // entry on one line.
    EXPECT_NE(TSendTo_DesktopShortcut::LinkText("/x", "a\nb").find("Name=Shortcut to a\\nb\n"), std::string::npos)
        << "a name stays on its line";
}

TEST(SendTo, CopyAsksBeforeReplacing) {
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir.path() / "docs");
    testsupport::writeFile(dir.path() / "lib.icl", {1, 2, 3});
    testsupport::writeFile(dir.path() / "docs/lib.icl", {9});
    for (const bool yes : {false, true}) {
        int asked = 0;
        // The lambda counts each question and answers with yes. When the copy already exists it is
        // asked exactly once, and Send succeeds either way: declining keeps the one-byte file,
        // accepting replaces it with the three-byte one.
        TSendTo_Folder copy("My Documents", dir.file("docs"), [&](const std::string&) { return ++asked, yes; });
        EXPECT_TRUE(copy.Send(dir.file("lib.icl"), "lib")) << copy.ErrorText;
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(testsupport::readFile(dir.path() / "docs/lib.icl").size(), yes ? 3u : 1u);
    }
    // With no question callback and a source that does not exist, Send fails, and ErrorText starts
    // with the copy-failed message.
    TSendTo_Folder missing("My Documents", dir.file("docs"), {});
    EXPECT_FALSE(missing.Send(dir.file("gone.icl"), "gone"));
    EXPECT_EQ(missing.ErrorText.rfind("拷贝文件失败", 0), 0u);
}
