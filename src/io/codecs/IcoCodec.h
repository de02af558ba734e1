#pragma once
// ICO and CUR files as pictures, decoded by the icon engine so that every pixel keeps its full
// alpha (the bridge would reduce it to a mask).
#include <string>

#include "io/codecs/CodecImage.h"

namespace glyphary::codecs {

// One frame per image: the best image (largest, then deepest, first of equals; an image that
// does not decode gives way to the next best) first, then the others in file order.
bool readIco(ByteView data, CodecImage& out, std::string& error);
// A cursor is one picture: its best image only, or the first frame of an animated cursor
// stored under this name.
bool readCur(ByteView data, CodecImage& out, std::string& error);

// The best decodable image of an ICO or CUR file image, for formats that embed such files (animated
// cursors). False when the data holds no image that decodes.
bool decodeBestIconImage(ByteView iconFile, CodecFrame& frame);

}  // namespace glyphary::codecs
