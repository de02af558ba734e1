#pragma once
#include <string>
#include <vector>

namespace glyphary::cli {

// `list FILE`: icon names and formats, nothing computed beyond reading.
int runList(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace glyphary::cli
