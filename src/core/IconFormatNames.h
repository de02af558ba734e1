#pragma once
// Names of bit counts and image formats, for file names and for display.
#include <string>

#include "RgbaImage.h"

namespace glyphary {

// "Mono", "16", "256", "15b", "16b", "24b", "XP", otherwise "Unknown".
const char* BitCountName(int bitCount);
// "单色", "16色", "256色", "15位色", "16位色", "真彩色(24位)", "XP色(32位)", otherwise "未知色", in the
// interface's language.
std::string BitCountCaption(int bitCount);
// "WxH, caption".
std::string FormatCaption(const ImageFormat& format);

}  // namespace glyphary
