/*
 * Converts between GBK bytes and UTF-8 through iconv, with GB18030 standing for GBK, and cuts text
 * in either encoding to a byte limit without splitting a character.
 */
#include "Gbk.h"

#include <iconv.h>

#include <cerrno>

namespace glyphary {

namespace {

// Converts with iconv, replacing what cannot be read by `replacement` and skipping one byte.
std::string convert(const char* to, const char* from, std::string_view in, std::string_view replacement) {
    std::string out;
    if (in.empty()) return out;
    iconv_t cd = iconv_open(to, from);
    // When iconv cannot convert between the two encodings, the input comes back unchanged.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    out.reserve(in.size() * 3 / 2 + 4);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buffer[256];
    while (srcLeft > 0) {
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        if (r == static_cast<std::size_t>(-1)) {
            // E2BIG only means the buffer is full; its output is already appended, so the loop
            // resumes where iconv stopped.
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (truncated sequence at the end): step over one byte.
            out.append(replacement);
            ++src;
            --srcLeft;
        }
    }
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    // A null input flushes any pending shift state into the buffer.
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    iconv_close(cd);
    return out;
}

bool isAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

std::string gbkToUtf8(std::string_view gbk) {
    // ASCII bytes mean the same in both encodings, so iconv is skipped for them.
    if (isAscii(gbk)) return std::string(gbk);
    return convert("UTF-8", "GB18030", gbk, "\xEF\xBF\xBD");
}

std::string utf8ToGbk(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);
    return convert("GB18030", "UTF-8", utf8, "?");
}

std::string truncateGbk(std::string_view gbk, std::size_t limit) {
    std::size_t i = 0;
    while (i < gbk.size()) {
        auto c = static_cast<unsigned char>(gbk[i]);
        std::size_t len = 1;
        if (c >= 0x81 && c <= 0xFE && i + 1 < gbk.size()) {
            auto second = static_cast<unsigned char>(gbk[i + 1]);
            // A lead byte followed by a digit starts a four-byte sequence, and any other second
            // byte a two-byte one. A lead byte that is the last byte counts as one.
            len = (second >= 0x30 && second <= 0x39) ? 4 : 2;
        }
        if (i + len > limit) break;
        i += len;
    }
    // std::min covers a four-byte length counted past the end: for 0x81 0x30 alone with a large
    // limit, i becomes 4 while the size is 2.
    return std::string(gbk.substr(0, std::min(i, gbk.size())));
}

}  // namespace glyphary

namespace glyphary {

std::string truncateUtf8(std::string_view utf8, std::size_t limit) {
    if (utf8.size() <= limit) return std::string(utf8);
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    return std::string(utf8.substr(0, end));
}

}  // namespace glyphary
