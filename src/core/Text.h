#pragma once
// Small text helpers for names, keys and paths compared as the files they come from do.
#include <string>
#include <string_view>

namespace glyphary {

// Equal ignoring ASCII letter case.
bool sameTextIgnoringCase(std::string_view a, std::string_view b);
// Without the characters up to ' ' (blanks and control characters) at both ends.
std::string_view trimText(std::string_view text);
// '&', '<', '>', '"' and '\'' as entities, for text inside XML or HTML; other bytes unchanged,
// so GBK and UTF-8 text pass (their multi-byte characters never hold these bytes).
std::string markupEscape(std::string_view text);

}  // namespace glyphary
