/*
 * Builds single-colour test icons, each holding one 32-bit icon image, and fills lists with them
 * using colours spread by index.
 */
#include "SolidIcons.h"

#include <memory>
#include <string>

#include "core/Dib.h"

namespace testsupport {

using namespace glyphary;

TKvIcon solidIcon(int size, QColor colour, const char* name) {
    RgbaImage image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = image.at(x, y);
            p[0] = static_cast<std::uint8_t>(colour.red());
            p[1] = static_cast<std::uint8_t>(colour.green());
            p[2] = static_cast<std::uint8_t>(colour.blue());
            p[3] = 255;
        }
    TKvIcon icon;
    icon.AddImage(encodeDib(image, 32, DibKind::IconImage));
    icon.SetName(name);
    return icon;
}

// Hue steps by 37 degrees and value by 13 within 150 to 249, so neighbouring indices differ; index
// 2 gives hue 74 and value 176.
QColor iconColour(int i) { return QColor(QColor::fromHsv((i * 37) % 360, 200, 150 + (i * 13) % 100).rgb()); }

void addSolidIcons(TKvIconList& list, int count, int size) {
    for (int i = 0; i < count; ++i) {
        const std::string name = "icon" + std::to_string(i);
        list.Add(std::make_unique<TKvIcon>(solidIcon(size, iconColour(i), name.c_str())));
    }
}

}  // namespace testsupport
