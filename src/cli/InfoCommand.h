#pragma once
#include <string>
#include <vector>

namespace glyphary::cli {

// `info FILE... [--json]`: the icons and images of each file. Returns the exit status.
int runInfo(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace glyphary::cli
