#pragma once
// The pictures of a web page as local files: for each picture element, the bytes the browser
// loaded for it (from the page saved as an archive, or from a data: address), written once
// per address into a private folder.
#include <string>
#include <vector>

#include "acquire/WebArchive.h"

namespace glyphary {

// One picture element of the page.
struct TPageImage {
    std::string Src;         // its "src" as the browser resolves it
    std::string CurrentSrc;  // the address it shows, which differs where a <picture> chose one
};

struct TPagePicture {
    std::string File;  // the local copy
    std::string Name;  // its file name without folder and extension
};

// In page order, each address once; elements whose bytes the browser does not hold are left
// out, as are files that cannot be written. `folder` must be private to the caller.
std::vector<TPagePicture> SavePagePictures(const std::vector<TPageImage>& images, const TWebArchive& archive,
                                           const std::string& folder);

// The file name a picture gets: the address's last path segment made safe (never a path, never
// hidden), with the extension its content type gives; "image" when nothing is left.
std::string PictureFileName(const std::string& url, const std::string& contentType);

}  // namespace glyphary
