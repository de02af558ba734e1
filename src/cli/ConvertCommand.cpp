/*
 * Runs the convert subcommand. It accepts one optional --depth and exactly two file operands,
 * input then output, and hands them to ConvertImageFile. On success it prints each file the
 * converter reports as written, one per line.
 */
#include "ConvertCommand.h"

#include "ExportCommand.h"
#include "Usage.h"
#include "io/ImageConvert.h"

namespace glyphary::cli {

int runConvert(const std::vector<std::string>& args, std::string& out, std::string& err) {
    std::vector<std::string> files;
    // Stays 0 when --depth is absent and is passed through as is.
    int bitCount = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out += kConvertUsage;
            return 0;
        } else if (a == "--depth" && i + 1 < args.size()) {
            // Rejects text that is not a whole number, and also zero or negative depths.
            if (!parseCount(args[++i], bitCount) || bitCount <= 0) {
                err += "glyphary-cli convert: bad --depth " + args[i] + "\n";
                return 2;
            }
        } else if (a.size() > 1 && a[0] == '-') {
            err += "glyphary-cli convert: unknown option " + a + "\n" + kConvertUsage;
            return 2;
        } else {
            files.push_back(a);
        }
    }
    // Fewer or more than two operands is a usage error with exit 2.
    if (files.size() != 2) {
        err += kConvertUsage;
        return 2;
    }
    std::vector<std::string> written;
    std::string error;
    if (!ConvertImageFile(files[0], files[1], bitCount, written, error)) {
        err += files[0] + ": " + error + "\n";
        return 1;
    }
    for (const std::string& file : written) out += file + "\n";
    return 0;
}

}  // namespace glyphary::cli
