/*
 * Holds the argument parsers shared by the export, gallery, make and convert commands, the loader
 * that reads a library and resolves --select, and the export subcommand. runExport parses its
 * options, looks up an exporter by format, reads and selects icons through readSelectedIcons, and
 * passes the positions, the optional size, the folder and the name prefix to the exporter.
 */
#include "ExportCommand.h"

#include <charconv>
#include <numeric>

#include "Registry.h"
#include "Usage.h"

namespace glyphary::cli {

namespace {

// from_chars must consume the whole text. Empty text, a leading "+" or space, trailing characters
// such as in "12a", and values out of int range all give false.
bool parseNumber(std::string_view text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Splits at the first "x" or "X", so "64x48" gives 64 and 48. "64x", "0x5" and "2000x16" are
// refused, though width may already have been written.
bool parseSize(const std::string& text, int& width, int& height) {
    auto x = text.find_first_of("xX");
    return x != std::string::npos && parseNumber(std::string_view(text).substr(0, x), width) &&
           parseNumber(std::string_view(text).substr(x + 1), height) && width > 0 && height > 0 && width <= 1024 &&
           height <= 1024;
}

bool parseCount(const std::string& text, int& value) { return parseNumber(text, value); }

// Each comma piece is one number or one "a-b" range, and is appended in the order written. For
// count 6, "1,4-6" gives 0,3,4,5. Duplicates such as "2,2" are kept. An empty piece like "1,,2" or
// a leading "-3" fails, because parseNumber refuses empty text.
bool parseSelection(const std::string& text, int count, std::vector<int>& positions) {
    positions.clear();
    std::string_view rest = text;
    while (!rest.empty()) {
        auto comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        auto dash = item.find('-');
        int first = 0, last = 0;
        if (dash == std::string_view::npos) {
            if (!parseNumber(item, first)) return false;
            last = first;
        } else if (!parseNumber(item.substr(0, dash), first) || !parseNumber(item.substr(dash + 1), last)) {
            return false;
        }
        // A reversed range like "5-3" fails, as does any number outside 1..count.
        if (first < 1 || last > count || first > last) return false;
        for (int p = first; p <= last; ++p) positions.push_back(p - 1);
    }
    return !positions.empty();
}

// Positions start as every index 0..Count-1 through iota. A non-empty selection then replaces
// them.
int readSelectedIcons(const char* command, const std::string& library, const std::string& select, TKvIconList& icons,
                      std::vector<int>& positions, std::string& err) {
    TIconIO& io = threadRegistry();
    int count = 0;
    if (!io.ImportFile(icons, library, count)) {
        err += library + ": " + io.LastError() + "\n";
        return 1;
    }
    positions.resize(static_cast<std::size_t>(icons.Count()));
    std::iota(positions.begin(), positions.end(), 0);
    if (!select.empty() && !parseSelection(select, icons.Count(), positions)) {
        err += std::string("glyphary-cli ") + command + ": bad --select " + select + " (the library has " +
               std::to_string(icons.Count()) + " icons)\n";
        return 2;
    }
    return 0;
}

// Only one library operand is allowed; a second bare argument is a usage error.
int runExport(const std::vector<std::string>& args, std::string& out, std::string& err) {
    std::string library, format, folder, prefix = "Icon", size, select;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            out += kExportUsage;
            return 0;
        } else if (a == "--format" && hasValue) {
            format = args[++i];
        } else if (a == "-d" && hasValue) {
            folder = args[++i];
        } else if (a == "--size" && hasValue) {
            size = args[++i];
        } else if (a == "--select" && hasValue) {
            select = args[++i];
        } else if (a == "--prefix" && hasValue) {
            prefix = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            err += "glyphary-cli export: unknown option " + a + "\n" + kExportUsage;
            return 2;
        } else if (library.empty()) {
            library = a;
        } else {
            err += kExportUsage;
            return 2;
        }
    }
    int width = 0, height = 0;
    // Library, --format and -d are required. Without --size, width and height stay 0 and the
    // exporter is told no size was given.
    if (library.empty() || format.empty() || folder.empty() || (!size.empty() && !parseSize(size, width, height))) {
        err += kExportUsage;
        return 2;
    }
    TIconIO& io = threadRegistry();
    TIconExport* exporter = io.FindExporter(format);
    if (!exporter) {
        err += "glyphary-cli export: no exporter for " + format + "\n";
        return 2;
    }
    TKvIconList icons;
    std::vector<int> positions;
    if (const int status = readSelectedIcons("export", library, select, icons, positions, err); status != 0)
        return status;
    // The library exporter writes one file, named in full.
    if (exporter->Extension() == "ICL") {
        prefix = folder + "/" + prefix;
        if (extensionOf(prefix).empty()) prefix += ".icl";
        CreateDirectoryChain(folder);
    }
    int exported = 0;
    const bool ok = exporter->Export(icons, positions, !size.empty(), width, height, folder, prefix, exported);
    if (!ok) {
        err += exporter->LastError() + "\n";
        return 1;
    }
    // Prints the count the exporter reported, not the number of positions requested.
    out += "成功导出" + std::to_string(exported) + "个图标\n";
    return 0;
}

}  // namespace glyphary::cli
