/*
 * Builds the lower-case, ";"-terminated mask lists of the filter entries and tests a file's
 * extension against one by searching for "*.ext;".
 */
#include "acquire/FileFilter.h"

#include "core/PathNames.h"
#include "core/Text.h"
#include "io/IconIO.h"

namespace glyphary {

namespace {

// Only ASCII letters are lowered; other bytes, such as those of UTF-8 names, pass unchanged.
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

// Only the pattern list from BuildFilter is kept; the filter text is dropped.
std::string allPatterns(const TIconIO& io, int kind) {
    std::string filter, patterns;
    io.BuildFilter(kind, nullptr, filter, patterns);
    return patterns;
}

}  // namespace

std::string FilterForEntry(int index, const TIconIO& io) {
    std::string masks;
    switch (index) {
        case 0: masks = allPatterns(io, 0); break;
        case 1: masks = "*.ico;*.cur;*.ani"; break;
        case 2: masks = "*.icl"; break;
        case 3: masks = "*.dll;*.exe;*.cpl;*.ocx"; break;
        case 4: masks = allPatterns(io, 1); break;
        default: break;
    }
    return NormalizeFilter(masks + ";");
}

std::string NormalizeFilter(std::string_view masks) { return lowerAscii(trimText(masks)); }

bool FilterAccepts(std::string_view filter, std::string_view fileName) {
    const std::string extension = extensionOf(fileName);
    // A name whose extension is blank is refused before any search.
    if (trimText(extension).empty()) return false;
    // Every list ends in ";", so "*.ext;" can only be one whole mask of it.
    return filter.find("*." + lowerAscii(extension) + ";") != std::string_view::npos;
}

}  // namespace glyphary
