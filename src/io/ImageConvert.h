#pragma once
// One picture file into another format through the image bridge: every readable format to
// every writable one, the pages of a multi-image file as numbered files.
#include <string>
#include <vector>

namespace glyphary {

class TISeeBitmap;

// Reads a picture by its name's format, else by what its first bytes are; false with the
// name's error when neither reads it.
bool LoadPictureFile(const std::string& input, TISeeBitmap& picture, std::string& error);

// Reads `input` (by its name, else by its first bytes) and writes it in the format of
// `output`'s extension; a file of several pages gives OUTPUT's stem + "_1", "_2", ... . The
// depth in bits (1, 4, 8, 16, 24 or 32) must be one the format writes; 0 keeps the picture's
// depth where the format takes it, else the format's default. The files written are listed in
// `written`; on failure none is left and `error` says why.
bool ConvertImageFile(const std::string& input, const std::string& output, int bitCount,
                      std::vector<std::string>& written, std::string& error);

}  // namespace glyphary
