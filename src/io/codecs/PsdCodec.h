#pragma once
// Photoshop documents: only the merged picture stored after the layers is read, the one every
// writer includes for programs that do not composite layers themselves.
#include <string>

#include "io/codecs/CodecImage.h"

namespace glyphary::codecs {

// RGB, greyscale and indexed pictures at 8 bits per channel, raw or PackBits-coded; the channel
// after the colour channels, when there is one, is alpha. bitCount: 8 for greyscale and indexed,
// 24 for RGB, 32 with alpha.
bool readPsd(ByteView data, CodecImage& out, std::string& error);

}  // namespace glyphary::codecs
