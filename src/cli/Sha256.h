#pragma once
#include <string>

#include "core/ByteReader.h"

namespace glyphary::cli {

// Lower-case hex SHA-256 of `bytes`.
std::string sha256Hex(ByteView bytes);

}  // namespace glyphary::cli
