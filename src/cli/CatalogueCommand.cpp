/*
 * Runs the catalogue subcommand. It reads the action and its options, loads the catalogue for the
 * program home taken from the environment, and then takes one of three paths. It prints the folder
 * tree, inserts library files into a folder, or discovers libraries under one directory and saves
 * the catalogue. Folder paths pass through folderFor, and every file path is made absolute before
 * the catalogue sees it. During discovery, DiscoveryProgress shows the current folder and found
 * count on one stderr line, which is cleared before the summary is printed.
 */
#include "CatalogueCommand.h"

#include <filesystem>

#include "ProgressLine.h"
#include "Usage.h"
#include "library/Catalogue.h"
#include "library/Discovery.h"

namespace glyphary::cli {

namespace {

// Indents two spaces per depth. Folders end in "/" and their children follow one level deeper.
// Items show caption, file name and, when non-zero, icon count. For example, folder "Icons"
// holding item "Arrow" from "a.icl" with 12 icons gives "Icons/" then "  Arrow  a.icl  12".
void listTree(const TCatalogueNode& node, int depth, std::string& out) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    if (node.IsFolder()) {
        out += indent + printable(node.Caption()) + "/\n";
        for (int i = 0; i < node.Count(); ++i) listTree(node.Children(i), depth + 1, out);
        return;
    }
    const TLibListItem& item = *node.Item();
    out += indent + printable(node.Caption()) + "  " + printable(item.FileName);
    if (item.IconCount) out += "  " + std::to_string(item.IconCount);
    out += "\n";
}

// If std::filesystem::absolute reports an error, the path is returned unchanged. Otherwise
// lexically_normal folds "." and ".." segments textually, without touching the disk.
std::string absolute(const std::string& path) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

// The folder a "\A\B" path names (created when missing); the root for "", "\" or "-".
TCatalogueNode* folderFor(TLibraryCatalogue& catalogue, std::string path) {
    // Only one leading character is dropped, so "\A\B" becomes "A\B" and "-" becomes "".
    if (!path.empty() && (path.front() == '\\' || path.front() == '-')) path.erase(0, 1);
    return catalogue.FindOrCreateFolderPath(path, catalogue.Root());
}

// ShowCounts reuses the folder remembered by the last ShowFolder, so the line reads like "37
// /some/dir".
struct DiscoveryProgress : TDiscoveryObserver {
    ProgressLine line;
    std::string folder;
    void ShowFolder(const std::string& path) override {
        folder = path;
        line.Update(folder);
    }
    void ShowCounts(const TDiscoveryCounts& counts) override {
        line.Update(std::to_string(counts.Found) + " " + folder);
    }
};

// A path that is not a regular file is reported and skipped, and it turns the status to 1. The
// remaining paths are inserted together in one call.
int addLibraries(TLibraryCatalogue& catalogue, const std::vector<std::string>& paths, const std::string& folder,
                 std::string& out, std::string& err) {
    std::vector<std::string> files;
    int status = 0;
    for (const std::string& path : paths) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            err += "Cannot open file: " + path + "\n";
            status = 1;
            continue;
        }
        files.push_back(absolute(path));
    }
    // When every path failed, the catalogue is left untouched.
    if (files.empty()) return status;
    TCatalogueResult result = catalogue.InsertLibraries(files, folderFor(catalogue, folder));
    if (!result.Message.empty()) out += result.Message + "\n";
    // Returns 1 if any path was rejected or the insert failed; otherwise 0.
    return result.Ok ? status : 1;
}

}  // namespace

int runCatalogue(const std::vector<std::string>& args, std::string& out, std::string& err) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        out += kCatalogueUsage;
        return 0;
    }
    const std::string action = args.empty() ? "" : args[0];
    std::vector<std::string> operands;
    std::string folder;
    bool recursive = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // If "--folder" is the last argument it has no value, so it falls to the unknown-option
        // branch. "-r" is accepted only for discover. A lone "-" counts as an operand.
        if (args[i] == "--folder" && i + 1 < args.size())
            folder = args[++i];
        else if (args[i] == "-r" && action == "discover")
            recursive = true;
        else if (args[i].size() > 1 && args[i][0] == '-') {
            err += "glyphary-cli catalogue: unknown option " + args[i] + "\n" + kCatalogueUsage;
            return 2;
        } else
            operands.push_back(args[i]);
    }
    // list takes neither operands nor --folder, add needs at least one path, and discover needs
    // exactly one directory. An empty or unknown action fails here with exit 2.
    const bool valid = (action == "list" && operands.empty() && folder.empty()) ||
                       (action == "add" && !operands.empty()) || (action == "discover" && operands.size() == 1);
    if (!valid) {
        err += kCatalogueUsage;
        return 2;
    }

    TLibraryCatalogue catalogue(TProgramHome::FromEnvironment());
    catalogue.LoadCatalogue();
    if (action == "list") {
        listTree(*catalogue.Root(), 0, out);
        return 0;
    }
    if (action == "add") return addLibraries(catalogue, operands, folder, out, err);

    DiscoveryProgress progress;
    TDiscoveryCounts counts = DiscoverLibraries(catalogue, absolute(operands[0]), recursive, folder, progress);
    // The progress text is on stderr; erasing it keeps it from sharing a terminal line with the
    // summary.
    progress.line.Clear();
    out += DiscoveryMessage(counts) + "\n";
    if (!catalogue.SaveCatalogue()) {
        err += "glyphary-cli catalogue: the catalogue could not be saved\n";
        return 1;
    }
    return 0;
}

}  // namespace glyphary::cli
