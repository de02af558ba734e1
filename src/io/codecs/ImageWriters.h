#pragma once
// Writers whose every depth we produce ourselves: BMP (a DIB behind a file header; plain BMP
// files are read back the same way, exactly at every depth), PNG
// (through libpng, so palette depths of 1, 2, 4 and 8 bits come out exactly as asked) and
// PBM/PGM/PPM in their plain (text) and raw forms.
#include <string>
#include <vector>

#include "io/codecs/CodecImage.h"

namespace glyphary::codecs {

// Uncompressed BMP and DIB files at every depth (bit fields included); false for the rest
// (compressed or OS/2 files), which the caller hands on to a fuller reader.
bool readPlainBmp(ByteView data, CodecImage& out);
// bitCount 1, 4, 8, 16 (5-5-5), 24 or 32.
bool writeBmp(const RgbaImage& image, int bitCount, std::vector<std::uint8_t>& out, std::string& error);
// bitCount 1, 2, 4, 8 (palette), 24 (RGB) or 32 (RGBA).
bool writePng(const RgbaImage& image, int bitCount, std::vector<std::uint8_t>& out, std::string& error);
// bitCount 1 → PBM, 8 → PGM, otherwise PPM; `plain` writes the text forms P1/P2/P3.
bool writePnm(const RgbaImage& image, int bitCount, bool plain, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace glyphary::codecs
