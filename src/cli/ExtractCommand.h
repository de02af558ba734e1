#pragma once
#include <string>
#include <vector>

namespace glyphary::cli {

// `extract INPUT... -o OUT`: every input's icons into one library (OUT ending in .icl) or one
// ICO file per icon in the folder OUT.
int runExtract(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace glyphary::cli
