/*
 * Writes a static HTML gallery into a folder. Run clears the last run's state and notes which
 * levels of the target folder are missing, then creates them. It writes one image per icon that
 * has images, then writes the pages. Step counts every file and gives the report callback a chance
 * to cancel. On any failure or cancel, RemoveWritten deletes the files and the folders this run
 * made, and the report receives the error text as its status. imageFiles_ and iconNames_ run in
 * parallel and PageText indexes both; pageFiles_ is filled in full before any page is written, so
 * that every page can link to all the others.
 */
#include "output/HtmlGallery.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "core/AtomicFile.h"
#include "core/EngineText.h"
#include "core/Gbk.h"
#include "core/PathNames.h"
#include "core/Text.h"
#include "io/ISeeBitmap.h"
#include "io/ImageExport.h"
#include "library/IconDocument.h"
#include "output/HtmlText.h"
#include "output/Snapshot.h"

namespace glyphary {

namespace {

namespace fs = std::filesystem;

// An unclosed FONT tag: each use appends its own attributes or a bare ">".
constexpr const char* kFont = R"(<FONT face="Verdana, Arial, Helvetica, Sans-Serif")";
constexpr const char* kCrLf = "\r\n";

// A name is taken when anything, even a dangling link, stands there.
bool nameTaken(const std::string& path) {
    // symlink_status does not follow links, so a dangling link also counts as taken; any other
    // error yields a type other than not_found, so an unreadable place counts as taken too.
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

void line(std::string& page, const std::string& text) {
    page += text;
    page += kCrLf;
}

}  // namespace

// A range other than 1 or 2 keeps every icon. Position stays the display index: selecting icons 0
// and 3 gives positions 0 and 3, not 0 and 1.
std::vector<THtmlGalleryItem> GalleryItems(const TGyIconList2& document, int range) {
    std::vector<THtmlGalleryItem> items;
    for (int r = 0; r < document.GetCount(); ++r) {
        const bool selected = document.GetSelected(r);
        if ((range == 1 && !selected) || (range == 2 && selected)) continue;
        items.push_back({r, document.GetIcon(r)});
    }
    return items;
}

// The blank title is checked first, then sides 16..128 and a grid of 1..32, then whether the
// format can write at least one depth; depthCode is whatever GetSaveDepths left in it.
std::string CheckGallerySettings(const THtmlGallerySettings& s, int& depthCode) {
    if (trimText(s.Title).empty()) return EngineText("engine", "您必须输入页面标题");
    auto outside = [](int value, int low, int high) { return value < low || value > high; };
    if (outside(s.WantedWidth, 16, 128) || outside(s.WantedHeight, 16, 128) || outside(s.Columns, 1, 32) ||
        outside(s.Rows, 1, 32))
        return EngineText("engine", "无效的图像大小");
    unsigned depths = 0;
    if (!TISeeBitmap::GetSaveDepths(s.ImageExtension, depths, depthCode) || depths == 0)
        return EngineText("engine", "不支持这种图像格式");
    return {};
}

// The trailing '/' lets later code join names directly; an empty folder stays empty, so names stay
// relative. Columns and Rows of at least 1 keep the per-page count nonzero for the divisions in
// Run and WritePages.
THtmlGenerator::THtmlGenerator(THtmlGallerySettings settings) : settings_(std::move(settings)) {
    settings_.Folder = std::string(trimText(settings_.Folder));
    if (!settings_.Folder.empty() && settings_.Folder.back() != '/') settings_.Folder += '/';
    settings_.Columns = std::max(1, settings_.Columns);
    settings_.Rows = std::max(1, settings_.Rows);
}

// Progress rises before the callback sees it; an empty report function never cancels.
bool THtmlGenerator::Step(std::string status) {
    progress_.Status = std::move(status);
    ++progress_.Progress;
    if (*report_ && !(*report_)(progress_)) {
        errorText_ = EngineText("engine", "用户已取消.");
        return false;
    }
    return true;
}

// A taken name gets a number appended. If Icon3.JPG exists, icon 3 becomes Icon31.JPG, and a later
// icon 31 then finds Icon31.JPG taken and becomes Icon311.JPG.
bool THtmlGenerator::WriteImage(const THtmlGalleryItem& item) {
    const TKvIcon& icon = *item.Icon;
    const std::string stem = "Icon" + std::to_string(item.Position);
    std::string path = settings_.Folder + stem + "." + settings_.ImageExtension;
    for (int n = 1; nameTaken(path); ++n)
        path = settings_.Folder + stem + std::to_string(n) + "." + settings_.ImageExtension;

    // The wanted size only chooses the image; it is written at its own size.
    const int index = icon.FindImage(settings_.WantedWidth, settings_.WantedHeight, 24);
    const ImageFormat format = icon.Format(index);
    TISeeBitmap bitmap;
    bitmap.Assign(TBitmap(format.width, format.height, 32));
    int w = format.width, h = format.height, b = 24;
    icon.Draw(bitmap, {0, 0, format.width, format.height}, w, h, b);
    flattenOnWhite(bitmap);
    bitmap.SetPixelFormat(PixelFormatOfDepthCode(settings_.DepthCode));

    // The step comes before the save, so a cancel here leaves this icon without a file and without
    // a name entry.
    if (!Step(FillText(EngineText("engine", "拷贝图标至 %1"), {nameOf(path)}))) return false;
    iconNames_.emplace_back(trimText(icon.Name()));
    if (!bitmap.SaveToFile(settings_.ImageExtension, path)) {
        errorText_ = bitmap.LastError();
        return false;
    }
    // Pushed only after a successful save, which keeps it index-aligned with iconNames_ for
    // PageText.
    imageFiles_.push_back(path);
    return true;
}

// Cells first..last-1 are laid out Columns per row. With 4 columns and first 20, rows open at 20,
// 24 and 28, and each new row closes the one before. The last row is closed after the loop.
std::string THtmlGenerator::PageText(std::size_t page, std::size_t first, std::size_t last) const {
    const std::string title = markupEscape(utf8ToGbk(trimText(settings_.Title)));
    const std::size_t columns = static_cast<std::size_t>(settings_.Columns);
    auto link = [this](std::size_t p) { return relativeLink(nameOf(pageFiles_[p])); };
    std::string text;
    // Browsers in any locale need the declaration to read the names; the encoding keeps every
    // GBK name byte for byte and writes any other character too.
    line(text, R"(<HTML><HEAD><META http-equiv="Content-Type" content="text/html; charset=GB18030"><TITLE>)" + title +
                   "</TITLE></HEAD>");
    line(text, R"(<BODY bgcolor="#ffffff" text="#000099" link="#660066" vlink="#cc99cc" alink="#33ff99">)");
    line(text, "<TABLE>");
    line(text, std::string("<TR><TD ALIGN=CENTER>") + kFont + R"( size="+1"><B>)" + title + "</B></FONT></TD></TR>");
    line(text, "<P><TR><TD ALIGN=CENTER><TABLE>");
    for (std::size_t i = first; i < last; ++i) {
        if ((i - first) % columns == 0) {
            if (i != first) line(text, "</TR>");
            line(text, "<TR>");
        }
        const std::string image = relativeLink(nameOf(imageFiles_[i]));
        line(text, std::string("<TD ALIGN=CENTER VALIGN=BOTTOM>") + kFont + R"( size="-2"><IMG SRC=")" + image +
                       R"(" ALT=")" + image + R"("><BR>)" + markupEscape(iconNames_[i]) + "</FONT></TD>");
    }
    line(text, "</TR>");
    line(text, "</TABLE></TD></TR>");
    line(text, std::string("<TR><TD ALIGN=CENTER><BR>") + kFont + "> <B>Page:</B>&nbsp;&nbsp;</FONT>");
    for (std::size_t j = 0; j < pageFiles_.size(); ++j) {
        const std::string number = std::to_string(j + 1);
        if (j == page)
            line(text, std::string(kFont) + "><B>" + number + "</B></FONT>&nbsp;");
        else
            line(text, R"(<A HREF=")" + link(j) + R"(">)" + kFont + ">" + number + "</FONT></A>&nbsp;");
    }
    line(text, "</TD></TR>");
    line(text, std::string("<P><TR><TD ALIGN=CENTER><TR><TD ALIGN=CENTER>[ ") + kFont + ">");
    // The first page's Prev and the last page's Next are plain text instead of links.
    line(text, page == 0 ? std::string("Prev") : R"(<A HREF=")" + link(page - 1) + R"(">Prev</A>)");
    line(text, std::string("</FONT> ]&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;[ ") + kFont + ">");
    line(text, page + 1 < pageFiles_.size() ? R"(<A HREF=")" + link(page + 1) + R"(">Next</A>)" : std::string("Next"));
    line(text, "</FONT> ]</TD></TR></TABLE></BODY></HTML>");
    return text;
}

bool THtmlGenerator::WritePages() {
    const std::size_t perPage = static_cast<std::size_t>(settings_.Columns) * static_cast<std::size_t>(settings_.Rows);
    const std::size_t count = imageFiles_.size();
    // Rounds up: 21 images at 4x5 = 20 per page give 2 pages. No images give no pages.
    const std::size_t pages = (count + perPage - 1) / perPage;
    const std::string stem = nameWithoutExtension(settings_.LibraryPath);
    // Taken numbers are skipped: if Lib_1.htm exists, the pages become Lib_2.htm and Lib_3.htm.
    for (int n = 1; pageFiles_.size() < pages; ++n) {
        const std::string path = settings_.Folder + stem + "_" + std::to_string(n) + ".htm";
        if (!nameTaken(path)) pageFiles_.push_back(path);
    }
    for (std::size_t page = 0; page < pages; ++page) {
        if (!Step(FillText(EngineText("engine", "生成HTML文件 %1"), {nameOf(pageFiles_[page])}))) return false;
        const std::string text = PageText(page, page * perPage, std::min(count, (page + 1) * perPage));
        std::string error;
        if (!writeFileAtomically(pageFiles_[page],
                                 ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error)) {
            errorText_ = error;
            return false;
        }
    }
    return true;
}

// Errors are ignored, so each file is tried. A folder that is not empty fails to remove and stays.
// Going deepest first lets a parent go once its child is gone.
void THtmlGenerator::RemoveWritten() {
    std::error_code error;
    for (const auto& files : {imageFiles_, pageFiles_})
        for (const std::string& file : files) fs::remove(file, error);
    // Folders made for the gallery go too, as long as nothing else was put in them meanwhile.
    for (const std::string& folder : madeFolders_) fs::remove(folder, error);
}

bool THtmlGenerator::Run(const std::vector<THtmlGalleryItem>& items, const THtmlGalleryReport& report) {
    done_ = false;
    errorText_.clear();
    imageFiles_.clear();
    iconNames_.clear();
    pageFiles_.clear();
    report_ = &report;
    const std::size_t perPage = static_cast<std::size_t>(settings_.Columns) * static_cast<std::size_t>(settings_.Rows);
    progress_ = {};
    // Counts every item plus the pages, including icons without images that are later skipped. For
    // that reason Progress is set to Total at the end, e.g. 21 items at 20 per page give 22.
    progress_.Total = static_cast<int>(items.size() + (items.size() + perPage - 1) / perPage);
    madeFolders_.clear();
    fs::path folder = fs::path(settings_.Folder).lexically_normal();
    // Normalizing "x/y/" keeps the trailing '/', which makes the filename empty, so the parent
    // "x/y" is the folder itself.
    if (!folder.has_filename()) folder = folder.parent_path();  // the folder's own trailing '/'
    std::error_code error;
    // Walks up while the level is missing. With /a existing and target /a/b/c, it records /a/b/c
    // and then /a/b.
    for (; !folder.empty() && folder != folder.root_path() && !fs::exists(folder, error); folder = folder.parent_path())
        madeFolders_.push_back(folder.string());
    CreateDirectoryChain(settings_.Folder);
    bool ok = true;
    for (const THtmlGalleryItem& item : items) {
        // An icon without images has nothing to show.
        if (item.Icon->ImageCount() == 0) continue;
        if (!(ok = WriteImage(item))) break;
    }
    // Pages are written only when every image succeeded.
    ok = ok && WritePages();
    progress_.Progress = progress_.Total;
    if (!ok) {
        progress_.Status = errorText_;
        RemoveWritten();
        // The report's return value no longer matters here; the run has already ended.
        if (report) report(progress_);
        return false;
    }
    done_ = true;
    progress_.Status = EngineText("engine", "完成");
    if (report) report(progress_);
    return true;
}

}  // namespace glyphary
