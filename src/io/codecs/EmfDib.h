#pragma once
// The device-independent bitmaps metafile records carry: a header (with its colour table) and
// the pixel bits, each at its own place in the record.
#include <optional>

#include "core/ByteReader.h"
#include "core/RgbaImage.h"

namespace glyphary::codecs {

// Uncompressed (or bit-field) bitmaps of 1, 4, 8, 16, 24 or 32 bits, bottom-up or top-down,
// as opaque pixels, top row first. Nothing when the header is not one of these or the bits
// are short.
std::optional<RgbaImage> decodeRecordDib(ByteView info, ByteView bits);

}  // namespace glyphary::codecs
