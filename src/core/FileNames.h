#pragma once
// Small path and file helpers shared by the package importer and the catalogue.
#include <string>
#include <string_view>

#include "PathNames.h"

namespace glyphary {

// Whether an entry of `folder` is called `name`, ignoring ASCII letter case: two files whose
// names differ only in case would be one library to the catalogue. The entry `except` does not count.
bool existsIgnoringCase(const std::string& folder, const std::string& name, const std::string& except = "");
// Renames without ever replacing an existing file; false with the platform's text.
bool renameWithoutReplacing(const std::string& from, const std::string& to, std::string& error);

}  // namespace glyphary
