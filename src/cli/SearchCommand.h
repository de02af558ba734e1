#pragma once
#include <string>
#include <vector>

namespace glyphary::cli {

// `search KEYWORD [--depth 1,4,...] [--size 16,...,other] -o OUT.icl`: the catalogue's libraries.
int runSearch(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace glyphary::cli
