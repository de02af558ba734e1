#pragma once
// A small JSON writer for the command line's machine-readable output.
#include <string>
#include <string_view>

namespace glyphary::cli {

// `text` as a JSON string literal (quotes included); control characters are escaped.
std::string jsonString(std::string_view text);

}  // namespace glyphary::cli
