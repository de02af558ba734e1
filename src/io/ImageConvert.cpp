/*
 * Converts one picture file into another format through TISeeBitmap. LoadPictureFile reads by the
 * loader the name picks, then retries with the loader matching the file's content.
 * ConvertImageFile first checks that the output format can be written at the requested depth, then
 * loads the picture and saves the main image and each sub-image in turn. Below 32 bits each page
 * is flattened on white, and if any save fails, every file already written is removed.
 */
#include "io/ImageConvert.h"

#include <unistd.h>

#include "core/EngineText.h"
#include "core/Icon.h"
#include "core/PathNames.h"
#include "io/ContentKind.h"
#include "io/ISeeBitmap.h"
#include "io/ImageExport.h"

namespace glyphary {

// A zero area counts as a failed read. "x." + kind gives FindLoader a name whose extension is the
// content kind, and the error returned stays the one from the name-based read.
bool LoadPictureFile(const std::string& input, TISeeBitmap& picture, std::string& error) {
    picture.LoadFromFile(input);
    if (picture.Width() * picture.Height() > 0) return true;
    error = picture.LastError();
    const std::string kind = FileContentKind(input);
    const TISeeImageIO* byContent = kind.empty() ? nullptr : TISeeBitmap::FindLoader("x." + kind);
    // Without a content loader, or when it is the same loader the name picked, a second read would
    // only repeat the first.
    if (!byContent || byContent == TISeeBitmap::FindLoader(input)) return false;
    picture.LoadFromFile(input, byContent);
    return picture.Width() * picture.Height() > 0;
}

bool ConvertImageFile(const std::string& input, const std::string& output, int bitCount,
                      std::vector<std::string>& written, std::string& error) {
    written.clear();
    const std::string extension = extensionOf(output);
    unsigned depths = 0;
    int defaultCode = 0;
    if (!TISeeBitmap::GetSaveDepths(extension, depths, defaultCode) || depths == 0) {
        error = EngineText("engine", "不支持保存这种格式");
        return false;
    }
    // Zero skips this check. Otherwise the bit count's depth code must be set in the mask, e.g. 32
    // gives code 6, which needs bit 1 << 6.
    if (bitCount != 0 && (depthCodeOfBitCount(bitCount) < 0 || !(depths & (1u << depthCodeOfBitCount(bitCount))))) {
        error = EngineText("engine", "不支持这种颜色深度");
        return false;
    }
    TISeeBitmap picture;
    if (!LoadPictureFile(input, picture, error)) return false;
    CreateDirectoryChain(folderOf(output));

    std::vector<const TBitmap*> pages{&picture};
    for (const TISeeSubImage& sub : picture.SubImages()) pages.push_back(&sub.Bitmap);
    // With several pages, "dir/a.png" gives dir/a_1.png, dir/a_2.png, and so on, numbered from 1.
    const std::string stem = folderOf(output) + nameWithoutExtension(output);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        TISeeBitmap page;
        page.Assign(*pages[i]);
        int pixelFormat = 24;
        if (bitCount != 0) {
            // The main picture uses the depth it was read at, while sub-images use their own
            // bitmap's depth.
            pixelFormat = bitCount;
        } else if (!ChooseSaveDepth(extension, i == 0 ? picture.BitCountLoaded() : pages[i]->BitCount(), pixelFormat,
                                    error)) {
            return false;
        }
        if (pixelFormat != 32) flattenOnWhite(page);
        page.SetPixelFormat(pixelFormat);
        const std::string name = pages.size() == 1 ? output : stem + "_" + std::to_string(i + 1) + "." + extension;
        if (!page.SaveToFile(extension, name)) {
            // Said with the file written, so that it is not taken for a fault of the picture read.
            error = FillText(EngineText("engine", "写入 %1 失败: %2"), {name, page.LastError()});
            // Removes the pages already saved, so a failed conversion leaves no partial set.
            for (const std::string& file : written) ::unlink(file.c_str());
            written.clear();
            return false;
        }
        written.push_back(name);
    }
    return true;
}

}  // namespace glyphary
