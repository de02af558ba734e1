/*
 * Keeps an ini file as a list of sections, each holding lines that store the raw text together
 * with the parsed key and value. Because of this, Text can rebuild the file line by line, and
 * every line that was not written comes out as it was read. Parse builds this form. Reads go
 * through SectionIndex and LineIndex, which compare trimmed names ignoring case and return the
 * first match. Writes rewrite one line's text or insert a new line. Section 0 is an unnamed
 * section for the lines before any header and is never matched by name, and Save writes the result
 * of Text atomically.
 */
#include "IniFile.h"

#include <algorithm>
#include <charconv>

#include "AtomicFile.h"
#include "EngineText.h"
#include "FileBytes.h"

namespace glyphary {

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {
    std::string error;
    // The read error is dropped: an unreadable file gives an empty view, and so only the empty
    // section 0.
    auto bytes = FileBytes::Read(fileName_, error);
    ByteView data = bytes ? bytes->bytes() : ByteView{};
    Parse({reinterpret_cast<const char*>(data.data()), data.size()});
}

TIniFile TIniFile::FromData(ByteView text) {
    TIniFile ini;
    ini.Parse({reinterpret_cast<const char*>(text.data()), text.size()});
    return ini;
}

void TIniFile::Parse(std::string_view text) {
    // Section 0 exists even for empty text, so sections_.back() is always valid below.
    sections_.assign(1, Section{});
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // A text that ends in a newline gives no extra empty line, so Text, which ends every line
        // with one, gives the same text back.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        while (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::string_view trimmed = trimText(raw);
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
            // For example, "[ Main ]" is found as "Main", while its header line is kept exactly as
            // read.
            sections_.push_back({std::string(trimText(trimmed.substr(1, trimmed.size() - 2))), std::string(raw), {}});
            continue;
        }
        Line line{std::string(raw), {}, {}};
        std::size_t equals = trimmed.find('=');
        // A line starting with ";" stays a comment even when it holds "=". A line such as "=x"
        // gets an empty key and is never found or counted.
        if (equals != std::string_view::npos && trimmed.front() != ';') {
            line.key = trimText(trimmed.substr(0, equals));
            line.value = trimText(trimmed.substr(equals + 1));
        }
        sections_.back().lines.push_back(std::move(line));
    }
}

std::size_t TIniFile::SectionIndex(std::string_view section) const {
    section = trimText(section);
    // The search starts at 1, so the unnamed leading section is never returned, not even for an
    // empty name.
    for (std::size_t i = 1; i < sections_.size(); ++i)
        if (sameTextIgnoringCase(sections_[i].name, section)) return i;
    return kNone;
}

std::size_t TIniFile::LineIndex(const Section& section, std::string_view key) {
    key = trimText(key);
    for (std::size_t i = 0; i < section.lines.size(); ++i)
        if (!section.lines[i].key.empty() && sameTextIgnoringCase(section.lines[i].key, key)) return i;
    return kNone;
}

const TIniFile::Section* TIniFile::FindSection(std::string_view section) const {
    std::size_t index = SectionIndex(section);
    return index == kNone ? nullptr : &sections_[index];
}

const TIniFile::Line* TIniFile::FindLine(std::string_view section, std::string_view key) const {
    const Section* found = FindSection(section);
    if (!found) return nullptr;
    std::size_t index = LineIndex(*found, key);
    return index == kNone ? nullptr : &found->lines[index];
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
    const Line* line = FindLine(section, key);
    return std::string(line ? std::string_view(line->value) : fallback);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
    const Line* line = FindLine(section, key);
    if (!line) return fallback;
    std::string_view text = line->value;
    bool negative = !text.empty() && text.front() == '-';
    if (negative || (!text.empty() && text.front() == '+')) text.remove_prefix(1);
    int base = 10;
    // For example, "-0x10" gives -16 and "$FF" gives 255.
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    } else if (text.starts_with("$")) {
        text.remove_prefix(1);
        base = 16;
    }
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // A text left empty after its prefixes, such as "0x", and trailing characters, such as "12ab",
    // both give the fallback.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return fallback;
    if (negative) value = -value;
    // Hexadecimal texts name bit patterns: 0xFFFFFFFF is -1.
    if (base == 16 && !negative && value > 0x7FFFFFFF && value <= 0xFFFFFFFFLL) value -= 0x100000000LL;
    // The decimal text "3000000000" is out of range and gives the fallback, while "0x80000000"
    // became -2147483648 above.
    if (value < INT32_MIN || value > INT32_MAX) return fallback;
    return static_cast<int>(value);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    // A missing or unparsable value returns the fallback as 1 or 0, so it comes back unchanged;
    // "2" reads as true and "yes" gives the fallback.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

int TIniFile::KeyCount(std::string_view section) const {
    const Section* found = FindSection(section);
    if (!found) return 0;
    return static_cast<int>(
        std::count_if(found->lines.begin(), found->lines.end(), [](const Line& line) { return !line.key.empty(); }));
}

bool TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    auto hasAny = [](std::string_view text, std::string_view chars) { return text.find_first_of(chars) != text.npos; };
    section = trimText(section);
    key = trimText(key);
    if (section.empty() || key.empty() || hasAny(section, "\r\n]") || hasAny(key, "\r\n=") || key.front() == '[' ||
        key.front() == ';')
        return false;
    // The value is trimmed because reads trim values anyway, so what is written is what is read
    // back.
    std::string clean(trimText(value));
    std::replace_if(
        clean.begin(), clean.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');

    std::size_t sectionIndex = SectionIndex(section);
    if (sectionIndex == kNone) {
        sectionIndex = sections_.size();
        // A new section is appended to the file with a header built from the trimmed name.
        sections_.push_back({std::string(section), "[" + std::string(section) + "]", {}});
    }
    Section& target = sections_[sectionIndex];
    std::size_t lineIndex = LineIndex(target, key);
    if (lineIndex == kNone) {
        // After the section's last non-blank line, so blank lines that end it stay at its end.
        auto last = std::find_if(target.lines.rbegin(), target.lines.rend(),
                                 [](const Line& l) { return !trimText(l.text).empty(); });
        // For lines [a, b, "", ""], last points at b and the difference is 2, so the new line goes
        // between b and the blanks. When no line is non-blank it is 0, and the new line goes
        // first.
        lineIndex = static_cast<std::size_t>(target.lines.rend() - last);
        target.lines.insert(target.lines.begin() + static_cast<std::ptrdiff_t>(lineIndex),
                            Line{{}, std::string(key), {}});
    }
    Line& line = target.lines[lineIndex];
    line.value = clean;
    // The line is rebuilt as key=value with the key as first stored, so the spacing the line had
    // when read is lost.
    line.text = line.key + "=" + clean;
    return true;
}

bool TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

std::string TIniFile::Text() const {
    std::string text;
    for (const Section& section : sections_) {
        // Section 0 has no header line of its own.
        if (&section != &sections_.front()) text += section.header + "\n";
        for (const Line& line : section.lines) text += line.text + "\n";
    }
    return text;
}

bool TIniFile::Save() {
    // Objects made by FromData have no file name.
    if (fileName_.empty()) {
        lastError_ = EngineText("engine", "文件名没有指定");
        return false;
    }
    std::string text = Text();
    return writeFileAtomically(fileName_, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                               lastError_);
}

}  // namespace glyphary
