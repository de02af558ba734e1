#pragma once
// Saving that never destroys what was there: the bytes go to a fresh temporary file in the
// target's folder, are flushed, and only then renamed over the target.
#include <string>

#include "ByteReader.h"

namespace glyphary {

// False with the platform's text in `error`; the old target is then untouched and no
// temporary file is left behind.
// A new file gets `newFileMode` less the umask; a replaced one keeps its mode.
bool writeFileAtomically(const std::string& path, ByteView bytes, std::string& error, unsigned newFileMode = 0666);
// The same for a copy of the file `from`, read a piece at a time.
bool copyFileAtomically(const std::string& from, const std::string& to, std::string& error);
// Like mkstemp, but the new file gets `mode` less the umask, as files made the usual way do,
// rather than 0600. The name's last six characters, "XXXXXX", become a free random name.
// The open descriptor, or -1 with errno set.
int createUniqueFile(std::string& name, unsigned mode);

}  // namespace glyphary
