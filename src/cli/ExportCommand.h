#pragma once
#include <string>
#include <vector>

#include "core/IconList.h"

namespace glyphary::cli {

// `export LIBRARY --format EXT -d DIR [--size WxH] [--select LIST] [--prefix P]`.
int runExport(const std::vector<std::string>& args, std::string& out, std::string& err);

// 1-based positions such as "1,4-6" as 0-based list positions, in the order given; false when
// the text is malformed or names a position outside 1..count.
bool parseSelection(const std::string& text, int count, std::vector<int>& positions);
// Reads `library` and the positions `select` names (every icon when it is empty) for `command`.
// Otherwise the message is in `err` and the result is the exit status: 1 when the library could
// not be read, 2 for a bad selection; 0 on success.
int readSelectedIcons(const char* command, const std::string& library, const std::string& select, TKvIconList& icons,
                      std::vector<int>& positions, std::string& err);
// "WxH" with both sides 1..1024.
bool parseSize(const std::string& text, int& width, int& height);
// A whole decimal number and nothing else.
bool parseCount(const std::string& text, int& value);

}  // namespace glyphary::cli
