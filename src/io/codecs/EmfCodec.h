#pragma once
// Enhanced metafiles, played onto a picture: the common drawing records are rendered, the rest
// (text among them) are skipped.
#include <cstdint>
#include <string>

#include "io/codecs/CodecImage.h"

namespace glyphary::codecs {

// The most pixels a metafile is drawn on. A metafile becomes a picture to make icons from, not
// a print: a larger one is drawn smaller. Painting costs time per pixel, so this bounds the
// work a header can ask for as well as the memory.
constexpr std::uint64_t kMaxMetafilePixels = 1u << 22;  // 2048 x 2048

// The picture covers the header's bounds (its frame when the bounds are empty) in reference
// device pixels, scaled down to fit `maxPixels` (at most kMaxMetafilePixels) and the codec side
// limit; white, opaque, 24 bits.
// Rendered: lines, polylines, polygons and Béziers (32- and 16-bit points), rectangles, rounded
// rectangles, ellipses, arcs, chords and pies, paths, pens and brushes (solid and null, stock
// objects), bitmaps (stretched DIBs, blits and stretch-blits), world transforms, mapping modes
// with window and viewport, saved states and rectangular clipping. Playback stops quietly at a
// record that runs past the data.
bool readEmf(ByteView data, CodecImage& out, std::string& error);
// The same on a canvas of at most `maxPixels` (itself at most kMaxMetafilePixels).
bool readEmfOnCanvas(ByteView data, CodecImage& out, std::string& error, std::uint64_t maxPixels);

}  // namespace glyphary::codecs
