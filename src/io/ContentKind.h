#pragma once
// What a file holds, told by its first bytes, for files whose name does not say it.
#include <string>

#include "core/ByteReader.h"

namespace glyphary {

// The bytes ContentKind looks at.
constexpr std::size_t kContentHeadSize = 64;

// The extension of the importer for what `head` (the file's first bytes) starts with: "ICO",
// "CUR", "ANI", "EXE" (programs, libraries and icon libraries), "ILB", or an image format of the
// codec table (SVG and SVGZ among them); "" when the bytes name nothing we read.
std::string ContentKind(ByteView head);

// ContentKind of a file's first bytes; "" when it cannot be read.
std::string FileContentKind(const std::string& fileName);

}  // namespace glyphary
