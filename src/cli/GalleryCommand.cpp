/*
 * Runs the gallery subcommand. It parses options over defaults of jpg images, 128x128, 4 columns
 * and 5 rows, and fills THtmlGallerySettings. It lets CheckGallerySettings refuse the settings,
 * then reads the library and the selected icons. The positions are sorted and de-duplicated before
 * THtmlGenerator runs, and the path of the first page is printed.
 */
#include "GalleryCommand.h"

#include <algorithm>
#include <cctype>

#include "ExportCommand.h"
#include "Usage.h"
#include "core/PathNames.h"
#include "output/HtmlGallery.h"

namespace glyphary::cli {

int runGallery(const std::vector<std::string>& args, std::string& out, std::string& err) {
    std::string library, folder, format = "jpg", size = "128x128", cols = "4", rows = "5", select;
    std::string title;
    // Tracks whether --title was given, so an explicit empty title is kept rather than replaced by
    // the library's name.
    bool titleGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            out += kGalleryUsage;
            return 0;
        } else if (a == "-d" && hasValue) {
            folder = args[++i];
        } else if (a == "--format" && hasValue) {
            format = args[++i];
        } else if (a == "--size" && hasValue) {
            size = args[++i];
        } else if (a == "--cols" && hasValue) {
            cols = args[++i];
        } else if (a == "--rows" && hasValue) {
            rows = args[++i];
        } else if (a == "--title" && hasValue) {
            title = args[++i];
            titleGiven = true;
        } else if (a == "--select" && hasValue) {
            select = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            err += "glyphary-cli gallery: unknown option " + a + "\n" + kGalleryUsage;
            return 2;
        } else if (library.empty()) {
            library = a;
        } else {
            err += kGalleryUsage;
            return 2;
        }
    }
    THtmlGallerySettings settings;
    // parseSize writes straight into the settings. For --cols and --rows, parseCount checks only
    // that the text is a whole number.
    if (library.empty() || folder.empty() || !parseSize(size, settings.WantedWidth, settings.WantedHeight) ||
        !parseCount(cols, settings.Columns) || !parseCount(rows, settings.Rows)) {
        err += kGalleryUsage;
        return 2;
    }
    settings.Folder = folder;
    settings.LibraryPath = library;
    settings.Title = titleGiven ? title : nameWithoutExtension(library);
    settings.ImageExtension = format;
    // The extension is upper-cased, so "png" becomes "PNG".
    std::transform(settings.ImageExtension.begin(), settings.ImageExtension.end(), settings.ImageExtension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // A non-empty returned text is a refusal and gives exit 2.
    if (const std::string refusal = CheckGallerySettings(settings, settings.DepthCode); !refusal.empty()) {
        err += "glyphary-cli gallery: " + refusal + "\n";
        return 2;
    }

    TKvIconList icons;
    std::vector<int> positions;
    if (const int status = readSelectedIcons("gallery", library, select, icons, positions, err); status != 0)
        return status;
    // Unlike export, the pages follow library order without repeats. A selection "3,1,3" becomes
    // positions 0 and 2.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    std::vector<THtmlGalleryItem> items;
    // Each item points into icons, so icons must stay alive until generator.Run returns.
    for (int p : positions) items.push_back({p, &icons.Items(p)});

    THtmlGenerator generator(settings);
    if (!generator.Run(items, {})) {
        err += generator.ErrorText() + "\n";
        return 1;
    }
    out += generator.FirstPage() + "\n";
    return 0;
}

}  // namespace glyphary::cli
