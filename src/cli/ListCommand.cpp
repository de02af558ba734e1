/*
 * Runs the list subcommand. It reads exactly one file through the thread's registry and prints one
 * line per icon.
 */
#include "ListCommand.h"

#include "IconText.h"
#include "Registry.h"
#include "Usage.h"

namespace glyphary::cli {

int runList(const std::vector<std::string>& args, std::string& out, std::string& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out += kListUsage;
        return 0;
    }
    // Anything but a single argument is a usage error. A lone "-" is allowed, since it is only one
    // character long.
    if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-')) {
        err += kListUsage;
        return 2;
    }
    TIconIO& io = threadRegistry();
    TKvIconList icons;
    int count = 0;
    // A read failure gives exit 1, with the registry's last error.
    if (!io.ImportFile(icons, args[0], count)) {
        err += args[0] + ": " + io.LastError() + "\n";
        return 1;
    }
    appendIconLines(icons, out);
    return 0;
}

}  // namespace glyphary::cli
