/*
 * Looks up one integer in an INI-style settings file by scanning it line by line. Section and key
 * names are matched ignoring case and surrounding blanks; a missing file simply yields the
 * default.
 */
#include "ExporterSettings.h"

#include <cctype>
#include <charconv>
#include <fstream>

namespace glyphary {

namespace {

bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

int ReadExporterSetting(const std::string& settingsFile, const char* section, const char* key, int defaultValue) {
    std::ifstream in(settingsFile);
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        std::string_view text = trimmed(line);
        if (!text.empty() && text.front() == '[') {
            auto close = text.find(']');
            // The name is what lies between '[' and the first ']'. A header without ']' turns
            // matching off until the next valid header.
            inSection = close != std::string_view::npos && sameText(trimmed(text.substr(1, close - 1)), section);
        } else if (inSection) {
            auto equals = text.find('=');
            if (equals == std::string_view::npos || !sameText(trimmed(text.substr(0, equals)), key)) continue;
            std::string_view value = trimmed(text.substr(equals + 1));
            int number = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            // The first matching key decides: '85' gives 85, but '85%' or an empty value gives the
            // default, and no later line is looked at.
            return ec == std::errc() && end == value.data() + value.size() ? number : defaultValue;
        }
    }
    return defaultValue;
}

}  // namespace glyphary
