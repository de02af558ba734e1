/*
 * Runs the real program's info subcommand through the shell with standard error dropped. It checks
 * the JSON and text output for a good, an empty and a malformed ICO, and the exit statuses for
 * usage errors. It also checks that each image's sha256 matches what sha256sum gives for the
 * stored block.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

#include "support/IconFixtures.h"
#include "support/TestSupport.h"

namespace {

// A runner for this file alone that keeps only the status and standard output.
struct CliRun {
    int status;
    std::string out;
};

// Runs the real program, as scripts do, and captures its standard output.
CliRun runCli(const std::string& arguments) {
    // The arguments go on the shell line unquoted, just as the test passes them.
    std::string command = std::string(GLYPHARY_CLI_PATH) + " " + arguments + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    CliRun run{-1, {}};
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    int raw = ::pclose(pipe);
    // A normal exit gives its code; a run ended by a signal gives -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

}  // namespace

TEST(InfoCommand, JsonDocumentForGoodBadAndEmptyFiles) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.path() / "a.ico", testsupport::icoFile({testsupport::iconBlock(16, 16, 4)}));
    testsupport::writeFile(dir.path() / "empty.ico", testsupport::icoFile({}));
    testsupport::writeFile(dir.path() / "bad.ico", {1, 2, 3});
    const std::string a = dir.file("a.ico"), empty = dir.file("empty.ico"), bad = dir.file("bad.ico");

    CliRun ok = runCli("info --json " + a + " " + empty);
    EXPECT_EQ(ok.status, 0);
    // rfind from position 0 can only match at the start, so this checks the output begins with
    // this text up to the hash; a 16×16 4-bit block is 40 + 64 + 128 + 64 = 296 bytes.
    EXPECT_EQ(
        ok.out.rfind("{\"files\":[{\"path\":\"" + a + "\",\"ok\":true,\"error\":\"\",\"icons\":[{\"name\":\"a\"," +
                         "\"images\":[{\"width\":16,\"height\":16,\"bits\":4,\"bytes\":296,\"png\":false,\"sha256\":\"",
                     0),
        0u)
        << ok.out;
    // An ICO with no entries still counts as ok, with an empty icons array, and its entry closes
    // the document.
    EXPECT_NE(ok.out.find("{\"path\":\"" + empty + "\",\"ok\":true,\"error\":\"\",\"icons\":[]}]}\n"),
              std::string::npos);

    // The bad file comes first: the status is 1, yet the good file after it is still reported.
    CliRun failed = runCli("info --json " + bad + " " + a);
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.out.find("\"ok\":false,\"error\":\"此文件不是图标文件.\",\"icons\":[]"), std::string::npos);
    EXPECT_NE(failed.out.find("\"name\":\"a\""), std::string::npos) << "later files are still read";

    CliRun text = runCli("info " + a);
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, a + ":\n1 a: 16x16@4\n");
}

TEST(InfoCommand, UsageErrors) {
    // No arguments, no file, an unknown option and an unknown subcommand give status 2; --help
    // exits 0 and mentions --json.
    EXPECT_EQ(runCli("").status, 2);
    EXPECT_EQ(runCli("info").status, 2);
    EXPECT_EQ(runCli("info --bogus x.ico").status, 2);
    EXPECT_EQ(runCli("frobnicate").status, 2);
    CliRun help = runCli("info --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--json"), std::string::npos);
}

TEST(InfoCommand, ShaIsOfTheStoredBlock) {
    testsupport::TempDir dir;
    auto block = testsupport::iconBlock(8, 8, 32);
    testsupport::writeFile(dir.path() / "x.ico", testsupport::icoFile({block}));
    testsupport::writeFile(dir.path() / "block.bin", block);
    CliRun run = runCli("info --json " + dir.file("x.ico"));
    FILE* sum = ::popen(("sha256sum " + dir.file("block.bin")).c_str(), "r");
    // sha256sum prints the 64 hex digits first; the 65th byte stays zero and ends the string.
    char hex[65] = {};
    ASSERT_EQ(std::fread(hex, 1, 64, sum), 64u);
    ::pclose(sum);
    EXPECT_NE(run.out.find(std::string("\"sha256\":\"") + hex + "\""), std::string::npos);
}
