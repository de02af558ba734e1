#pragma once
#include <string>
#include <vector>

namespace glyphary::cli {

// `spl list PKG` and `spl import PKG [--only N,...]`.
int runSpl(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace glyphary::cli
