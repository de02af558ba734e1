#pragma once
// Reading and writing image formats through the GraphicsMagick module, loaded on first use
// from the program's own folder.
#include <string>
#include <vector>

#include "io/codecs/CodecImage.h"

namespace glyphary {

// Where a companion of the programs (a module, a helper program) named `name` sits.
std::string CompanionPath(const std::string& name);

struct MagickWriteOptions {
    int bitCount = 24;  // 1, 4, 8, 24 or 32
    bool grey = false;  // 8 bits as grey levels
    int quality = 75;
    bool jpegCompression = false;
};

// `format` is GraphicsMagick's name for it ("GIF", "SUN", ...). On failure `code` is one of
// the bridge's error codes and `error` the library's text.
bool magickRead(ByteView data, const char* format, codecs::CodecImage& out, int& code, std::string& error);
bool magickWrite(const RgbaImage& image, const char* format, const MagickWriteOptions& options,
                 std::vector<std::uint8_t>& out, int& code, std::string& error);

}  // namespace glyphary
