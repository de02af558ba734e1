/*
 * Reads a page saved as a MIME multipart archive into parts, each with a location, a bare media
 * type and a decoded body. LoadFromData reads the top headers, takes the boundary from the content
 * type, cuts the body at each delimiter line, and decodes each part by its transfer encoding. Find
 * then looks parts up by their exact location. decodeBase64 also serves data: addresses outside
 * this file.
 */
#include "acquire/WebArchive.h"

#include <cctype>
#include <cstdint>
#include <fstream>

#include "core/Text.h"

namespace glyphary {

namespace {

struct Header {
    std::string name;  // lower case
    std::string value;
};

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The header lines up to the first empty line, folded lines joined; `rest` is what follows.
std::vector<Header> readHeaders(std::string_view text, std::string_view& rest) {
    std::vector<Header> headers;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = end + 1;
        if (line.empty()) break;
        // A line starting with a space or tab continues the last header, joined with one space.
        // Before any header it is read as an ordinary line.
        if ((line.front() == ' ' || line.front() == '\t') && !headers.empty()) {
            headers.back().value += ' ';
            headers.back().value += trimText(line);
            continue;
        }
        const std::size_t colon = line.find(':');
        // A line without a colon is dropped. Names are stored in lower case so that headerValue
        // can look them up with lower-case literals.
        if (colon == std::string_view::npos) continue;
        headers.push_back({lower(trimText(line.substr(0, colon))), std::string(trimText(line.substr(colon + 1)))});
    }
    // rest is empty when no blank line ends the headers, so a part that has headers only has no
    // content.
    rest = pos < text.size() ? text.substr(pos) : std::string_view();
    return headers;
}

std::string headerValue(const std::vector<Header>& headers, std::string_view name) {
    for (const Header& h : headers)
        if (h.name == name) return h.value;
    return {};
}

// A parameter of a header value such as `multipart/related; boundary="x"`, quoted or not.
std::string parameter(std::string_view value, std::string_view name) {
    const std::string lowered = lower(value);
    std::size_t pos = 0;
    // The search runs on a lower-cased copy but reads from value. tolower keeps every byte in
    // place, so the offsets match and the boundary keeps its own case.
    while ((pos = lowered.find(name, pos)) != std::string::npos) {
        // A hit counts only at the start or after ";" or whitespace, so "xboundary=" is passed
        // over.
        const bool starts =
            pos == 0 || lowered[pos - 1] == ';' || std::isspace(static_cast<unsigned char>(lowered[pos - 1]));
        std::size_t at = pos + name.size();
        while (at < value.size() && value[at] == ' ') ++at;
        if (!starts || at >= value.size() || value[at] != '=') {
            pos += name.size();
            continue;
        }
        ++at;
        while (at < value.size() && value[at] == ' ') ++at;
        if (at < value.size() && value[at] == '"') {
            const std::size_t close = value.find('"', at + 1);
            // A quote with no closing quote runs to the end of the value.
            return std::string(value.substr(at + 1, close == std::string_view::npos ? close : close - at - 1));
        }
        const std::size_t end = value.find_first_of("; \t", at);
        return std::string(value.substr(at, end == std::string_view::npos ? end : end - at));
    }
    return {};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string decodeQuotedPrintable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n')) {  // a soft line break
            i += text[i + 1] == '\r' && i + 2 < text.size() && text[i + 2] == '\n' ? 2 : 1;
            continue;
        }
        const int high = i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
        // An "=" not followed by two hex digits is kept as a literal "=", and what follows is read
        // normally. "=3D" gives "=".
        if (low < 0) {
            out += '=';
            continue;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

}  // namespace

// Accepts both the "+/" and the "-_" alphabets, skips whitespace, and allows up to two closing
// "=". Each digit adds 6 bits, and a byte is taken whenever 8 are held: "TWE=" yields "M" after
// "TW" and "a" after "E", leaving 2 bits unused.
bool decodeBase64(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    unsigned value = 0;
    int bits = 0;
    int padding = 0;
    for (char c : text) {
        int digit;
        if (c >= 'A' && c <= 'Z')
            digit = c - 'A';
        else if (c >= 'a' && c <= 'z')
            digit = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            digit = c - '0' + 52;
        else if (c == '+' || c == '-')
            digit = 62;
        else if (c == '/' || c == '_')
            digit = 63;
        else if (c == '=') {
            ++padding;
            continue;
        } else if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        else
            return false;
        if (padding) return false;  // data after the padding
        // value is unsigned and only its low bits are read, so older bits shifted past its width
        // simply drop away.
        value = (value << 6) | static_cast<unsigned>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return padding <= 2;
}

bool TWebArchive::LoadFromFile(const std::string& fileName) {
    parts_.clear();
    // Opening at the end lets tellg give the size, so a file over kMaxBytes is refused before
    // anything is read.
    std::ifstream in(fileName, std::ios::binary | std::ios::ate);
    if (!in) {
        lastError_ = "Cannot open file: " + fileName;
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxBytes) {
        lastError_ = "Not support this file.";
        return false;
    }
    std::string data(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(data.data(), size)) {
        lastError_ = "Cannot open file: " + fileName;
        return false;
    }
    return LoadFromData(data);
}

bool TWebArchive::LoadFromData(std::string_view data) {
    // parts_ is emptied first, so a failure leaves no parts. A multipart file with no parts still
    // returns true.
    parts_.clear();
    lastError_.clear();
    std::string_view body;
    const std::vector<Header> top = readHeaders(data, body);
    const std::string boundary = parameter(headerValue(top, "content-type"), "boundary");
    if (lower(headerValue(top, "content-type")).rfind("multipart/", 0) != 0 || boundary.empty()) {
        lastError_ = "Not support this file.";
        return false;
    }
    // Every delimiter stands at the start of a line; the part before it ends with that line break.
    const std::string delimiter = "--" + boundary;
    // pos points at the first "--boundary" that stands at the very start of the body or just after
    // a newline. Text before it is skipped.
    std::size_t pos = body.rfind(delimiter, 0) == 0 ? 0 : body.find("\n" + delimiter);
    if (pos != 0 && pos != std::string_view::npos) ++pos;
    while (pos != std::string_view::npos) {
        std::size_t start = pos + delimiter.size();
        if (body.substr(start, 2) == "--") break;  // the closing delimiter
        const std::size_t lineEnd = body.find('\n', start);
        // The rest of the delimiter line is skipped. A delimiter on a last line with no newline
        // ends the parse.
        if (lineEnd == std::string_view::npos) break;
        start = lineEnd + 1;
        std::size_t next = body.find("\n" + delimiter, start);
        std::string_view part =
            body.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start);
        // The "\n" before the next delimiter is excluded and a "\r" before it is removed, so CRLF
        // archives give bodies without that line break.
        if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
        pos = next == std::string_view::npos ? next : next + 1;

        std::string_view content;
        const std::vector<Header> headers = readHeaders(part, content);
        TWebArchivePart out;
        out.Location = headerValue(headers, "content-location");
        std::string type = lower(headerValue(headers, "content-type"));
        // "Image/PNG; x=1" is stored as "image/png".
        out.ContentType = std::string(trimText(type.substr(0, type.find(';'))));
        const std::string encoding = lower(headerValue(headers, "content-transfer-encoding"));
        if (encoding == "base64") {
            // A part whose base64 does not decode is dropped. pos has already moved on, so the
            // following parts are still read.
            if (!decodeBase64(content, out.Body)) continue;
        } else if (encoding == "quoted-printable") {
            out.Body = decodeQuotedPrintable(content);
        } else {
            // Any other encoding, such as 7bit, 8bit or binary, keeps the content as it stands.
            out.Body = std::string(content);
        }
        parts_.push_back(std::move(out));
    }
    return true;
}

const TWebArchivePart* TWebArchive::Find(std::string_view location) const {
    for (const TWebArchivePart& part : parts_)
        if (!part.Location.empty() && part.Location == location) return &part;
    return nullptr;
}

}  // namespace glyphary
