#pragma once
// SoftImage PIC pictures: a big-endian header and, per row, one run-length coded block per
// channel packet (red, green, blue and alpha grouped as the packets say).
#include <string>
#include <vector>

#include "io/codecs/CodecImage.h"

namespace glyphary::codecs {

// 8 bits per channel, uncompressed, pure or mixed run-length packets; a picture with an alpha
// packet reads as 32 bits, any other as 24.
bool readPic(ByteView data, CodecImage& out, std::string& error);
// Writes 24 bits (bitCount 24) in one mixed run-length packet of red, green and blue.
bool writePic(const RgbaImage& image, int bitCount, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace glyphary::codecs
