#include "GridModel.h"

#include <algorithm>

namespace glyphary {

void TKvImageList2::SetBackColor(TColor color) {
    backColor_ = color;
    const int r = ColorRed(color), g = ColorGreen(color), b = ColorBlue(color);
    const int sum = std::max({r, g, b}) + std::min({r, g, b});
    // Lightness in percent, (max + min) / 2 / 255 * 100, rounded; it is never exactly x.5.
    const int lightness = (sum * 100 + 255) / 510;
    textColor_ = lightness < 51 ? clWhite : clBlack;
}

TKvSize TKvImageList2::GetCellSize(int index) const {
    const TKvItemMetrics m = GetItemMetrics(index);
    return {m.cellWidth, m.cellHeight};
}

}  // namespace glyphary
