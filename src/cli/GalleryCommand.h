#pragma once
#include <string>
#include <vector>

namespace glyphary::cli {

// `gallery LIBRARY -d DIR [--format EXT] [--size WxH] [--cols N] [--rows N] [--title T] [--select LIST]`.
int runGallery(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace glyphary::cli
