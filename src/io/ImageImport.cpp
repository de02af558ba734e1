/*
 * Imports picture files as icons through TISeeBitmap, always reading with this importer's own
 * format. Load keeps the decoded file by name, so the page-count call, the page calls and Import
 * decode it once. Page numbers 1 through n pick sub-images, and any other number picks the main
 * picture.
 */
#include "io/ImageImport.h"

#include "core/IcoReader.h"

namespace glyphary {

namespace {

int flagsFor(const TISeeImageIO& format) {
    // Every image format is a direct page source, and multi-image formats also number their pages.
    return TIconImport::kPageSource | TIconImport::kDirect | (format.MultiImage ? TIconImport::kNumberedPages : 0);
}

}  // namespace

TIconImport_Imagefile::TIconImport_Imagefile(const TISeeImageIO& format)
    : TIconImport(format.Extension, format.ExtraExtensions, format.Description, flagsFor(format)), format_(format) {}

const TISeeBitmap* TIconImport_Imagefile::Load(const std::string& fileName) {
    // The cache is matched by name only, so a file changed under the same name is not reread while
    // it is still loaded.
    if (!loaded_ || loadedName_ != fileName) {
        loaded_ = std::make_unique<TISeeBitmap>();
        // Read as this importer's format, which a file's content may have chosen over its name.
        loaded_->LoadFromFile(fileName, &format_);
        loadedName_ = fileName;
    }
    if (loaded_->Width() * loaded_->Height() == 0) {
        Fail(loaded_->LastError());
        loaded_.reset();  // a failed load is not kept: the file may be fixed and tried again
        return nullptr;
    }
    return loaded_.get();
}

bool TIconImport_Imagefile::GetPage(const std::string& fileName, int& page, TBitmap* picture) {
    const TISeeBitmap* image = Load(fileName);
    if (!image) return false;
    const auto& subImages = image->SubImages();
    if (!picture) {
        // A null picture asks for the page count: the main picture plus one per sub-image.
        page = 1 + static_cast<int>(subImages.size());
    } else if (page >= 1 && page <= static_cast<int>(subImages.size())) {
        *picture = subImages[static_cast<std::size_t>(page - 1)].Bitmap;
    } else {
        *picture = *image;
    }
    return true;
}

bool TIconImport_Imagefile::Import(TKvIconList& destination, const std::string& fileName, int& count) {
    count = 0;
    const TISeeBitmap* image = Load(fileName);
    if (!image) return false;
    std::vector<const TBitmap*> pages{image};
    for (const TISeeSubImage& sub : image->SubImages()) pages.push_back(&sub.Bitmap);
    for (const TBitmap* page : pages) {
        auto icon = std::make_unique<TKvIcon>();
        // Stops at the first page that fails, and icons already added stay in `destination`,
        // counted in `count`.
        if (!icon->AddImageFromBitmap(*page, false, 0, 0, false, 0, 0, PictureSideLimit()))
            return Fail(icon->LastError());
        // Every page gets the same name, taken from the path.
        icon->SetName(IconNameFromPath(fileName));
        destination.Add(std::move(icon));
        ++count;
    }
    return true;
}

}  // namespace glyphary
