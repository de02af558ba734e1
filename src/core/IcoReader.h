#pragma once
// Reading ICO and CUR files: one icon holding the file's images (cursor hot spots are dropped).
#include <string>

#include "IconList.h"

namespace glyphary {

// Appends at most one icon, named `name`, to `destination`; `added` is the number appended.
// A file with no acceptable image adds nothing and is not an error. False with "此文件不是图标文件."
// when the header or a directory entry is malformed or an image lies outside the file.
bool ReadIcoData(ByteView data, const std::string& name, TKvIconList& destination, int& added, std::string& error);
// The icon is named after the file, without folder and extension.
bool ReadIcoFile(const std::string& path, TKvIconList& destination, int& added, std::string& error);

// The file name without folder and extension, as GBK.
std::string IconNameFromPath(const std::string& path);

}  // namespace glyphary
