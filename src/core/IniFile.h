#pragma once
// Settings files in the classic ini form: "[Section]" lines open sections, "Key=Value" lines
// hold values. Sections and keys are found ignoring ASCII letter case and surrounding blanks
// (the first of duplicates wins). Everything the file held that is not changed (unknown
// sections and keys, comments, their order) is written back as it was; a new key goes to the
// end of its section, a new section to the end of the file. Values are 8-bit text taken as it is.
#include <string>
#include <string_view>
#include <vector>

#include "ByteReader.h"
#include "Text.h"

namespace glyphary {

class TIniFile {
public:
    // Reads the file when it exists; a missing or unreadable file starts empty.
    explicit TIniFile(std::string fileName);
    // Over text in memory; Save then needs a file name.
    static TIniFile FromData(ByteView text);

    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // Decimal, or hexadecimal after "0x" or "$"; anything else (or out of 32-bit range) gives the fallback.
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
    // An integer other than 0 is true.
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
    bool SectionExists(std::string_view section) const;
    // Number of key lines of the section (0 when it is missing).
    int KeyCount(std::string_view section) const;

    // Line breaks inside a value become spaces, so a value never adds lines to the file. A
    // section or key that could not be read back as written (empty, line breaks, "]" in a
    // section, "=" in a key, a key starting with "[" or ";") is refused.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInteger(std::string_view section, std::string_view key, int value);
    // Written as 1 or 0.
    bool WriteBool(std::string_view section, std::string_view key, bool value);

    // Writes the whole file atomically; false with the reason in LastError.
    bool Save();
    std::string Text() const;

    const std::string& FileName() const { return fileName_; }
    const std::string& LastError() const { return lastError_; }

private:
    struct Line {
        std::string text;  // as read, or as last written
        std::string key;   // trimmed key of a "key=value" line, empty otherwise
        std::string value;
    };
    struct Section {
        std::string name;    // empty for the lines before the first section
        std::string header;  // the "[name]" line as read
        std::vector<Line> lines;
    };

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    TIniFile() = default;
    void Parse(std::string_view text);
    std::size_t SectionIndex(std::string_view section) const;
    static std::size_t LineIndex(const Section& section, std::string_view key);
    const Line* FindLine(std::string_view section, std::string_view key) const;
    const Section* FindSection(std::string_view section) const;

    std::string fileName_;
    std::vector<Section> sections_;
    std::string lastError_;
};

}  // namespace glyphary
