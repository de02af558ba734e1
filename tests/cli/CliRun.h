#pragma once
// Runs the real command line the way scripts do.
#include <string>

namespace clitest {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// `arguments` go through the shell as written; `home` becomes GLYPHARY_HOME and
// `temporaryFolder` TMPDIR when not empty.
CliRun runCli(const std::string& arguments, const std::string& home = "", const std::string& temporaryFolder = "");
// `text` quoted for the shell.
std::string quoted(const std::string& text);

}  // namespace clitest
