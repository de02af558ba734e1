#pragma once
// The figures the properties of an open library show.
#include <cstdint>
#include <string>
#include <vector>

#include "core/IconList.h"

namespace glyphary {

struct TLibraryProperties {
    std::string FileName;  // "未命名" for an untitled library
    std::string Folder;    // with its trailing "/", or empty
    int IconCount = 0;
    std::int64_t ImageCount = 0;
    // Distinct image formats in order of first appearance.
    std::vector<ImageFormat> Formats;
    // The icon data: names and image blocks, not the size of the file on disk.
    std::int64_t Size = 0;
};

TLibraryProperties ComputeLibraryProperties(const TKvIconList& icons, const std::string& path);
// Digits in groups of three: 1234567 is "1,234,567".
std::string FormatGrouped(std::int64_t value);
// "图标格式 (N)".
std::string FormatsCaption(const TLibraryProperties& properties);
// "文件大小: N 字节".
std::string SizeCaption(const TLibraryProperties& properties);

}  // namespace glyphary
