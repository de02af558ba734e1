/*
 * Lists the writable image formats, maps depth codes to pixel formats and builds target names.
 * SaveSnapshot checks the format, size and picture in that order, stretches the picture, reduces
 * its depth, creates the missing folders and saves it.
 */
#include "output/Snapshot.h"

#include "core/EngineText.h"
#include "core/Icon.h"
#include "core/PathNames.h"
#include "core/Text.h"
#include "io/ISeeBitmap.h"

namespace glyphary {

// Positions in this list differ from codec-table positions whenever a read-only format comes
// first.
std::vector<const TISeeImageIO*> WritableImageFormats() {
    std::vector<const TISeeImageIO*> formats;
    for (int i = 0; i < TISeeBitmap::FormatCount(); ++i)
        if (TISeeBitmap::Formats(i).Save) formats.push_back(&TISeeBitmap::Formats(i));
    return formats;
}

// The extension is trimmed and compared without case; the first matching format wins.
int IndexOfExtension(const std::vector<const TISeeImageIO*>& formats, std::string_view extension) {
    extension = trimText(extension);
    for (std::size_t i = 0; i < formats.size(); ++i)
        if (sameTextIgnoringCase(formats[i]->Extension, extension)) return static_cast<int>(i);
    return -1;
}

int PixelFormatOfDepthCode(int code) {
    switch (code) {
        case 0: return 1;
        case 2: return 4;
        case 3: return 8;
        case 4: return 16;
        default: return 24;
    }
}

// With extensionOf giving "gyl", "dir/lib.gyl" and " png " become "dir/lib.png"; "dir/lib" becomes
// "dir/lib.png" too.
std::string WithExtension(std::string_view path, std::string_view extension) {
    extension = trimText(extension);
    if (extension.empty()) return std::string(path);
    const std::string folder = folderOf(path);
    std::string name = nameOf(path);
    const std::string old = extensionOf(name);
    if (!old.empty()) name.resize(name.size() - old.size() - 1);
    return folder + name + "." + std::string(extension);
}

std::string SnapshotTarget(std::string_view folder, std::string_view libraryPath, std::string_view extension) {
    std::string target(folder);
    // Adds the separator so the library's name joins the folder; an empty folder leaves the name
    // relative.
    if (!target.empty() && target.back() != '/') target += '/';
    return WithExtension(target + nameOf(libraryPath), extension);
}

bool SaveSnapshot(const TBitmap& picture, int width, int height, std::string_view extension, const std::string& target,
                  std::string& error) {
    unsigned depths = 0;
    int depthCode = 0;
    // A format the codecs only read cannot take a picture either.
    if (!TISeeBitmap::GetSaveDepths(extension, depths, depthCode) || depths == 0) {
        error = EngineText("engine", "不支持保存为这种格式");
        return false;
    }
    // Both sides must lie within 8..4096; nothing is created or written until all three checks
    // pass.
    if (width < kSnapshotMinSide || height < kSnapshotMinSide || width > kSnapshotMaxSide ||
        height > kSnapshotMaxSide) {
        error = EngineText("engine", "无效的图像大小");
        return false;
    }
    if (picture.Width() == 0 || picture.Height() == 0) {
        error = EngineText("engine", "没有可以保存的图像");
        return false;
    }
    TISeeBitmap bitmap;
    bitmap.Assign(TBitmap(width, height, 32));
    bitmap.DrawImage(picture.Pixels(), {0, 0, width, height});
    bitmap.SetPixelFormat(PixelFormatOfDepthCode(depthCode));
    // Folders are made only once the picture is ready to save.
    CreateDirectoryChain(folderOf(target));
    if (!bitmap.SaveToFile(extension, target)) {
        error = bitmap.LastError();
        return false;
    }
    return true;
}

}  // namespace glyphary
