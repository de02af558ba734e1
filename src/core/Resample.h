#pragma once
#include "RgbaImage.h"

namespace glyphary {

// Scales to width x height. Reductions use Catmull-Rom (keeps icon outlines sharp), whole-number
// enlargements repeat pixels (keeps pixel art crisp), other enlargements use Mitchell. Filtering
// is done in linear light with alpha weighting, so transparent edges do not darken.
RgbaImage resampleRgba(const RgbaImage& source, int width, int height);

}  // namespace glyphary
