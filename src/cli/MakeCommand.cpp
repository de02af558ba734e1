/*
 * Runs the make subcommand. It collects the pictures given with --from, a size list and a depth,
 * and feeds the pictures to TIconMaker. The maker builds one icon, named after the output file,
 * using parallelFor for its work. The icon is written as an .ico file, after which the path and
 * the icon's line are printed.
 */
#include "MakeCommand.h"

#include "ExportCommand.h"
#include "IconText.h"
#include "ParallelFor.h"
#include "Usage.h"
#include "core/IcoReader.h"
#include "core/PathNames.h"
#include "core/PixelEngine.h"
#include "core/Text.h"
#include "io/IconMake.h"

namespace glyphary::cli {

namespace {

// "16,24,32": sizes 1..256.
bool parseSizes(const std::string& text, std::vector<int>& sizes) {
    // Splits on commas and requires every piece to be a whole number from 1 to 256. Empty text,
    // "16,,32" and a trailing "16," all fail, because the empty piece is parsed too. Duplicates
    // are kept.
    sizes.clear();
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        int size = 0;
        if (!parseCount(text.substr(start, comma - start), size) || size < 1 || size > 256) return false;
        sizes.push_back(size);
        start = comma + 1;
    }
    return !sizes.empty();
}

}  // namespace

int runMake(const std::vector<std::string>& args, std::string& out, std::string& err) {
    std::vector<std::string> outputs, pictures;
    // Without --sizes the maker's standard sizes are used, and the depth defaults to 32.
    std::vector<int> sizes = TIconMaker::StandardSizes();
    int bitCount = 32;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out += kMakeUsage;
            return 0;
        } else if (a == "--from" && i + 1 < args.size()) {
            pictures.push_back(args[++i]);
        } else if (a == "--sizes" && i + 1 < args.size()) {
            if (!parseSizes(args[++i], sizes)) {
                err += "glyphary-cli make: bad --sizes " + args[i] + " (sizes 1..256, such as 16,32,48)\n";
                return 2;
            }
        } else if (a == "--depth" && i + 1 < args.size()) {
            // The maker decides which depths are allowed. The message names 32, 8 and 4.
            if (!parseCount(args[++i], bitCount) || !TIconMaker::IsMakeDepth(bitCount)) {
                err += "glyphary-cli make: bad --depth " + args[i] + " (32, 8 or 4)\n";
                return 2;
            }
        } else if (a.size() > 1 && a[0] == '-') {
            err += "glyphary-cli make: unknown option " + a + "\n" + kMakeUsage;
            return 2;
        } else {
            outputs.push_back(a);
        }
    }
    if (outputs.size() != 1 || pictures.empty()) {
        err += kMakeUsage;
        return 2;
    }
    const std::string& output = outputs[0];
    // The output must end in ".ico", in any case, before any picture is read.
    if (!sameTextIgnoringCase(extensionOf(output), "ico")) {
        err += "glyphary-cli make: " + output + ": the icon is written as an .ico file\n";
        return 2;
    }
    TIconMaker maker;
    // The first picture the maker rejects stops the command with exit 1.
    for (const std::string& picture : pictures)
        if (!maker.AddSourceFile(picture)) {
            err += maker.LastError() + "\n";
            return 1;
        }
    TKvIconList icons;
    auto icon = std::make_unique<TKvIcon>();
    icon->SetName(IconNameFromPath(output));
    if (!maker.Make(sizes, bitCount, *icon, parallelFor)) {
        err += output + ": " + maker.LastError() + "\n";
        return 1;
    }
    // Missing folders above the output are created before writing.
    CreateDirectoryChain(folderOf(output));
    if (!kvicon::WriteIconToICOFile(icon->Resource(), output)) {
        err += output + ": " + kvicon::GetLastErrorMessage() + "\n";
        return 1;
    }
    // The icon joins the list only after being written, so appendIconLines can print it.
    icons.Add(std::move(icon));
    out += output + "\n";
    appendIconLines(icons, out);
    return 0;
}

}  // namespace glyphary::cli
