/*
 * Implements spl. runSpl checks the subcommand and options, reads the package header, then either
 * lists the entries or imports the chosen ones. Import loads the catalogue and runs TPublishThread
 * with two callbacks: one prints each new progress message and updates the terminal line, and one
 * adds each written library to a catalogue folder. The catalogue is saved whether or not the
 * import succeeded. Package text is GBK; it is converted to UTF-8 and its control characters are
 * blanked before printing.
 */
#include "SplCommand.h"

#include <charconv>

#include "ProgressLine.h"
#include "Usage.h"
#include "core/Gbk.h"
#include "library/Catalogue.h"
#include "package/PublishThread.h"

namespace glyphary::cli {

namespace {

std::string text(const std::string& gbk) { return printable(gbkToUtf8(gbk)); }

// Both separators count, so "a\\b/c.icl" gives "c.icl"; a name without one is returned whole.
std::string lastComponent(const std::string& path) {
    std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

int listPackage(TPublishIconLibrary& package, std::string& out) {
    std::int64_t icons = 0;
    // Summed in 64 bits for the header line before the entries are printed.
    for (int i = 0; i < package.Count(); ++i) icons += package.Items(i).IconCount;
    out += "发行库名 " + text(package.Title()) + "\n";
    out += "收集者 " + text(package.Collector()) + "\n";
    out += "说明 " + text(package.Description()) + "\n";
    out += "图标库列表 - " + std::to_string(package.Count()) + " 个图标库, " + std::to_string(icons) + " 个图标\n";
    for (int i = 0; i < package.Count(); ++i) {
        const TPublishLibraryItem& item = package.Items(i);
        // Tab-separated and numbered from 1, the same numbers --only takes.
        out += std::to_string(i + 1) + "\t" + text(item.Category) + "\t" + text(item.Name) + "\t" +
               text(item.Collector) + "\t" + std::to_string(item.IconCount) + "\t" +
               text(lastComponent(item.FileName)) + "\n";
    }
    return 0;
}

// "1,3" → {0, 2}; false when a number is not an entry of the package.
bool parseEntries(const std::string& list, int count, std::vector<int>& chosen) {
    // Same splitting as the search command's lists: an empty list or a trailing comma gives an
    // empty piece, which fails. Duplicates are kept in order, so "2,2" gives {1, 1}.
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = std::min(list.find(',', start), list.size());
        int number = 0;
        auto [ptr, ec] = std::from_chars(list.data() + start, list.data() + end, number);
        // Only 1..count is accepted, so with a package of zero entries every number fails.
        if (ec != std::errc() || ptr != list.data() + end || number < 1 || number > count) return false;
        chosen.push_back(number - 1);
        start = end + 1;
    }
    return true;
}

int importPackage(TPublishIconLibrary& package, std::vector<int> chosen, std::string& out, std::string& err) {
    TLibraryCatalogue catalogue(TProgramHome::FromEnvironment());
    catalogue.LoadCatalogue();
    ProgressLine progress;
    std::string shown;
    TPublishCallbacks callbacks;
    // Percent changes only rewrite the terminal line; a message is added to `out` only when it
    // differs from the last one. `shown` keeps that last message so a failure can name its step.
    callbacks.Progress = [&](const std::string& message, int percent) {
        progress.Update(std::to_string(percent) + "% " + message);
        if (message != shown) out += printable(message) + "\n";
        shown = message;
    };
    callbacks.Register = [&](const std::string& folderPath, const std::string& file) {
        // Adds to the catalogue in memory only; SaveCatalogue below writes it.
        catalogue.AddLibraryToFolder(file, folderPath);
    };
    // Libraries are written into the Library folder of the same home the catalogue came from.
    TPublishThread worker(package, std::move(chosen), catalogue.Home().LibraryFolder(), callbacks);
    const bool ok = worker.Execute();
    // The progress line goes before any error text is added.
    progress.Clear();
    // Libraries written before a failure stay, and so do their catalogue entries.
    if (!catalogue.SaveCatalogue()) err += "glyphary-cli spl: the catalogue could not be saved\n";
    if (ok) return 0;
    // The last progress message says which step failed; the worker's error follows it.
    err += shown + ": " + worker.LastError() + "\n";
    return 1;
}

}  // namespace

int runSpl(const std::vector<std::string>& args, std::string& out, std::string& err) {
    // Help is recognised only as the first argument.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        out += kSplUsage;
        return 0;
    }
    // Needs the subcommand and PKG; anything else is a usage error.
    if (args.size() < 2 || (args[0] != "list" && args[0] != "import")) {
        err += kSplUsage;
        return 2;
    }
    const bool import = args[0] == "import";
    std::string only;
    // Options come after PKG. list takes none, and --only without a value is reported as
    // unexpected.
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (import && args[i] == "--only" && i + 1 < args.size()) {
            only = args[++i];
        } else {
            err += "glyphary-cli spl: unexpected argument " + args[i] + "\n" + kSplUsage;
            return 2;
        }
    }
    TPublishIconLibrary package(args[1]);
    std::uint64_t headerSize = 0;
    if (!package.ReadHeader(headerSize)) {
        err += args[1] + ": " + package.LastError() + "\n";
        return 1;
    }
    if (!import) return listPackage(package, out);
    std::vector<int> chosen;
    // No --only, or an empty value for it, selects every entry.
    if (only.empty()) {
        for (int i = 0; i < package.Count(); ++i) chosen.push_back(i);
    } else if (!parseEntries(only, package.Count(), chosen)) {
        err += "glyphary-cli spl: --only takes entry numbers from 1 to " + std::to_string(package.Count()) + "\n";
        return 2;
    }
    return importPackage(package, std::move(chosen), out, err);
}

}  // namespace glyphary::cli
