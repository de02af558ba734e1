#pragma once
// Pictures between the engine and Qt: the engine's pixels shown, Qt's images handed in.
#include <QImage>

#include "core/Bitmap.h"

namespace glyphary {

// A copy of the pixels, premultiplied for fast drawing.
QImage ToQImage(const RgbaImage& image);
// A 32-bit bitmap of the image's pixels (alpha kept); an empty bitmap for a null image.
TBitmap BitmapFromQImage(const QImage& image);

}  // namespace glyphary
