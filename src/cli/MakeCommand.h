#pragma once
#include <string>
#include <vector>

namespace glyphary::cli {

// `make OUT.ico --from PICTURE... [--sizes LIST] [--depth 32|8|4]`.
int runMake(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace glyphary::cli
