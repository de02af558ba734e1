/*
 * Runs the extract subcommand. It gathers icons from every input into one list, scanning folders
 * through ScanFolder and importing files through the thread's registry. It records which slice of
 * the list each input added. If the output ends in .icl, all icons go into that one library;
 * otherwise each input's slice is exported as ICO files into the output folder, with names
 * prefixed by the input's name. An input that cannot be read is reported and skipped, and the rest
 * are still written.
 */
#include "ExtractCommand.h"

#include <algorithm>
#include <numeric>

#include <filesystem>

#include "ProgressLine.h"
#include "Registry.h"
#include "Usage.h"
#include "acquire/SearchJobs.h"
#include "core/Text.h"

namespace glyphary::cli {

namespace {

// Compares the extension case-insensitively, so "Out.ICL" counts as a library.
bool isLibraryPath(const std::string& path) { return sameTextIgnoringCase(extensionOf(path), "icl"); }

// The file and icon counts arrive in separate callbacks and are shown only with the next path.
struct WalkProgress : TSearchObserver {
    ProgressLine line;
    int files = 0, icons = 0;
    void ShowFileCount(int n) override { files = n; }
    void ShowIconCount(int n) override { icons = n; }
    void ShowPath(const std::string& path) override {
        line.Update(std::to_string(files) + " files, " + std::to_string(icons) + " icons:" + path);
    }
};

bool isFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// Consecutive positions, for example first 3 and count 2 give {3, 4}.
std::vector<int> positions(int first, int count) {
    std::vector<int> selected(static_cast<std::size_t>(count));
    std::iota(selected.begin(), selected.end(), first);
    return selected;
}

}  // namespace

int runExtract(const std::vector<std::string>& args, std::string& out, std::string& err) {
    std::vector<std::string> inputs;
    std::string output;
    bool recursive = false, keepLargePictures = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            out += kExtractUsage;
            return 0;
        }
        if (args[i] == "-o" && i + 1 < args.size()) {
            output = args[++i];
        } else if (args[i] == "-r") {
            recursive = true;
        } else if (args[i] == "--keep-256") {
            keepLargePictures = true;
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            err += "glyphary-cli extract: unknown option " + args[i] + "\n" + kExtractUsage;
            return 2;
        } else {
            inputs.push_back(args[i]);
        }
    }
    if (inputs.empty() || output.empty()) {
        err += kExtractUsage;
        return 2;
    }

    // Inputs that cannot be read are reported and skipped; the rest are still written.
    TIconIO& io = threadRegistry();
    // Set before any import so that it applies to every input read below.
    io.SetKeepLargePictures(keepLargePictures);
    TKvIconList icons;
    struct Range {
        std::string prefix;
        int first, count;
    };
    std::vector<Range> ranges;
    int status = 0;
    for (const std::string& input : inputs) {
        // The slice size is taken from how much the list grew, which also covers folder scans
        // where count is not set.
        int first = icons.Count(), count = 0;
        if (isFolder(input)) {
            WalkProgress progress;
            ScanFolder(io, icons, input, recursive, progress);
        } else if (!io.ImportFile(icons, input, count)) {
            err += input + ": " + io.LastError() + "\n";
            status = 1;
        }
        std::string name = input;
        while (name.size() > 1 && name.back() == '/') name.pop_back();
        // An input that failed still gets a range, with count 0.
        ranges.push_back({nameWithoutExtension(name), first, icons.Count() - first});
    }

    int written = 0;
    TIconExport* exporter = io.FindExporter(isLibraryPath(output) ? "ICL" : "ICO");
    if (isLibraryPath(output)) {
        // The whole list is written, with an empty folder and the output path as the full file
        // name.
        if (!exporter->Export(icons, positions(0, icons.Count()), false, 0, 0, "", output, written)) {
            err += exporter->LastError() + "\n";
            return 1;
        }
    } else {
        // One export call is made per input. Icons written before a failure still count in done,
        // but the first failure ends the command with exit 1.
        for (const Range& range : ranges) {
            int done = 0;
            bool ok =
                exporter->Export(icons, positions(range.first, range.count), false, 0, 0, output, range.prefix, done);
            written += done;
            if (!ok) {
                err += exporter->LastError() + "\n";
                return 1;
            }
        }
    }
    out += "成功导出" + std::to_string(written) + "个图标\n";
    // Read failures earlier give exit 1 even though the other inputs were written.
    return status;
}

}  // namespace glyphary::cli
