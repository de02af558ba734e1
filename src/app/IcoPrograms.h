#pragma once
// The programs the desktop offers for .ico images, as GIO knows them.
#include "library/ShellEdit.h"

namespace glyphary {

// The default program for .ico images and the others registered for them, each once. Empty
// when the desktop knows none.
TIcoFileType ReadIcoFileType();

}  // namespace glyphary
