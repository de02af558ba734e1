#pragma once
// Importers for image files: each page of a file (its main image and every sub-image) becomes
// one icon.
#include <memory>

#include "io/ISeeBitmap.h"
#include "io/IconImport.h"

namespace glyphary {

class TIconImport_Imagefile : public TIconImport {
public:
    explicit TIconImport_Imagefile(const TISeeImageIO& format);
    bool Import(TKvIconList& destination, const std::string& fileName, int& count) override;
    bool GetPage(const std::string& fileName, int& page, TBitmap* picture) override;

private:
    // The file is decoded once for all its pages.
    const TISeeBitmap* Load(const std::string& fileName);

    const TISeeImageIO& format_;
    std::string loadedName_;
    std::unique_ptr<TISeeBitmap> loaded_;
};

}  // namespace glyphary
