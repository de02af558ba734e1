/*
 * Percent-encodes each byte outside A-Z, a-z, 0-9 and - _ . ~, taking the high nibble and then the
 * low. A space becomes %20 and '/' becomes %2F, so a name never adds a folder level.
 */
#include "output/HtmlText.h"

namespace glyphary {

std::string relativeLink(std::string_view fileName) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : fileName) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    // "." and ".." would name folders, not files.
    if (out == "." || out == "..") out = out == "." ? "%2E" : "%2E%2E";
    return out;
}

}  // namespace glyphary
