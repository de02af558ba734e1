#pragma once
#include <string>
#include <vector>

namespace glyphary::cli {

// `export LIBRARY --format EXT -d DIR [--size WxH] [--select LIST] [--prefix P]`.
int runExport(const std::vector<std::string>& args, std::string& out, std::string& err);

// 1-based positions such as "1,4-6" as 0-based list positions, in the order given; false when
// the text is malformed or names a position outside 1..count.
bool parseSelection(const std::string& text, int count, std::vector<int>& positions);
// "WxH" with both sides 1..1024.
bool parseSize(const std::string& text, int& width, int& height);
// A whole decimal number and nothing else.
bool parseCount(const std::string& text, int& value);

}  // namespace glyphary::cli
