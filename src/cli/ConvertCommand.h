#pragma once
#include <string>
#include <vector>

namespace glyphary::cli {

// `convert IN OUT [--depth N]`.
int runConvert(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace glyphary::cli
