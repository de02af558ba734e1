#pragma once
// Saving that never destroys what was there: the bytes go to a fresh temporary file in the
// target's folder, are flushed, and only then renamed over the target.
#include <string>

#include "ByteReader.h"

namespace glyphary {

// False with the platform's text in `error`; the old target is then untouched and no
// temporary file is left behind.
bool writeFileAtomically(const std::string& path, ByteView bytes, std::string& error);

}  // namespace glyphary
