#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CatalogueCommand.h"
#include "ConvertCommand.h"
#include "ExportCommand.h"
#include "ExtractCommand.h"
#include "GalleryCommand.h"
#include "InfoCommand.h"
#include "ListCommand.h"
#include "MakeCommand.h"
#include "SearchCommand.h"
#include "SplCommand.h"
#include "Usage.h"
#include "core/FileBytes.h"

int main(int argc, char** argv) {
    using namespace glyphary::cli;
    // Files are read and their images copied one file after another: keeping freed memory
    // for the next file saves the page faults of handing it back and asking for it again.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    // A command runs for moments: mapping large files reads only the pages it looks at.
    glyphary::FileBytes::MapLargeFiles(true);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string out, err;
    int status;
    if (args.empty()) {
        err = kMainUsage;
        status = 2;
    } else if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out = kMainUsage;
        status = 0;
    } else if (args[0] == "info") {
        status = runInfo({args.begin() + 1, args.end()}, out, err);
    } else if (args[0] == "list") {
        status = runList({args.begin() + 1, args.end()}, out, err);
    } else if (args[0] == "export") {
        status = runExport({args.begin() + 1, args.end()}, out, err);
    } else if (args[0] == "convert") {
        status = runConvert({args.begin() + 1, args.end()}, out, err);
    } else if (args[0] == "make") {
        status = runMake({args.begin() + 1, args.end()}, out, err);
    } else if (args[0] == "gallery") {
        status = runGallery({args.begin() + 1, args.end()}, out, err);
    } else if (args[0] == "extract") {
        status = runExtract({args.begin() + 1, args.end()}, out, err);
    } else if (args[0] == "spl") {
        status = runSpl({args.begin() + 1, args.end()}, out, err);
    } else if (args[0] == "catalogue") {
        status = runCatalogue({args.begin() + 1, args.end()}, out, err);
    } else if (args[0] == "search") {
        status = runSearch({args.begin() + 1, args.end()}, out, err);
    } else {
        err = "glyphary-cli: unknown command " + args[0] + "\n" + kMainUsage;
        status = 2;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fwrite(err.data(), 1, err.size(), stderr);
    return status;
}
