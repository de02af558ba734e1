#pragma once
// The windows an X server shows, read straight from it.
#include <string>

#include "io/ScreenCapture.h"

namespace glyphary {

// Reads the tree of viewable windows under the root of the default screen of `display`
// (nullptr: $DISPLAY), with rectangles (borders included) relative to (originX, originY).
// False with the reason when the server cannot be reached.
bool ReadX11Windows(const char* display, int originX, int originY, TScreenWindow& root, std::string& error);

}  // namespace glyphary
