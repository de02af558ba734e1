/*
 * Holds the importer and exporter strategies and drives file imports through them. Initialize
 * registers the screen capture first, then the icon, application, library and old-library readers,
 * then one picture importer per readable image format. Exporters follow the same pattern with ICO,
 * ICL and the writable formats. ImportFile finds an importer by extension and falls back to one
 * chosen by the file's content. Before the content-based try, it removes the icons that a failed
 * name-based attempt appended. Dialog filters are built from the same importer list, so
 * registration order is also filter order.
 */
#include "io/IconIO.h"

#include <algorithm>
#include <new>

#include "core/EngineText.h"
#include "core/Gbk.h"
#include "core/IcoReader.h"
#include "core/Text.h"
#include "io/ContentKind.h"
#include "io/ImageExport.h"
#include "io/ImageImport.h"

namespace glyphary {

namespace {

// Compares an extension that may carry a leading dot with a stored one without it, ignoring case:
// ".ico" matches "ICO".
bool sameExtension(std::string_view a, std::string_view b) {
    if (!a.empty() && a.front() == '.') a.remove_prefix(1);
    return sameTextIgnoringCase(a, b);
}

}  // namespace

void TIconIO::Initialize(const std::string& settingsFile) {
    settingsFile_ = settingsFile;
    importers_.clear();
    exporters_.clear();
    // The raw pointer is taken before ownership moves into importers_, so ScreenCapture can reach
    // the importer while the list holds it.
    auto capture = std::make_unique<TIconImport_ScnCap>();
    screenCapture_ = capture.get();
    AddImporter(std::move(capture));
    AddImporter(std::make_unique<TIconImport_Icon>());
    AddImporter(std::make_unique<TIconImport_Apps>());
    AddImporter(std::make_unique<TIconImport_Icl>());
    AddImporter(std::make_unique<TIconImport_Ilb>());
    for (int i = 0; i < TISeeBitmap::FormatCount(); ++i) {
        const TISeeImageIO& format = TISeeBitmap::Formats(i);
        const std::string_view ext = format.Extension;
        // A format qualifies when it has its own codec or a GraphicsMagick name. ICO and CUR are
        // left to TIconImport_Icon, registered earlier, because FindImporter returns the first
        // match.
        if ((format.Load || format.MagickName) && ext != "ICO" && ext != "CUR")
            AddImporter(std::make_unique<TIconImport_Imagefile>(format));
    }
    AddExporter(std::make_unique<TIconExport_Icon>());
    AddExporter(std::make_unique<TIconExport_Icl>());
    for (int i = 0; i < TISeeBitmap::FormatCount(); ++i) {
        const TISeeImageIO& format = TISeeBitmap::Formats(i);
        const std::string_view ext = format.Extension;
        // Formats without a save function cannot be written; ICO and CUR are left to the ICO
        // exporter.
        if (!format.Save || ext == "ICO" || ext == "CUR") continue;
        // JPG, TIF and PBM get exporters that also receive the settings file; every other writable
        // format uses the generic image exporter.
        if (ext == "JPG")
            AddExporter(std::make_unique<TIconExport_Jpeg>(format, settingsFile));
        else if (ext == "TIF")
            AddExporter(std::make_unique<TIconExport_Tiff>(format, settingsFile));
        else if (ext == "PBM")
            AddExporter(std::make_unique<TIconExport_Pbm>(format, settingsFile));
        else
            AddExporter(std::make_unique<TIconExport_Imagefile>(format));
    }
}

void TIconIO::AddImporter(std::unique_ptr<TIconImport> importer) {
    // Each importer starts with the limit that matches the current keep-large setting, so
    // importers added later agree with SetKeepLargePictures.
    importer->SetPictureSideLimit(keepLargePictures_ ? TKvIcon::kLargePictureSide : TKvIcon::kPictureSide);
    importers_.push_back(std::move(importer));
}

void TIconIO::SetKeepLargePictures(bool keep) {
    keepLargePictures_ = keep;
    // Reaches every importer already registered; ones added afterwards get the limit in
    // AddImporter.
    for (auto& importer : importers_)
        importer->SetPictureSideLimit(keep ? TKvIcon::kLargePictureSide : TKvIcon::kPictureSide);
}
void TIconIO::AddExporter(std::unique_ptr<TIconExport> exporter) { exporters_.push_back(std::move(exporter)); }

TIconImport* TIconIO::FindImporter(std::string_view extension) {
    // A name without extension must not reach the screen capture, whose extension is empty.
    if (extension.empty() || extension == ".") return nullptr;
    // Order decides ties: the first importer claiming an extension wins, and its main extension is
    // checked before its extras.
    for (auto& importer : importers_) {
        if (sameExtension(extension, importer->Extension())) return importer.get();
        for (const std::string& extra : importer->ExtraExtensions())
            if (sameExtension(extension, extra)) return importer.get();
    }
    return nullptr;
}

TIconExport* TIconIO::FindExporter(std::string_view extension) {
    // Only the main extension counts for exporters; extra extensions are not consulted.
    for (auto& exporter : exporters_)
        if (sameExtension(extension, exporter->Extension())) return exporter.get();
    return nullptr;
}

bool TIconIO::ImportPages(TIconImport& importer, TKvIconList& destination, const std::string& fileName, int& count) {
    // The first call, with no bitmap, asks for the page count; each page is then fetched and
    // turned into one icon.
    int pages = 0;
    if (!importer.GetPage(fileName, pages, nullptr)) {
        lastError_ = importer.LastError();
        return false;
    }
    const std::string base = IconNameFromPath(fileName);
    for (int p = 0; p < pages; ++p) {
        TBitmap bitmap;
        // GetPage may overwrite page (the screen capture stores its capture type there), so a copy
        // is passed and the loop counter stays intact.
        int page = p;
        if (!importer.GetPage(fileName, page, &bitmap)) {
            lastError_ = importer.LastError();
            return false;
        }
        auto icon = std::make_unique<TKvIcon>();
        // The image side is held to the importer's limit, 128 or 256 depending on the keep-large
        // setting.
        if (!icon->AddImageFromBitmap(bitmap, false, 0, 0, false, 0, 0, importer.PictureSideLimit())) {
            lastError_ = icon->LastError();
            // Icons from earlier pages stay in destination on this return, and count still
            // includes them.
            return false;
        }
        // With kNumberedPages, a three-page file with base name X yields X_1, X_2 and X_3;
        // otherwise every page icon shares the base name.
        icon->SetName(importer.Flags() & TIconImport::kNumberedPages ? base + "_" + std::to_string(p + 1) : base);
        destination.Add(std::move(icon));
        ++count;
    }
    return true;
}

bool TIconIO::ImportFile(TKvIconList& destination, const std::string& fileName, int& count) {
    // Readers hold their work to the size of the file; should memory still run out, the file
    // fails and the program goes on.
    const int before = destination.Count();
    // On bad_alloc, the appended icons are deleted from the end back to the remembered count,
    // count is zeroed and an out-of-memory message naming the file is set.
    try {
        return ImportWith(destination, fileName, count);
    } catch (const std::bad_alloc&) {
        while (destination.Count() > before) destination.Delete(destination.Count() - 1);
        count = 0;
        lastError_ = FillText(EngineText("engine", "内存不足, 不能读取文件: %1"), {fileName});
        return false;
    }
}

bool TIconIO::ImportThrough(TIconImport& importer, TKvIconList& destination, const std::string& fileName, int& count) {
    // Page sources go through ImportPages, and direct importers fill the list themselves; an
    // importer with neither flag imports nothing and returns true.
    count = 0;
    if (importer.Flags() & TIconImport::kPageSource) return ImportPages(importer, destination, fileName, count);
    if ((importer.Flags() & TIconImport::kDirect) && !importer.Import(destination, fileName, count)) {
        lastError_ = importer.LastError();
        return false;
    }
    return true;
}

bool TIconIO::ImportWith(TKvIconList& destination, const std::string& fileName, int& count) {
    count = 0;
    // Cleared first, so ReadByContentAs speaks only for this file.
    readByContentAs_.clear();
    const int before = destination.Count();
    TIconImport* byName = FindImporter(extensionOf(fileName));
    if (byName && ImportThrough(*byName, destination, fileName, count)) return true;
    // A name that says nothing, or says the wrong thing: the first bytes may still tell.
    const std::string kind = FileContentKind(fileName);
    // The content kind is looked up like an extension; an empty kind means the bytes were not
    // recognised.
    TIconImport* byContent = kind.empty() ? nullptr : FindImporter(kind);
    // Content is tried only when it points at a different importer than the name did. Icons that a
    // failed name attempt left behind are removed first.
    if (byContent && byContent != byName) {
        // The name importer's error is saved so it can be restored if the content importer fails
        // too.
        const std::string nameError = lastError_;
        while (destination.Count() > before) destination.Delete(destination.Count() - 1);
        if (ImportThrough(*byContent, destination, fileName, count)) {
            readByContentAs_ = kind;
            return true;
        }
        // The name's importer speaks for the file when there was one.
        if (byName) lastError_ = nameError;
        return false;
    }
    // Reached when content offered no other importer: a name importer that failed keeps its own
    // error, otherwise the file is reported as unsupported.
    if (!byName) lastError_ = "Not support this file.";
    return false;
}

bool TIconIO::ImportFiles(TKvIconList& destination, const std::vector<std::string>& fileNames, int& total) {
    total = 0;
    // Because lastError_ is never cleared here, LastError afterwards holds the text of the most
    // recent failing file.
    for (const std::string& name : fileNames) {
        int count = 0;
        if (ImportFile(destination, name, count)) total += count;
    }
    return true;
}

void TIconIO::BuildFilter(int kind, const TIconImport* only, std::string& filter, std::string& allPatterns) const {
    std::vector<std::string> entries;
    allPatterns.clear();
    for (const auto& importer : importers_) {
        // Importers with an empty extension, such as the screen capture, are left out, as are all
        // but `only` when it is given.
        if (importer->Extension().empty() || (only && importer.get() != only)) continue;
        const bool pages = importer->Flags() & TIconImport::kPageSource;
        // Kind 1 keeps only page sources and kind 2 only the others; any other kind keeps all of
        // them.
        if ((kind == 1 && !pages) || (kind == 2 && pages)) continue;
        // The label lists patterns with commas and the match part with semicolons, so ICO with CUR
        // gives "图标 (*.ICO,*.CUR)|*.ICO;*.CUR".
        std::string display = "*." + importer->Extension(), patterns = display;
        for (const std::string& extra : importer->ExtraExtensions()) {
            display += ",*." + extra;
            patterns += ";*." + extra;
        }
        entries.push_back(importer->Description() + " (" + display + ")|" + patterns);
        allPatterns += (allPatterns.empty() ? "" : ";") + patterns;
    }
    filter.clear();
    for (const std::string& entry : entries) filter += (filter.empty() ? "" : "|") + entry;
    // A leading all-files entry combining every pattern is added only when there are two or more
    // entries.
    if (entries.size() >= 2) filter = "所有支持的文件|" + allPatterns + "|" + filter;
}

// Builds the filter and discards the combined patterns.
std::string TIconIO::GetFilter(int kind, const TIconImport* only) const {
    std::string filter, all;
    BuildFilter(kind, only, filter, all);
    return filter;
}

}  // namespace glyphary
