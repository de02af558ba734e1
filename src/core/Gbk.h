#pragma once
// Names inside icon libraries are GBK bytes. GB18030 is used for both directions: it reads
// every GBK byte sequence unchanged and encodes every Unicode character, so nothing is lost.
#include <cstddef>
#include <string>
#include <string_view>

namespace glyphary {

// Invalid sequences become U+FFFD.
std::string gbkToUtf8(std::string_view gbk);
// Invalid UTF-8 sequences become '?'.
std::string utf8ToGbk(std::string_view utf8);
// At most `limit` bytes, never splitting a double- or four-byte character.
std::string truncateGbk(std::string_view gbk, std::size_t limit);

}  // namespace glyphary

namespace glyphary {
// At most `limit` bytes of UTF-8 text, never splitting a character.
std::string truncateUtf8(std::string_view utf8, std::size_t limit);
}  // namespace glyphary
