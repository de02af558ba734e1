#pragma once
// Small path and file helpers shared by the package importer and the catalogue.
#include <string>
#include <string_view>

namespace glyphary {

// The folder part of a path, with its trailing "/" ("" when there is none).
std::string folderOf(std::string_view path);
// The last component of a path.
std::string nameOf(std::string_view path);
// The last component without its extension.
std::string nameWithoutExtension(std::string_view path);
// Whether an entry of `folder` is called `name`, ignoring ASCII letter case: two files whose
// names differ only in case would be one library to the catalogue. The entry `except` does not count.
bool existsIgnoringCase(const std::string& folder, const std::string& name, const std::string& except = "");
// Renames without ever replacing an existing file; false with the platform's text.
bool renameWithoutReplacing(const std::string& from, const std::string& to, std::string& error);

}  // namespace glyphary
