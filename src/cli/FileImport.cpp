/*
 * Picks a reader by the file's lower-cased extension. Only "ico" and "cur" are handled, through
 * ReadIcoFile, and any other extension gets a fixed error message.
 */
#include "FileImport.h"

#include <algorithm>

#include "core/IcoReader.h"

namespace glyphary::cli {

namespace {

// Uses the text after the last dot only if that dot comes after the last "/". So "a.ICO" gives
// "ico", while "dir.v/file" and "file" give "".
std::string lowerExtension(const std::string& path) {
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

}  // namespace

bool importFile(const std::string& path, TKvIconList& destination, std::string& error) {
    const std::string ext = lowerExtension(path);
    int added = 0;
    // The number of icons the reader added is discarded.
    if (ext == "ico" || ext == "cur") return ReadIcoFile(path, destination, added, error);
    error = "Not support this file.";
    return false;
}

}  // namespace glyphary::cli
