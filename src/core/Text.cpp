/*
 * Byte-wise text helpers that treat only ASCII specially, so multi-byte characters pass through
 * unchanged.
 */
#include "Text.h"

#include <algorithm>

namespace glyphary {

bool sameTextIgnoringCase(std::string_view a, std::string_view b) {
    // Only A to Z are folded; every other byte, including those above 127, compares as it is.
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view trimText(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

std::string markupEscape(std::string_view text) {
    std::string out;
    // Reserves the input's size, the exact length when nothing needs escaping.
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace glyphary
