#pragma once
#include <string>
#include <vector>

namespace glyphary::cli {

// `catalogue list`, `catalogue add PATH... [--folder \A\B]`, `catalogue discover DIR [-r] [--folder \A\B]`.
int runCatalogue(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace glyphary::cli
