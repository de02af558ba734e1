/*
 * Derives a library's property figures from its icon list and path, and formats two of them as
 * captions. ComputeLibraryProperties walks every icon once, summing images and bytes and
 * collecting formats; the caption helpers only read its result.
 */
#include "LibraryProperties.h"

#include <algorithm>

#include "core/EngineText.h"
#include "core/IniFile.h"
#include "core/PathNames.h"

namespace glyphary {

TLibraryProperties ComputeLibraryProperties(const TKvIconList& icons, const std::string& path) {
    TLibraryProperties properties;
    // A blank or whitespace-only path counts as untitled: the name comes from the engine text and
    // the folder stays empty.
    const bool untitled = trimText(path).empty();
    properties.FileName = untitled ? EngineText("engine", "未命名") : nameOf(path);
    properties.Folder = untitled ? "" : folderOf(path);
    properties.IconCount = icons.Count();
    for (int i = 0; i < icons.Count(); ++i) {
        const TKvIcon& icon = icons.Items(i);
        properties.ImageCount += icon.ImageCount();
        // Size adds each name's byte length and every image block's size.
        properties.Size += static_cast<std::int64_t>(icon.Name().size());
        for (int j = 0; j < icon.ImageCount(); ++j) {
            properties.Size += icon.ImageSize(j);
            const ImageFormat format = icon.Format(j);
            // A linear search keeps each format once, in the order of its first image; icons with
            // formats A, B and then A, C give A, B, C.
            if (std::find(properties.Formats.begin(), properties.Formats.end(), format) == properties.Formats.end())
                properties.Formats.push_back(format);
        }
    }
    return properties;
}

std::string FormatGrouped(std::int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value), grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Grouping counts from the right: for the seven digits of 1234567 a comma goes before i =
        // 1 and i = 4, where 7 - i is 6 and 3.
        if (i && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return (value < 0 ? "-" : "") + grouped;
}

std::string FormatsCaption(const TLibraryProperties& properties) {
    return FillText(EngineText("engine", "图标格式 (%1)"), {std::to_string(properties.Formats.size())});
}

std::string SizeCaption(const TLibraryProperties& properties) {
    return FillText(EngineText("engine", "文件大小: %1 字节"), {FormatGrouped(properties.Size)});
}

}  // namespace glyphary
