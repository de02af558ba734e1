#pragma once
// Links in the pages we write: file names come from library names and users.
#include <string>
#include <string_view>

namespace glyphary {

// A file name as a relative link: every byte outside the unreserved ASCII set percent-encoded,
// so the link can neither leave the page's folder nor start a scheme.
std::string relativeLink(std::string_view fileName);

}  // namespace glyphary
