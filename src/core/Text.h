#pragma once
// Small text helpers for names, keys and paths compared as the files they come from do.
#include <string_view>

namespace glyphary {

// Equal ignoring ASCII letter case.
bool sameTextIgnoringCase(std::string_view a, std::string_view b);
// Without the characters up to ' ' (blanks and control characters) at both ends.
std::string_view trimText(std::string_view text);

}  // namespace glyphary
