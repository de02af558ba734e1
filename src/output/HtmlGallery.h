#pragma once
// A static web gallery of icons: one image file per icon, drawn from the icon's image that best
// fits the wanted size, and pages showing them in a grid with a page index and Prev/Next links.
#include <functional>
#include <string>
#include <vector>

#include "core/Icon.h"

namespace glyphary {

class TGyIconList2;

struct THtmlGalleryItem {
    int Position = 0;  // the icon's place in the library's display order; names its image file
    const TKvIcon* Icon = nullptr;
};

struct THtmlGallerySettings {
    std::string Folder;
    int WantedWidth = 128;
    int WantedHeight = 128;
    int Columns = 4;
    int Rows = 5;
    std::string LibraryPath;  // its name without extension names the pages
    std::string Title;        // UTF-8
    std::string ImageExtension = "JPG";
    int DepthCode = 5;  // the image format's default depth code
};

struct THtmlGalleryProgress {
    std::string Status;  // UTF-8
    int Progress = 0;
    int Total = 0;
};

// Called after every step; returning false stops the work.
using THtmlGalleryReport = std::function<bool(const THtmlGalleryProgress&)>;

// The icons of a document in display order: all (0), the selected (1) or the unselected (2).
std::vector<THtmlGalleryItem> GalleryItems(const TGyIconList2& document, int range);

// The checks made before any file is written, in their order: the message to show, or "" with
// the format's default depth code in `depthCode`.
std::string CheckGallerySettings(const THtmlGallerySettings& settings, int& depthCode);

class THtmlGenerator {
public:
    explicit THtmlGenerator(THtmlGallerySettings settings);

    // Creates the folder when missing and writes the gallery. On a failure, or when `report`
    // asks to stop, every file written so far is removed again and false is returned.
    bool Run(const std::vector<THtmlGalleryItem>& items, const THtmlGalleryReport& report);

    bool Done() const { return done_; }
    const std::string& ErrorText() const { return errorText_; }
    const std::vector<std::string>& ImageFiles() const { return imageFiles_; }
    const std::vector<std::string>& IconNames() const { return iconNames_; }  // GBK, trimmed
    const std::vector<std::string>& PageFiles() const { return pageFiles_; }
    std::string FirstPage() const { return pageFiles_.empty() ? std::string() : pageFiles_.front(); }

private:
    bool Step(std::string status);
    bool WriteImage(const THtmlGalleryItem& item);
    bool WritePages();
    std::string PageText(std::size_t page, std::size_t first, std::size_t last) const;
    void RemoveWritten();

    THtmlGallerySettings settings_;
    const THtmlGalleryReport* report_ = nullptr;
    THtmlGalleryProgress progress_;
    bool done_ = false;
    std::string errorText_;
    std::vector<std::string> imageFiles_;
    std::vector<std::string> iconNames_;
    std::vector<std::string> pageFiles_;
    std::vector<std::string> madeFolders_;  // the folders this run created, deepest first
};

}  // namespace glyphary
