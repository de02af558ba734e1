/*
 * Runs the built command-line program through the shell, with optional GLYPHARY_HOME and TMPDIR
 * set for that run only. It collects standard output from a pipe and standard error from a file in
 * a scratch folder. quoted wraps each value in single quotes for the shell line.
 */
#include "CliRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "support/TestSupport.h"

namespace clitest {

// Ends the quote, adds an escaped quote and reopens it for each single quote, so it's becomes
// 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

CliRun runCli(const std::string& arguments, const std::string& home, const std::string& temporaryFolder) {
    testsupport::TempDir scratch;
    const std::string errFile = scratch.file("stderr");
    // Only home, the temporary folder and the error file are quoted here; arguments go in as
    // written, so callers quote any paths they contain.
    std::string command = (home.empty() ? "" : "GLYPHARY_HOME=" + quoted(home) + " ") +
                          (temporaryFolder.empty() ? "" : "TMPDIR=" + quoted(temporaryFolder) + " ") +
                          std::string(GLYPHARY_CLI_PATH) + " " + arguments + " 2>" + quoted(errFile);
    FILE* pipe = ::popen(command.c_str(), "r");
    CliRun run{-1, {}, {}};
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    int raw = ::pclose(pipe);
    // A normal exit gives its exit code; a run ended by a signal gives -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // The error file is read after pclose, once the child has finished writing it.
    auto err = testsupport::readFile(errFile);
    run.err.assign(err.begin(), err.end());
    return run;
}

}  // namespace clitest
