#pragma once
// Image blocks stored as PNG (the large images of modern icons), through libpng.
#include <string>
#include <vector>

#include "ByteReader.h"
#include "RgbaImage.h"

namespace glyphary {

bool hasPngSignature(ByteView data);
// Reads and checks the PNG header: width, height and bits per pixel (bit depth x channels).
bool readPngFormat(ByteView data, ImageFormat& format, std::string& error);
bool decodePng(ByteView data, RgbaImage& out, std::string& error);
bool encodePng(const RgbaImage& image, std::vector<std::uint8_t>& out, std::string& error);
// The same with less effort spent on compression: about twice as fast for a few per cent more.
bool encodePngFaster(const RgbaImage& image, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace glyphary
